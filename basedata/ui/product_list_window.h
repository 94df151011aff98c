// The product list: the catalogue with its category tree, searches, printing and the product
// forms; in choose mode the product chooser of the document screens.
#pragma once

#include <functional>
#include <optional>

#include "basedata/choosers.h"
#include "basedata/ui/chooser.h"
#include "data/database.h"
#include "widgets/list_screen.h"

class QLineEdit;
class QMenu;
class QWidget;

namespace widgets {
class DataGrid;
class TwoxDBTreeView;
}  // namespace widgets

namespace basedata {
struct CategoryNodeChoice;
}

namespace reports {
class FReport;
}

namespace basedata::ui {

// Product list "产品" (Tchanpin_frm), title "产品资料管理".
class Tchanpin_frm : public widgets::ListScreen {
    Q_OBJECT

  public:
    // `home` is the shop folder (templates in rm/, pictures in chanpin/).
    Tchanpin_frm(data::Database& db, const QString& home, QWidget* parent = nullptr);

    // Turns the list into a chooser for a document screen: each accepted hand-over goes to
    // `receiver`; the list closes after it unless the call keeps it open.
    void setChooseMode(const ChooserCall& call, HandoverReceiver receiver);

    widgets::DataGrid* grid() const { return grid_; }
    widgets::TwoxDBTreeView* tree() const { return tree_; }
    QWidget* categoryPane() const { return categoryPane_; }
    QLineEdit* barcodeEdit() const { return barcode_; }
    QLineEdit* fullTextEdit() const { return fullText_; }
    QMenu* treeMenu() const { return treeMenu_; }

  private:
    QWidget* buildCategoryPane();
    QWidget* buildListPane();
    void addToolbar();
    void addGridMenu();

    // The list: loaded at the start, after a barcode search and after every change.
    void reload(const QString& selectCode = {});
    void applyFilter(std::function<void(data::ResultSet&)> filter);
    std::function<void(data::ResultSet&)> categoryFilter() const;
    void categoryChanged();
    CategoryNodeChoice selectedCategory() const;
    // The current row's 编号; without a row, says "没有数据" and gives an empty text.
    QString currentCode();

    void rowChosen(int row);
    void chooseCurrentRow();
    void newProduct();
    void editProduct();
    void deleteProduct();
    void printList();
    void designList();
    void loadListReport(reports::FReport& report) const;
    void showSalesPrices();
    void showPurchasePrices();
    void changeCategory();

    void addCategory();
    void renameCategory();
    void deleteCategory();

    data::Database& db_;
    QString home_;
    std::optional<ChooserCall> call_;
    HandoverReceiver receiver_;

    QWidget* categoryPane_ = nullptr;
    widgets::TwoxDBTreeView* tree_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    widgets::DataGrid* grid_ = nullptr;
    QLineEdit* barcode_ = nullptr;
    QLineEdit* fullText_ = nullptr;
    QString barcodeQuery_;                          // the barcode the list was last searched for
    std::function<void(data::ResultSet&)> filter_;  // category or full-text filter in force
};

}  // namespace basedata::ui
