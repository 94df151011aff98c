// Test support of the purchase and stock screens: a shop with categories, stock-counted products,
// a service, the shipped templates, and purchases made through the logic.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "app_ui/modal_answers.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_return.h"
#include "purchase/ui/purchase_env.h"
#include "reports/engine/shipped_templates.h"
#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"

namespace purchaseuitest {

using data::Money;

// Product codes shared by the screen tests; SetUp inserts all three, and Service is the one not
// counted in stock.
inline const QString Pen = QStringLiteral("CP000001");
inline const QString Notebook = QStringLiteral("CP000002");
inline const QString Service = QStringLiteral("CP000003");

class PurchaseUiTest : public testsupport::DbTest {
  protected:
    // Builds three categories, 笔 (T000002) under 文具 (T000001) and 纸品 (T000003) beside it, with Pen
    // in 笔, Notebook in 纸品 and Service in 文具; a 文具 filter therefore reaches Pen through its
    // subcategory but never Notebook.
    void SetUp() override {
        DbTest::SetUp();
        home = dir.path();
        // The report templates go under home/rm, where the report tests expect the loaded template
        // files to lie.
        ASSERT_TRUE(reports::installTemplates(home + "/rm"));
        db.exec("insert into sptype (CataID, ParentID, CataName) values ('T000001', '', '文具')");
        db.exec(
            "insert into sptype (CataID, ParentID, CataName) values ('T000002', 'T000001', '笔')");
        db.exec("insert into sptype (CataID, ParentID, CataName) values ('T000003', '', '纸品')");
        addProduct(Pen, "中性笔", "6901", 10, "T000002");
        addProduct(Notebook, "软抄本", "6902", 5, "T000003");
        addProduct(Service, "复印服务", "6903", 0, "T000001", "不计库存产品");
    }

    // Every product gets an average cost of 2 and a reference sale price of 3; kind defaults to
    // stock-counted, so the stock list and warning screens include it.
    void addProduct(const QString& code, const QString& name, const QString& barcode, qint64 stock,
                    const QString& category, const QString& kind = QStringLiteral("计库存产品")) {
        db.exec(
            "insert into spinfo (bianhao, pbianhao, mingcheng, tiaoxingma, kucun, cptype, "
            "AvgPrice, cankaoshoujia) values (:b, :p, :m, :t, :k, :c, 2, 3)",
            {{"b", code}, {"p", category}, {"m", name}, {"t", barcode}, {"k", stock}, {"c", kind}});
    }

    // The screens' environment: database, home folder, shop name and the user's category,
    // administrator by default; the trailing {} leaves the product chooser at its default, which a
    // test may replace as the chooser test does.
    purchase::ui::PurchaseEnv env(const QString& category = QStringLiteral("系统管理员")) {
        return {db, home, QStringLiteral("翰墨文具店"), category, {}};
    }

    // Saves a one-line purchase through the logic, not the screen, with date given as both dates
    // and an expiry 30 days later; a failed save is reported without stopping the test, and the
    // number returned is whatever the save gave.
    QString buy(const QString& code, qint64 quantity, const QDate& date,
                const char* price = "2.00") {
        purchase::PurchaseBatch batch;
        const int row = batch.addProduct(db, code);
        batch.line(row).quantity = quantity;
        // The price text must be one Money::parse accepts, since its result is dereferenced
        // directly.
        batch.line(row).price = *Money::parse(QString::fromLatin1(price));
        batch.line(row).expiry = date.addDays(30);
        const auto saved = purchase::SavePurchase(db, batch, date, date);
        EXPECT_TRUE(saved.ok) << saved.message.toStdString();
        return saved.number;
    }
    // Reserves the next return number for date, then saves a return of quantity units of code
    // under it.
    QString sendBack(const QString& code, qint64 quantity, const QDate& date) {
        const QString number = purchase::ReserveReturnNumber(db, date);
        EXPECT_TRUE(
            purchase::SaveReturn(db, {number, date, code, QString::number(quantity), "1"}).ok);
        return number;
    }

    // Reads kucun straight from spinfo, so tests see the stock the logic stored rather than what a
    // grid shows.
    qint64 stock(const QString& code) {
        return db.scalar("select kucun from spinfo where bianhao=:b", {{"b", code}}).toLongLong();
    }
    qint64 count(const QString& sql) { return db.scalar(sql).toLongLong(); }

    QString home;
};

// Finds a descendant widget of type T by object name; a miss is recorded as a failure but the null
// is still returned, so the caller must not go on using it.
template <typename T = QWidget>
T* child(const QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The texts of one column of the rows a grid shows, in their order.
inline QStringList shownColumn(const widgets::DataGrid* grid, const QString& field) {
    QStringList out;
    // shownRows gives the grid's rows after its current filter and in its current order, not the
    // query behind it.
    const data::ResultSet rows = grid->shownRows();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
    return out;
}

// Titles of the columns a grid shows.
inline QStringList shownTitles(const widgets::DataGrid* grid) {
    // Hidden columns are skipped, so a column the user may not see is missing from the list.
    QStringList out;
    const QTableView* view = grid->view();
    for (int c = 0; c < view->model()->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            out << view->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

// Makes current the first shown row whose field text equals value; when none matches, the ASSERT
// returns from this helper and the current row stays as it was.
inline void selectRow(widgets::DataGrid* grid, const QString& field, const QString& value) {
    const int row = shownColumn(grid, field).indexOf(value);
    ASSERT_GE(row, 0) << value.toStdString();
    grid->setCurrentRow(row);
}

}  // namespace purchaseuitest
