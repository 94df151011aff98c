// The new and edit product forms: basic data, pictures and alternative prices, all written
// together when the product is saved.
#pragma once

#include <QDialog>
#include <QHash>
#include <QPixmap>

#include "basedata/product_pictures.h"
#include "basedata/product_prices.h"
#include "basedata/products.h"
#include "widgets/entry_helpers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QTabWidget;

namespace widgets {
class DataGrid;
class LineModel;
}  // namespace widgets

namespace basedata::ui {

// The layout and behaviour both product forms share; the two forms differ in what they load
// and how they save.
class ProductForm : public QDialog {
    Q_OBJECT

  public:
    // The product's code after a successful save.
    QString savedCode() const { return savedCode_; }

    // A field by its spinfo column name (bianhao, tiaoxingma, mingcheng, pinyin, top2, bottom2,
    // xinghao, guige, miaoshu, jiliangdanwei, PosDiscount, cankaoshoujia, jinjia, Discount).
    QLineEdit* field(const QString& column) const { return fields_.value(column); }
    QComboBox* kindBox() const { return kind_; }
    QPlainTextEdit* remarkEdit() const { return remark_; }
    QTabWidget* tabs() const { return tabs_; }
    widgets::DataGrid* pictureGrid() const { return pictureGrid_; }
    QLabel* pictureLabel() const { return picture_; }
    const ProductPictures& pictures() const { return pictures_; }
    const ProductPrices& prices() const { return prices_; }

    // What "添加图片....." does with the file chosen in its file dialog: remembers it for
    // "保存图片" and shows it.
    void takeChosenFile(const QString& path);

    // "放弃", Esc and the close button: asks "放弃修改？" when something was typed, a price
    // entered or a picture chosen.
    void reject() override;

  protected:
    enum class Mode { New, Edit };
    ProductForm(data::Database& db, const QString& home, Mode mode, ProductInput input,
                QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* buildBasicTab();
    QWidget* buildPictureTab();
    QWidget* buildPriceTab();
    QLineEdit* addField(const QString& column);
    void fillFields();
    ProductInput readFields() const;
    void focusField(const QString& column);
    void tabEntered(int index);
    void save();

    // Pictures.
    void choosePictureFile();
    void keepChosenPicture();
    void deletePicture();
    void refreshPictureGrid(int selectRow);
    void showPicture(const QString& path);
    void showPictureRow(int gridRow);
    void openViewer();

    // Prices.
    void refreshPriceTable();
    void newPrice();
    void deletePrice();
    bool postPrice();
    bool postPendingPriceForSave();

    data::Database& db_;
    const Mode mode_;
    ProductInput input_;
    QString savedCode_;

    QTabWidget* tabs_;
    QHash<QString, QLineEdit*> fields_;
    QComboBox* kind_ = nullptr;
    QPlainTextEdit* remark_ = nullptr;

    ProductPictures pictures_;
    bool picturesLoaded_ = false;
    QWidget* pictureTab_ = nullptr;
    QLabel* picture_ = nullptr;
    QPixmap shownPicture_;
    QString chosenFile_;
    widgets::DataGrid* pictureGrid_ = nullptr;

    ProductPrices prices_;
    QWidget* priceTab_ = nullptr;
    widgets::LineModel* priceModel_ = nullptr;
    QTableView* priceTable_ = nullptr;

    widgets::FieldSnapshot filled_;
};

// New product form "新增产品资料" (Tnew_cp_frm): a product under the selected category with
// the next free code.
class Tnew_cp_frm : public ProductForm {
    Q_OBJECT

  public:
    Tnew_cp_frm(data::Database& db, const QString& home, const QString& category,
                QWidget* parent = nullptr);
};

// Edit product form "修改产品资料" (Tedit_cp_frm): the product with the code it is given.
class Tedit_cp_frm : public ProductForm {
    Q_OBJECT

  public:
    Tedit_cp_frm(data::Database& db, const QString& home, const QString& code,
                 QWidget* parent = nullptr);
};

}  // namespace basedata::ui
