// The main window's menu bar: every item runs a row of the action table.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/ui/main_window.h"

namespace app::ui {

namespace {

// A menu item running an action; the caption is the action's unless the menu words it
// differently.
QAction* addItem(QMenu* menu, Tmain_frm& window, const QString& actionId,
                 const QString& caption = {}) {
    const ActionDef* action = FindAction(actionId);
    QAction* item = menu->addAction(caption.isEmpty() && action ? action->caption : caption);
    item->setObjectName(actionId);
    QObject::connect(item, &QAction::triggered, &window,
                     [&window, actionId] { window.runAction(actionId); });
    return item;
}

}  // namespace

void buildMainMenu(Tmain_frm& window) {
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("文件"));
    addItem(file, window, QStringLiteral("wenj_xggsmc"));
    addItem(file, window, QStringLiteral("wenj_fpzymm"));
    addItem(file, window, QStringLiteral("wenj_xgbrmm"));
    // Kept hidden: the free choice of a database file is not offered in this version's menu.
    addItem(file, window, QStringLiteral("wenj_xzsjkwj"))->setVisible(false);
    addItem(file, window, QStringLiteral("wenj_drjsjk"));
    file->addSeparator();
    addItem(file, window, QStringLiteral("wenj_bfhf"));
    addItem(file, window, QStringLiteral("wenj_qkqbsj"));
    addItem(file, window, QStringLiteral("wenj_bljbsj"));
    addItem(file, window, QStringLiteral("wenj_sjsjk"));
    file->addSeparator();
    QMenu* practice = file->addMenu(QStringLiteral("[演示数据]"));
    // One of the two is checked while its database is open; neither while a chosen file is.
    auto* choice = new QActionGroup(practice);
    choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    window.sampleChoice_ = addItem(practice, window, QStringLiteral("wenj_sysjk"));
    window.userChoice_ = addItem(practice, window, QStringLiteral("wenj_syyhsjk"));
    for (QAction* a : {window.sampleChoice_, window.userChoice_}) {
        a->setCheckable(true);
        choice->addAction(a);
    }
    window.userChoice_->setChecked(true);
    file->addSeparator();
    addItem(file, window, QStringLiteral("qit_huanban"), QStringLiteral("    换班"));
    addItem(file, window, QStringLiteral("qit_tuichu"), QStringLiteral("退出系统"));

    QMenu* drawer = bar->addMenu(QStringLiteral("开钱箱测试"));
    addItem(drawer, window, QStringLiteral("kqx_kqx"));

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    addItem(help, window, QStringLiteral("qit_shuoming"), QStringLiteral("使用说明"));
    addItem(help, window, QStringLiteral("bangz_gy"));
}

}  // namespace app::ui
