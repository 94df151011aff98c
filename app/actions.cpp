// Running an action: permission check, document mode, then the registered screen.
#include "app/actions.h"

#include "session/permission_manager.h"

namespace app {

// A linear scan that returns a pointer into the static table, never a copy; nullptr means the id
// has no row.
const ActionDef* FindAction(const QString& id) {
    for (const ActionDef& a : ActionTable())
        if (a.id == id) return &a;
    return nullptr;
}

ActionOutcome RunAction(const ScreenRegistry& registry, const QString& actionId,
                        ActionContext& context) {
    const ActionDef* action = FindAction(actionId);
    // An unknown id has no caption to show, so the id itself goes into the message.
    if (!action) return {ActionStatus::NotAvailable, NotAvailableText(actionId)};
    if (!action->permission.isEmpty() && !context.session.HasPermission(action->permission))
        return {ActionStatus::Refused, users::PermissionRefusalText(action->permission)};
    const ScreenOpener* open = registry.find(actionId);
    if (!open) return {ActionStatus::NotAvailable, NotAvailableText(action->caption)};
    // The mode is set only after the permission and registry checks pass. A refused or unavailable
    // action therefore leaves the session's document mode untouched.
    if (!action->documentMode.isEmpty()) context.session.DocumentMode = action->documentMode;
    (*open)(*action, context);
    return {ActionStatus::Opened, QString()};
}

}  // namespace app
