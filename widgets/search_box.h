// QuickSearchBox: the "全文检索：" field of the list screens.
#pragma once

#include <QLineEdit>
#include <QWidget>

namespace widgets {

class DataGrid;

// A label and a text field; Enter applies data::QuickFilter with the typed text to the grid's
// rows (an empty text shows every row again; a text found nowhere leaves every row visible).
class QuickSearchBox : public QWidget {
    Q_OBJECT

  public:
    explicit QuickSearchBox(DataGrid* grid, QWidget* parent = nullptr);
    QLineEdit* lineEdit() const { return edit_; }

  signals:
    void searched(const QString& text);

  private:
    DataGrid* grid_;
    QLineEdit* edit_;
};

}  // namespace widgets
