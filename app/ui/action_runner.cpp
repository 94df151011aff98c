// Showing the outcome of an action.
#include "app/ui/action_runner.h"

#include "session/permission_manager.h"
#include "widgets/messages.h"

namespace app::ui {

void RunActionWithMessages(const ScreenRegistry& registry, const QString& actionId,
                           ActionContext& context) {
    const ActionDef* action = FindAction(actionId);
    // The action's caption names the failure; an id that FindAction does not know falls back to
    // the id itself.
    const QString operation =
        QStringLiteral("打开“%1”失败").arg(action ? action->caption : actionId);
    // Exceptions from RunAction are shown by RunShowingErrors under that operation text; refusals
    // and unavailable screens come back as a status instead and get a plain message.
    widgets::RunShowingErrors(context.parent, operation, [&] {
        const ActionOutcome out = RunAction(registry, actionId, context);
        switch (out.status) {
            // A screen that opened needs no message.
            case ActionStatus::Opened:
                break;
            case ActionStatus::Refused:
                widgets::ShowMessage(context.parent, out.message, users::PermissionCheckTitle);
                break;
            case ActionStatus::NotAvailable:
                widgets::ShowMessage(context.parent, out.message, NotAvailableTitle);
                break;
        }
    });
}

}  // namespace app::ui
