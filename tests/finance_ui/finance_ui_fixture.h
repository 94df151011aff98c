// Test support of the finance screens: a shop with staff, accounts, items and the shipped
// templates, a session, and driving grids and fields as a clerk would.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app_ui/modal_answers.h"
#include "finance/accounts.h"
#include "finance/items.h"
#include "finance/movements.h"
#include "reports/engine/shipped_templates.h"
#include "session/session.h"
#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"

namespace financeuitest {

// Builds on DbTest's db and temporary dir. Every test gets the shipped report templates under
// home/rm, two staff, two accounts, two expense items, one income item, the transfer item, and a
// clerk session for ZY000001.
class FinanceUiTest : public testsupport::DbTest {
  protected:
    // The accounts are added in this order, so 现金 and 银行存款 should receive the codes that
    // transfer() and the tests hard-code: ZH000001 and ZH000002.
    void SetUp() override {
        DbTest::SetUp();
        home = dir.path();
        // A fatal assertion here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(reports::installTemplates(home + "/rm"));
        db.exec(
            "insert into zyinfo (编号, 姓名) values ('ZY000001', '王强'), ('ZY000002', '李娜')");
        for (const char* name : {"现金", "银行存款"}) {
            finance::AccountInput in = finance::NewAccountInput(db);
            in.name = QString::fromUtf8(name);
            ASSERT_TRUE(finance::AddAccount(db, in).ok);
        }
        addItem("房租", "支出");
        addItem("运费", "支出");
        addItem("打印复印服务", "收入");
        // With this item, the item list holds 4 rows: the three added above plus the transfer
        // item.
        finance::EnsureTransferItem(db);
        session.CompanyName = "翰墨文具店";
        logInAs("ZY000001", "王强");
    }

    // An ASSERT inside this helper returns only from the helper, so SetUp carries on after a
    // failed add. The pinyin is fixed because no test reads it for these items.
    void addItem(const QString& name, const QString& kind) {
        finance::ItemInput in = finance::NewItemInput(db, kind);
        in.name = name;
        in.pinyin = "py";
        ASSERT_TRUE(finance::AddItem(db, in).ok);
    }
    void logInAs(const QString& code, const QString& name) {
        session.CurrentUserCode = code;
        session.CurrentUserName = name;
        // Only the name 系统管理员 yields the administrator category; every other name gets 普通职员. Tests
        // call logInAs("", "系统管理员") to act as the administrator.
        session.CurrentUserCategory = name == "系统管理员" ? name : QStringLiteral("普通职员");
    }
    // Books a movement straight through SaveMovement, without a screen. The number comes from
    // NextMovementNumber and the date is today. A failed save is reported with its message but
    // does not stop the test, and its code is still returned.
    QString book(finance::MoneyKind kind, const QString& account, const QString& item,
                 const QString& amount) {
        finance::MovementInput in;
        in.kind = kind;
        in.number = finance::NextMovementNumber(db);
        in.date = QDate::currentDate();
        in.itemCode = item;
        in.accountCode = account;
        in.accountName = "帐号";
        in.handlerCode = "ZY000001";
        in.handlerName = "王强";
        in.amountText = amount;
        const auto r = finance::SaveMovement(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    // Always moves amount from 现金 (ZH000001) to 银行存款 (ZH000002), handled by 王强, with an empty
    // memo. The braced values fill TransferInput's members in declaration order, so this list must
    // keep that order.
    QString transfer(const QString& amount) {
        finance::TransferInput in{finance::NextMovementNumber(db),
                                  QDate::currentDate(),
                                  "ZH000001",
                                  "现金",
                                  "ZH000002",
                                  "银行存款",
                                  "ZY000001",
                                  "王强",
                                  amount,
                                  ""};
        const auto r = finance::SaveTransfer(db, in);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return r.code;
    }
    qint64 count(const QString& sql) { return db.scalar(sql).toLongLong(); }
    // Sums over money columns read as Money.
    data::Money sum(const QString& sql) { return db.scalar(sql).value<data::Money>(); }

    app::Session session;
    QString home;
};

// Looks the child up by object name at any depth. When it is missing, a non-fatal failure naming
// it is recorded and null is returned.
template <typename T = QWidget>
T* child(const QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Returns an empty string for a missing field, so the caller's comparison fails instead of
// dereferencing null.
inline QString fieldText(const QWidget* w, const QString& name) {
    const auto* edit = child<QLineEdit>(w, name);
    return edit ? edit->text() : QString();
}

// Matches the whole label text exactly against every QLabel under w.
inline bool hasLabel(const QWidget* w, const QString& text) {
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->text() == text) return true;
    return false;
}

// The texts of one column of the rows a grid shows, in their order.
inline QStringList shownColumn(const widgets::DataGrid* grid, const QString& field) {
    QStringList out;
    // shownRows gives the rows the grid currently shows, after any narrowing, so indexes match the
    // view's rows.
    const data::ResultSet rows = grid->shownRows();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
    return out;
}

// Double-clicks the shown row holding `value` in `field`.
inline void doubleClickRow(widgets::DataGrid* grid, const QString& field, const QString& value) {
    // indexOf takes the first match, or -1; the ASSERT then returns from this helper only.
    const int row = shownColumn(grid, field).indexOf(value);
    ASSERT_GE(row, 0) << value.toStdString();
    QTableView* view = grid->view();
    int column = 0;  // the first column shown: a hidden one has no place to click
    while (view->isColumnHidden(column)) ++column;
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    // The single click first makes the cell current, as a clerk's first press would; the
    // double-click then acts on that row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace financeuitest
