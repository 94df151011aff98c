// PosLineSet: the lines of the sale on the till, held in memory until the sale is saved, with
// the till's line arithmetic and its return and practice modes.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "data/database.h"
#include "data/money.h"

namespace pos {

// One sale line; the comments give the field name receipts and the designer use.
struct PosLine {
    QString code;                         // 编号 (spinfo.bianhao)
    QString barcode;                      // 条形码, the key repeated scans find the line by
    QString name;                         // 商品名称
    QString model;                        // 型号
    QString size;                         // 规格
    QString unit;                         // 计量单位
    data::Money price;                    // 单价, the list price, changeable
    qint64 quantity = 0;                  // 数量, negative on return lines
    data::Money amount;                   // 小计金额 = 数量 × 单价 × (1 − Discount)
    std::optional<data::Money> avgPrice;  // AvgPrice, the product's cost (none when unknown)
    QString docNo;                        // luishuihao, filled at save time
    QString customerCode;                 // kehubianhao, filled at save time
    std::optional<qint64> groupId;        // posGroupID, filled at save time
    QString staffCode;                    // zhiyuanbianhao, filled at save time
    data::Money discount;                 // Discount, the fraction taken off the price
    QString remark;                       // beizhu, filled at save time
    data::Money posDiscount;              // PosDiscount, the commission ratio
    QDate date;                           // riqi, filled at save time
    data::Money discountedPrice;          // 折后单价
    QString pinyin;                       // PinYin
};

// The line fields, in order, with the names shown in the receipt designer's drop-down.
struct PosLineField {
    QString name;
    QString displayName;
};
const std::vector<PosLineField>& PosLineFields();
// A field of a line by name (without regard to case); unknown names throw SqlError.
QVariant PosLineValue(const PosLine& line, QStringView field);
// The field as a receipt prints it: 12.5, 3, 2026-03-05; empty when it has no value.
QString PosLineText(const PosLine& line, QStringView field);

// The value dialog's kinds and what Enter accepts in each.
enum class ValueKind { Quantity, Percent, Price };
bool EnterAccepts(ValueKind kind, const QString& text);

// What the value dialog asks for an operation: its kind, prompt and prefilled text.
struct ValueRequest {
    ValueKind kind;
    QString prompt;
    QString value;
};

// The result of an operation on the lines: refused ones changed nothing and carry the message.
struct LineOutcome {
    bool ok = true;
    QString message;
    static LineOutcome refused(const QString& text) { return {false, text}; }
};

inline const QString NoSuchGoodsText = QStringLiteral("没有找到相应的货品!");
inline const QString ReturnNeedsNegativeText = QStringLiteral("退货模式时数量必须是负数!");

class PosLineSet {
  public:
    const std::vector<PosLine>& lines() const { return lines_; }
    std::vector<PosLine>& lines() { return lines_; }
    int count() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    const PosLine& line(int row) const { return lines_.at(row); }

    // The current line (the grid's cursor); -1 when there are no lines.
    int current() const { return current_; }
    void setCurrent(int row);
    void moveUp() { setCurrent(current_ - 1); }
    void moveDown() { setCurrent(current_ + 1); }

    // Modes: each switch empties the lines. Return and practice are independent flags.
    bool returnMode() const { return returnMode_; }
    bool practiceMode() const { return practiceMode_; }
    void setReturnMode();    // S, Ctrl+B: practice stays as it was
    void setPracticeMode();  // T, Ctrl+L: return stays as it was
    void setNormalMode();    // Z: both off
    // "正常" or "练习", followed by " +  退货" in return mode.
    QString modeText() const;

    // Adds one of the product with this barcode: a line with the barcode gains 1 (loses 1 in
    // return mode), else a new line is made from the product. An unknown barcode is refused
    // with "没有找到相应的货品!". Returns the line's row in `row` when given.
    LineOutcome addByBarcode(data::Database& db, const QString& barcode, int* row = nullptr);
    // A new line from a spinfo row (select * from spinfo), quantity 1 (−1 in return mode).
    int addProduct(const data::ResultSet& product, int productRow = 0);
    // The line with exactly this barcode; -1 when none.
    int findBarcode(const QString& barcode) const;

    // The dialogs the operations ask: nothing for quantity, price and line discount when there
    // are no lines; the whole-order discount always asks.
    std::optional<ValueRequest> quantityRequest() const;
    std::optional<ValueRequest> priceRequest() const;
    std::optional<ValueRequest> lineDiscountRequest() const;
    ValueRequest orderDiscountRequest() const;

    // The operations on the current line (and on all lines for the whole-order discount), given
    // the confirmed text of their dialog. A text that is no number is refused and changes nothing.
    LineOutcome changeQuantity(const QString& text);
    LineOutcome changePrice(const QString& text);
    LineOutcome setLineDiscount(const QString& percentText);
    LineOutcome setOrderDiscount(const QString& percentText);
    void removeCurrent();
    void clear();

    qint64 totalQuantity() const;
    data::Money totalAmount() const;

    // The "折扣" cell: "无折扣", or the percentage of the price followed by "折" ("85折").
    static QString DiscountText(const PosLine& line);

  private:
    void applyPercent(PosLine& line, qint64 percent);

    std::vector<PosLine> lines_;
    int current_ = -1;
    bool returnMode_ = false;
    bool practiceMode_ = false;
};

}  // namespace pos
