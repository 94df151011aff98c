// Running an action: permission check, document mode, then the registered screen.
#include "app/actions.h"

#include "users/permission_manager.h"

namespace app {

const ActionDef* FindAction(const QString& id) {
    for (const ActionDef& a : ActionTable())
        if (a.id == id) return &a;
    return nullptr;
}

const ScreenOpener* ScreenRegistry::find(const QString& actionId) const {
    const auto it = openers_.constFind(actionId);
    return it == openers_.constEnd() ? nullptr : &it.value();
}

QString NotAvailableText(const QString& caption) {
    return QStringLiteral("“%1”的界面在这个版本中还没有提供。").arg(caption.trimmed());
}

ActionOutcome RunAction(const ScreenRegistry& registry, const QString& actionId,
                        ActionContext& context) {
    const ActionDef* action = FindAction(actionId);
    if (!action) return {ActionStatus::NotAvailable, NotAvailableText(actionId)};
    if (!action->permission.isEmpty() && !context.session.HasPermission(action->permission))
        return {ActionStatus::Refused, users::PermissionRefusalText(action->permission)};
    const ScreenOpener* open = registry.find(actionId);
    if (!open) return {ActionStatus::NotAvailable, NotAvailableText(action->caption)};
    if (!action->documentMode.isEmpty()) context.session.DocumentMode = action->documentMode;
    (*open)(*action, context);
    return {ActionStatus::Opened, QString()};
}

}  // namespace app
