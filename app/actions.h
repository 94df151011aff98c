// The main window's actions: one table of every action (id, caption, permission item, screen)
// that the menu, the top bar and the hubs read, and running one through the screen registry.
#pragma once

#include <vector>

#include "session/actions.h"

namespace app {

// Every action of the program, in the order of the main window's action list.
const std::vector<ActionDef>& ActionTable();
// The row of an action id; nullptr when there is none.
const ActionDef* FindAction(const QString& id);

enum class ActionStatus {
    Opened,        // the screen ran
    Refused,       // the permission check failed: message is the refusal, nothing opened
    NotAvailable,  // no screen registered yet: message says so, nothing opened
};

struct ActionOutcome {
    ActionStatus status;
    QString message;
};

// Checks the action's permission, sets the document mode and opens its screen. Errors of the
// screen (data::SqlError) pass through to the caller, which shows them.
ActionOutcome RunAction(const ScreenRegistry& registry, const QString& actionId,
                        ActionContext& context);

}  // namespace app
