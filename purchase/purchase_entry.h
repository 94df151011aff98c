// The purchase document: the lines a clerk enters, kept in memory, and the save that writes them
// with the stock and the moving-average cost in one transaction.
#pragma once

#include <QDate>
#include <optional>
#include <vector>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace purchase {

// inout.leibei of a purchase and of a purchase return.
inline const QString PurchaseKind = QStringLiteral("进货");
inline const QString ReturnKind = QStringLiteral("退货");
// Products that are counted in stock; only they are bought in and sent back.

inline const QString PurchaseCaption = QStringLiteral("产品进货：");
inline const QString PurchaseTitle = QStringLiteral("进货单");
inline const QString ZeroQuantityText = QStringLiteral("数量 必须大于或小于 0 !");
inline const QString WholeQuantityText = QStringLiteral("数量必须是整数！");
inline const QString BadExpiryText = QStringLiteral("有效期请按“年-月-日”输入，例如 2025-06-30。");
inline const QString SaveErrorPrefix = QStringLiteral("发生错误: ");
inline const QString NotStockForPurchaseText =
    QStringLiteral("“不计库存产品，公司不需要进货，请重新选择。”");
inline const QString StockOnlyPurchaseText = QStringLiteral("请注意，只有“计库存产品”才可以进货。");

// One line of the document.
struct PurchaseLine {
    QString code;  // inout.cpbh
    QString name;
    QString size;   // guige (规格)
    QString model;  // xinghao
    qint64 quantity = 1;
    data::Money price;  // jtjg, always typed by the clerk
    QDate expiry;       // inout.overduedate; invalid when the goods have none
};

// price × quantity; nothing when the product lies beyond the money range.
std::optional<data::Money> LineAmount(data::Money price, qint64 quantity);

// The lines of one document, one per product, in the order entered.
class PurchaseBatch {
  public:
    // Adds the product with quantity 1 and price 0, or finds its line when it is already there
    // (adding again changes nothing). Returns the line's row; -1 for an unknown product.
    int addProduct(data::Database& db, const QString& code);
    void removeLine(int row);
    void clear() { lines_.clear(); }

    int size() const { return int(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    int find(const QString& code) const;  // -1 when absent
    const PurchaseLine& line(int row) const { return lines_.at(row); }
    PurchaseLine& line(int row) { return lines_.at(row); }
    const std::vector<PurchaseLine>& lines() const { return lines_; }

  private:
    std::vector<PurchaseLine> lines_;
};

// A typed amount or quantity as Money; nothing, with the refusal naming `field`, when the text is
// no number ("… 不是有效的数字") or lies beyond the money range.
std::optional<data::Money> ReadAmount(const QString& text, const QString& field,
                                      basedata::EntryResult* refusal);

// Takes what the clerk typed into a line: the quantity (a whole number, negative allowed, never
// 0), the price (its subtotal within the money range) and the expiry date ("2025-06-30"; blank for
// none). A refusal names the field to focus ("shuliang", "jtjg", "overduedate") and leaves the line
// as it was.
basedata::EntryResult ReadPurchaseLine(PurchaseLine& line, const QString& quantity,
                                       const QString& price, const QString& expiry);

// The number a purchase of `today` would get: GSJH + yymmdd + six digits.
QString NextPurchaseNumber(data::Database& db, const QDate& today = QDate::currentDate());

struct PurchaseSaved {
    bool ok = false;
    QString message;  // why nothing was written: a refused line, or "发生错误: " + the error
    QString number;   // the document's number; empty when nothing was saved
    int badRow = -1;  // the line that was refused
};

// Saves the document dated `date`: the number is taken again now, one inout row per line
// through the SQL generator, then per line the moving-average cost and the stock raised, all
// in one transaction. A line of quantity 0 refuses the save before anything is written; an
// error of the database rolls back every statement. An empty batch writes nothing.
PurchaseSaved SavePurchase(data::Database& db, const PurchaseBatch& batch, const QDate& date,
                           const QDate& today = QDate::currentDate());

}  // namespace purchase
