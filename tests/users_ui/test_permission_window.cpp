// Permission tree window: ticks become grants, and the design menu's input boxes edit items.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QPushButton>
#include <QTreeWidget>

#include "support/screen_driver.h"
#include "support/test_db.h"
#include "users/ui/permission_tree_window.h"

using testsupport::answerNext;
using testsupport::answerNextMessage;
using users::ui::TfrmPromise;

namespace {

using PermissionWindowTest = testsupport::DbTest;

// Returns the first exact match at any depth, or null when nothing matches.
QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& name) {
    const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Matches the caption exactly and returns null when no button carries it.
QPushButton* button(QWidget* w, const QString& text) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// Arms the next QInputDialog to receive this text and accept. The action that opens the dialog
// then gets the text without anyone typing.
void answerInput(const QString& text) {
    answerNext<QInputDialog>([text](QInputDialog* box) {
        box->setTextValue(text);
        box->accept();
    });
}

}  // namespace

TEST_F(PermissionWindowTest, PermissionWindowSavesTicksAndMixedGroupAsZero) {
    TfrmPromise window(db);
    // Loads the grants of user id 5 and puts the given name into the window title.
    window.editUser(5, "王墨");
    EXPECT_EQ(window.windowTitle(), "更改用户权限, 当前用户:王墨");
    QTreeWidget* tree = window.tree();
    // Seven top-level groups are built, and group captions are drawn bold.
    ASSERT_EQ(tree->topLevelItemCount(), 7);
    EXPECT_TRUE(tree->topLevelItem(0)->font(0).bold());

    // Checking one item leaves its group partially checked. Checking a group checks every item
    // under it.
    itemNamed(tree, "产品资料")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(itemNamed(tree, "基本数据")->checkState(0), Qt::PartiallyChecked);
    itemNamed(tree, "系统设置")->setCheckState(0, Qt::Checked);  // ticks all its items
    EXPECT_EQ(itemNamed(tree, "备份恢复")->checkState(0), Qt::Checked);

    // OK saves a checked item as -1 and an unchecked one as 0. A partially checked group is also
    // stored as 0, as grant(1) shows.
    button(&window, "确定(&Y)")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    const auto grant = [&](int id) {
        return db
            .scalar("select Enabled from UserPromis where UserID=5 and PromiseID=:p", {{"p", id}})
            .toInt();
    };
    EXPECT_EQ(grant(1), 0);   // 基本数据, mixed
    EXPECT_EQ(grant(8), -1);  // 产品资料
    EXPECT_EQ(grant(7), 0);
    EXPECT_EQ(grant(59), -1);  // 系统设置
    EXPECT_EQ(grant(62), -1);

    // A second window on the same user shows the mixed group as partial although its row holds 0.
    // The group's state therefore comes from its items' rows.
    TfrmPromise again(db);
    again.editUser(5, "王墨");
    EXPECT_EQ(itemNamed(again.tree(), "基本数据")->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(itemNamed(again.tree(), "系统设置")->checkState(0), Qt::Checked);
}

TEST_F(PermissionWindowTest, DesignModeAddsRenamesAndDeletesThroughItsBoxes) {
    TfrmPromise window(db);
    // In design mode OK is disabled, and the context-menu actions write straight to the Promise
    // table.
    window.designItems();
    EXPECT_FALSE(button(&window, "确定(&Y)")->isEnabled());
    QTreeWidget* tree = window.tree();
    const QList<QAction*> menu = window.findChildren<QAction*>();
    // Finds an action by its exact caption and returns null for an unknown one.
    const auto action = [&](const QString& text) {
        for (QAction* a : menu)
            if (a->text() == text) return a;
        return static_cast<QAction*>(nullptr);
    };

    // The spaces around the name are trimmed, since the group is afterwards found by the exact
    // caption without them.
    answerInput(" 库房 ");
    action("新建权限组")->trigger();
    QTreeWidgetItem* group = itemNamed(tree, "库房");
    ASSERT_NE(group, nullptr);
    // A new item is created under the current item. The count query checks its ParentID against
    // the group's ID.
    tree->setCurrentItem(group);
    answerInput("实际库存");
    action("新建权限项目")->trigger();
    ASSERT_NE(itemNamed(tree, "实际库存"), nullptr);
    EXPECT_EQ(db.scalar("select count(*) from Promise where PromiseName='实际库存' and "
                        "ParentID=(select ID from Promise where PromiseName='库房')")
                  .toInt(),
              1);

    tree->setCurrentItem(itemNamed(tree, "实际库存"));
    answerInput("查看实际库存");
    action("编辑名称")->trigger();
    EXPECT_NE(itemNamed(tree, "查看实际库存"), nullptr);
    answerInput("库存数量与金额");
    // The description is not visible in the tree, so it is checked in the database only.
    action("编辑描述")->trigger();
    EXPECT_EQ(
        db.scalar("select Description from Promise where PromiseName='查看实际库存'").toString(),
        "库存数量与金额");

    // Deleting asks first; Cancel keeps the group, OK removes it with its item.
    tree->setCurrentItem(itemNamed(tree, "库房"));
    answerNextMessage(nullptr, QMessageBox::Cancel);
    action("删除")->trigger();
    EXPECT_NE(itemNamed(tree, "库房"), nullptr);
    answerNextMessage(nullptr, QMessageBox::Ok);
    // Deleting the group also removes its item's row, as the zero count over both names shows.
    action("删除")->trigger();
    EXPECT_EQ(itemNamed(tree, "库房"), nullptr);
    EXPECT_EQ(db.scalar("select count(*) from Promise where PromiseName in "
                        "('库房','查看实际库存')")
                  .toInt(),
              0);
}
