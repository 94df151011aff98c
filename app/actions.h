// The main window's actions: one table of every action (id, caption, permission item, screen)
// that the menu, the top bar and the hubs read, and the registry of the screens they open.
#pragma once

#include "app/session.h"
#include "data/database.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace app {

struct ActionDef {
    QString id;            // e.g. "jib_khzl"
    QString caption;       // caption of the menu item or hub button
    QString permission;    // permission item checked first; empty: no check
    QString screen;        // the screen (class name) or built-in behaviour it opens
    QString documentMode;  // put into Session::DocumentMode before the screen opens; empty: kept
    QString setup;         // how the screen is set up for this action; empty: as it is
};

// Every action of the program, in the order of the main window's action list.
const std::vector<ActionDef>& ActionTable();
// The row of an action id; nullptr when there is none.
const ActionDef* FindAction(const QString& id);

// What an opener gets: the open database, the session, the shop folder and the parent window.
struct ActionContext {
    data::Database& db;
    Session& session;
    QString home;
    QWidget* parent = nullptr;
};

using ScreenOpener = std::function<void(const ActionDef&, ActionContext&)>;

// The screens that can be opened now, keyed by action id. Each subsystem adds its screens; an
// action without an opener says that its screen is not available yet.
class ScreenRegistry {
  public:
    void add(const QString& actionId, ScreenOpener opener) {
        openers_.insert(actionId, std::move(opener));
    }
    const ScreenOpener* find(const QString& actionId) const;

  private:
    QHash<QString, ScreenOpener> openers_;
};

enum class ActionStatus {
    Opened,        // the screen ran
    Refused,       // the permission check failed: message is the refusal, nothing opened
    NotAvailable,  // no screen registered yet: message says so, nothing opened
};

struct ActionOutcome {
    ActionStatus status;
    QString message;
};

inline const QString NotAvailableTitle = QStringLiteral("提示");
// The plain message of an action whose screen is not part of this version yet.
QString NotAvailableText(const QString& caption);

// Checks the action's permission, sets the document mode and opens its screen. Errors of the
// screen (data::SqlError) pass through to the caller, which shows them.
ActionOutcome RunAction(const ScreenRegistry& registry, const QString& actionId,
                        ActionContext& context);

}  // namespace app
