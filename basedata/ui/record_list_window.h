// RecordListWindow: the list screen of the customer, staff and supplier records — search, add,
// edit, delete with confirmation, print, and choose mode for a document screen.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "basedata/choosers.h"
#include "basedata/entry_result.h"
#include "basedata/ui/chooser.h"
#include "data/database.h"
#include "widgets/grid_column.h"
#include "widgets/list_screen.h"

class QHBoxLayout;
class QPushButton;

namespace reports {
class RReport;
}
namespace widgets {
class DataGrid;
class QuickSearchBox;
}  // namespace widgets

namespace basedata::ui {

// The three steps of deleting a record: the refusal (empty when it may go), the question, and
// the deletion itself.
struct DeleteSteps {
    std::function<QString(data::Database&, const QString& code)> check;
    std::function<Question(const QString& code, const QString& name)> question;
    std::function<EntryResult(data::Database&, const QString& code)> remove;
};

// "打印": the template and the text objects that carry the company and the date.
struct ListPrint {
    QString templateFile;  // the full path
    QString reportName;
    QString companyObject;  // set to the company name
    QString dateObject;     // set to "打印日期：" + today
    QString companyName;
};

struct RecordListSetup {
    QString caption{};
    QString title{};
    std::vector<widgets::GridColumn> columns{};
    QString nameColumn{};  // shown with the code in the delete question
    std::function<data::ResultSet(data::Database&)> load{};
    // Open the new and edit dialogs; they return the saved record's code, empty when nothing
    // was saved. The edit dialog is given the current row's code and loads the record itself.
    // Unset: the list has no such button.
    std::function<QString(QWidget* parent)> add{};
    std::function<QString(QWidget* parent, const QString& code)> edit{};
    std::optional<DeleteSteps> remove{};
    std::optional<ListPrint> print{};
};

// A list of records over a DataGrid, with "全文检索：" above it. In manage mode the toolbar
// holds "  新增  ", "  修改  ", "  删除  ", "打印" and "退出", and a double click edits. In
// choose mode the call's title is centred, the toolbar hidden, "选定" joins the grid's menu,
// and a double click hands the row over to the receiver.
class RecordListWindow : public widgets::ListScreen {
    Q_OBJECT

  public:
    RecordListWindow(data::Database& db, RecordListSetup setup, QWidget* parent = nullptr);

    widgets::DataGrid* grid() const { return grid_; }
    widgets::QuickSearchBox* searchBox() const { return search_; }
    // The row of the search box, where a screen may put its own buttons.
    QPushButton* addSearchRowButton(const QString& text);
    QAction* toolAction(const QString& text) const;

    // Reads the rows again and makes the record with this code current (if given and shown).
    void reload(const QString& currentCode = {});

    // Choose mode: rows go to the receiver as the call describes.
    void chooseFor(const ChooserCall& call, HandoverReceiver receiver);
    bool isChoosing() const { return choosing_; }
    // Hands the current row over (choose mode); on an empty list says "没有数据".
    void chooseCurrent();

    // An entry of the grid's right-click menu, after a separator before the first such entry,
    // acting on the current record's code and name.
    QAction* addMenuEntry(const QString& text,
                          std::function<void(const QString& code, const QString& name)> act);

    void addRecord();
    void editCurrent();
    void deleteCurrent();
    void print();
    // The report "打印" previews: template, name, company, date and the rows as shown.
    void fillReport(reports::RReport& report) const;

  private:
    void activate(int row);
    QString currentCode() const;
    QString currentName() const;

    data::Database& db_;
    RecordListSetup setup_;
    widgets::DataGrid* grid_;
    widgets::QuickSearchBox* search_;
    QHBoxLayout* searchRow_;
    bool menuSeparated_ = false;
    bool choosing_ = false;
    ChooserCall call_;
    HandoverReceiver receiver_;
};

}  // namespace basedata::ui
