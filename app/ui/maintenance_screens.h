// The maintenance actions of the "文件" menu: backup and restore, clearing data, upgrade.
#pragma once

#include "app/actions.h"

namespace app::ui {

void registerMaintenanceScreens(ScreenRegistry& registry);

// "清空全部数据" and "保留基本数据": the same question twice (both OK), then the clearing and
// its message.
void clearAllData(ActionContext& ctx);
void keepBaseDataOnly(ActionContext& ctx);

}  // namespace app::ui
