// The receipt designer "小票设计器" (TfrmPosPrinterDesign): the receipt's columns of posSetting,
// edited in memory beside a preview of the receipt text and written on "保存(&Y)".
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include "pos/receipt.h"

class QPlainTextEdit;
class QTableView;

namespace pos::ui {

// The designer's rows: 列位置, 标题, 字段 (shown by its display name), 宽度, 对齐方式.
class ReceiptColumnModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit ReceiptColumnModel(ReceiptLayoutEditor& editor, QObject* parent = nullptr);
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    static QString AlignText(int align);

  private:
    ReceiptLayoutEditor& editor_;
};

class TfrmPosPrinterDesign : public QDialog {
    Q_OBJECT

  public:
    // `lines`: the till's lines, the source of the preview's rows; `preview`: the receipt's
    // settings and heading as the till would print it.
    TfrmPosPrinterDesign(data::Database& db, const QString& category, const PosLineSet& lines,
                         const PrintSettings& settings, const ReceiptInput& preview,
                         QWidget* parent = nullptr);

    QString previewText() const;

  private:
    void updatePreview();
    void save();

    ReceiptLayoutEditor editor_;
    const PosLineSet& lines_;
    PrintSettings settings_;
    ReceiptInput input_;
    ReceiptColumnModel* model_;
    QTableView* grid_;
    QPlainTextEdit* preview_;
};

}  // namespace pos::ui
