// Showing the outcome of an action.
#include "app/ui/action_runner.h"

#include "app/ui/messages.h"
#include "data/sql_error.h"
#include "users/permission_manager.h"

namespace app::ui {

void RunActionWithMessages(const ScreenRegistry& registry, const QString& actionId,
                           ActionContext& context) {
    try {
        const ActionOutcome out = RunAction(registry, actionId, context);
        switch (out.status) {
            case ActionStatus::Opened:
                break;
            case ActionStatus::Refused:
                ShowMessage(context.parent, out.message, users::PermissionCheckTitle);
                break;
            case ActionStatus::NotAvailable:
                ShowMessage(context.parent, out.message, NotAvailableTitle);
                break;
        }
    } catch (const data::SqlError& e) {
        ShowError(context.parent, e.message());
    } catch (const std::exception& e) {
        ShowError(context.parent, QString::fromUtf8(e.what()));
    }
}

}  // namespace app::ui
