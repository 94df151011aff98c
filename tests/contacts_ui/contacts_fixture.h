// Test support of the record screens: a shop database, and driving the lists and their dialogs
// as a person would (toolbar, search, double click, the entry dialog over the list).
#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "basedata/ui/record_form.h"
#include "basedata/ui/record_list_window.h"
#include "support/screen_driver.h"
#include "support/test_db.h"
#include "widgets/data_grid.h"
#include "widgets/search_box.h"

namespace contactstest {

using basedata::ui::RecordForm;
using basedata::ui::RecordListWindow;

class ContactsTest : public testsupport::DbTest {
  protected:
    // One sales line naming a customer, a staff member or a supplier in `column`.
    void addSaleNaming(const QString& column, const QString& code) {
        db.exec(QStringLiteral("insert into xf (luishuihao, riqi, %1) values "
                               "('SF240305000001', '2024-03-05', :code)")
                    .arg(column),
                {{"code", code}});
    }
};

// The texts of one column of the rows the grid shows, in their order.
inline QStringList shownColumn(const RecordListWindow& list, const QString& field) {
    QStringList out;
    const data::ResultSet rows = list.grid()->shownRows();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
    return out;
}

inline QString currentValue(const RecordListWindow& list, const QString& field) {
    const int row = list.grid()->currentRow();
    return row < 0 ? QString() : list.grid()->rows().text(row, field);
}

// Answers the next entry dialog that opens with `fill`, which must close it.
inline void answerNextForm(std::function<void(RecordForm*)> fill) {
    testsupport::answerNext<RecordForm>(std::move(fill));
}

// Clicks "保存" on the dialog; the message shown goes to `shown`.
inline void saveForm(RecordForm* form, QString* shown) {
    testsupport::answerNextMessage(shown);
    form->saveButton()->click();
}

// Triggers a toolbar button of the list.
inline void clickTool(RecordListWindow& list, const QString& text) {
    QAction* action = list.toolAction(text);
    ASSERT_NE(action, nullptr) << text.toStdString();
    action->trigger();
}

inline QAction* menuEntry(const RecordListWindow& list, const QString& text) {
    for (QAction* a : list.grid()->contextMenu()->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Types into "全文检索：" and presses Enter.
inline void search(RecordListWindow& list, const QString& text) {
    QLineEdit* edit = list.searchBox()->lineEdit();
    edit->clear();
    testsupport::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Double-clicks the shown row that holds `value` in `field`.
inline void doubleClickRow(RecordListWindow& list, const QString& field, const QString& value) {
    const int row = shownColumn(list, field).indexOf(value);
    ASSERT_GE(row, 0) << value.toStdString();
    QTableView* view = list.grid()->view();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace contactstest
