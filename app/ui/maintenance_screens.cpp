// The maintenance actions and the windows they open.
#include "app/ui/maintenance_screens.h"

#include "app/startup.h"
#include "app/ui/backup_window.h"
#include "app/ui/update_database_window.h"
#include "data/maintenance/clearing.h"
#include "widgets/messages.h"

namespace app::ui {

namespace {

void clearAfterTwoQuestions(ActionContext& ctx, const QString& question,
                            QString (*clear)(data::Database&)) {
    // Both questions must be answered with OK. A Cancel on either one returns before anything is
    // cleared. After that, the text the clearing function returns is shown as is.
    for (int asked = 0; asked < 2; ++asked)
        if (!widgets::AskOkCancel(ctx.parent, data::ClearQuestionTitle, question)) return;
    widgets::ShowMessage(ctx.parent, clear(ctx.db));
}

}  // namespace

void clearAllData(ActionContext& ctx) {
    clearAfterTwoQuestions(ctx, data::ClearAllQuestion, data::ClearAllData);
}

void keepBaseDataOnly(ActionContext& ctx) {
    clearAfterTwoQuestions(ctx, data::KeepBaseDataQuestion, data::KeepBaseDataOnly);
}

void registerMaintenanceScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("wenj_bfhf"), [](const ActionDef&, ActionContext& ctx) {
        // Both maintenance windows are modal through exec(). Each lives on the lambda's stack and
        // is destroyed when the lambda returns.
        Tfrm_DataBak window(ctx.db, ctx.home, OpenWorkingDatabase, ctx.parent);
        window.exec();
    });
    registry.add(QStringLiteral("wenj_qkqbsj"),
                 [](const ActionDef&, ActionContext& ctx) { clearAllData(ctx); });
    registry.add(QStringLiteral("wenj_bljbsj"),
                 [](const ActionDef&, ActionContext& ctx) { keepBaseDataOnly(ctx); });
    registry.add(QStringLiteral("wenj_sjsjk"), [](const ActionDef&, ActionContext& ctx) {
        TfrmUpdateDB window(ctx.db, ctx.parent);
        window.exec();
    });
}

}  // namespace app::ui
