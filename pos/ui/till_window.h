// The till window "pos方式" (Tpos_frm): the barcode box whose letters are commands, the lines of
// the sale, the key legend and the status bar; and the value dialog (TfrmChangeNum) its
// commands ask.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QLineEdit>

#include "pos/till.h"

class QFrame;
class QLabel;
class QTableView;

namespace widgets {
class ResultSetModel;
}

namespace pos::ui {

// The barcode box. A scanner is a keyboard that types digits and Enter within milliseconds, so
// the box takes no input-method composition (an input method left on would hold the digits back
// as a candidate string) and turns every letter into a command instead of text.
class BarcodeBox : public QLineEdit {
    Q_OBJECT

  public:
    explicit BarcodeBox(QWidget* parent = nullptr);

  signals:
    void command(pos::TillCommand command);
    void enterPressed();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

// The lines of the sale as the grid shows them; read-only, the arithmetic is the line set's.
class TillLineModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit TillLineModel(const PosLineSet& lines, QObject* parent = nullptr);
    // The line set changed: the grid reads it again.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    const PosLineSet& lines_;
};

// "更改数量": asks one value. Enter confirms only a text the kind accepts; "确定(&Y)" confirms
// whatever was typed (the command then refuses what is no number).
class TfrmChangeNum : public QDialog {
    Q_OBJECT

  public:
    TfrmChangeNum(const ValueRequest& request, QWidget* parent = nullptr);
    QString text() const;

  private:
    ValueKind kind_;
    QLineEdit* edit_;
};

class Tpos_frm : public QDialog {
    Q_OBJECT

  public:
    struct Setup {
        QString companyName;
        QString operatorName;  // shown after "操作员："; empty for the administrator
        QString oemCompany;    // the status bar's right-hand text
    };
    Tpos_frm(data::Database& db, const QString& shopFolder, const TillOperator& op,
             const Setup& setup, QWidget* parent = nullptr);

    Till& till() { return till_; }

    // Esc: asks "确认要退出POS销售吗?" before the window closes.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void addCode();
    // The fuzzy search: the goods list is read when the box first gets the focus, narrowed as
    // the text changes, and floats under the box while there is text.
    void loadGoods();
    void searchChanged(const QString& text);
    bool searchKey(QKeyEvent* key);
    void addFromGoods();
    void placeGoodsPanel();
    void runCommand(TillCommand command);
    void openCheckout();
    void printInvoice(QWidget* parent, const CheckoutResult& sale);
    void focusBarcode();
    void refresh();
    void showOutcome(const LineOutcome& outcome);
    // An unknown code: beeps and shows the refusal under the barcode box instead of a message
    // box, so that the scanner's next digits and Enter go to the box and not to a dialog.
    void showRefusal(const QString& text);
    void clearRefusal();
    // F7, F9 and F10: the history, the print settings and the receipt design.
    void openHistory();
    void openPrintSettings();
    void openDesigner();

    data::Database& db_;
    QString shopFolder_;
    QString payee_;
    Till till_;
    TillLineModel* model_;
    BarcodeBox* barcode_;
    QLineEdit* docNo_;
    QLineEdit* search_;
    QFrame* goodsPanel_;
    QTableView* goods_;
    widgets::ResultSetModel* goodsModel_;
    bool goodsLoaded_ = false;
    QTableView* grid_;
    QLabel* totals_;
    QLabel* refusal_;
    QLabel* empty_;
    QLabel* mode_;
    QLabel* group_;
    QLabel* clock_;
};

}  // namespace pos::ui
