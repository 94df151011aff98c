// The trial shop's set-up, business and checks, all through the program's own logic.
#include "trial_shop.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "app/startup.h"
#include "data/customer_accounts.h"
#include "data/maintenance/check.h"
#include "pos/checkout.h"
#include "pos/till_sale.h"
#include "purchase/purchase_entry.h"
#include "purchase/purchase_return.h"
#include "sales/customer_return.h"
#include "sales/settlement.h"
#include "session/session.h"

namespace trials {
namespace {

using data::Money;

// Codes for the two named customers and the clerk; CreateTrialShop inserts them, the documents use
// them, and accounts() looks up exactly these two customers.
const QString CreditCustomer = QStringLiteral("KH000002");
const QString PrepaidCustomer = QStringLiteral("KH000003");
const QString Clerk = QStringLiteral("ZY000001");

// Zero-padded to six digits from i + 1, so index 0 gives CP000001 and index 7 gives CP000008;
// stock() rebuilds the codes the same way to find every product.
QString productCode(int i) {
    return QStringLiteral("CP%1").arg(i + 1, 6, 10, QLatin1Char('0'));
}
// The same i + 1, padded to five digits after the fixed prefix, so index 0 ends in 00001; till
// sales find products by this barcode.
QString barcode(int i) {
    return QStringLiteral("69000000%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}
// Prices with four decimals on some products, so that the till's rounding is in play.
Money priceOf(int i) {
    // Each index adds 12345 units, so index 0 is 10000 units and index 7 is 96415 units.
    return Money::fromUnits(10000 + i * 12345);
}

// `count` different products, in random order.
std::vector<int> pickProducts(std::mt19937& rng, int count) {
    // Shuffling all indices and keeping the first `count` gives distinct products, which
    // wholeLines requires; `count` must not exceed kProducts.
    std::vector<int> all(kProducts);
    for (int i = 0; i < kProducts; ++i) all[size_t(i)] = i;
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(size_t(count));
    return all;
}

// A till sale of 1 to 4 distinct products, each with the line count as quantity, booked to the
// default customer at the till's own total.
Committed saveTillSale(data::Database& db, qint64 tillGroup, std::mt19937& rng) {
    // Also the quantity of every line, so a two-line sale has quantity 2 on both lines.
    const int n = 1 + int(rng() % 4);
    pos::PosLineSet lines;
    for (int p : pickProducts(rng, n)) {
        const pos::LineOutcome added = lines.addByBarcode(db, barcode(p));
        if (!added.ok) throw data::SqlError(added.message);
        // Called after each add, so every line ends up with quantity n; a refusal becomes a
        // SqlError like a database failure.
        const pos::LineOutcome changed = lines.changeQuantity(QString::number(n));
        if (!changed.ok) throw data::SqlError(changed.message);
    }
    pos::SaleBooking booking;
    booking.groupId = tillGroup;
    booking.customerCode = data::EnsureDefaultCustomer(db);
    booking.staffCode = Clerk;
    // The amount charged is whatever the checkout figures say is due; sales() later requires the
    // lines' total, rounded to two decimals, to equal it.
    booking.charged = pos::CheckoutFigures(lines).due();
    // The kind letter plus the saved number; this is the key that seen_ and reported() compare.
    return {u'T', pos::SaveSale(db, lines, booking)};
}

Committed saveSalesDocument(data::Database& db, std::mt19937& rng) {
    // A session filled with the clerk is passed to OpenSalesDocument, which opens the header.
    app::Session session;
    session.CurrentUserCode = Clerk;
    session.CurrentUserName = QStringLiteral("王强");
    session.CurrentUserCategory = QStringLiteral("普通职员");
    // About one document in three goes to the prepaid customer, the rest to the credit customer.
    const bool prepaid = rng() % 3 == 0;
    sales::DocumentHeader header = sales::OpenSalesDocument(db, session);
    header.customerCode = prepaid ? PrepaidCustomer : CreditCustomer;
    header.customerName = prepaid ? QStringLiteral("文华书店") : QStringLiteral("明德中学");
    const int n = 1 + int(rng() % 4);
    for (int p : pickProducts(rng, n)) {
        const basedata::EntryResult r = sales::AddLine(
            db, header.number, productCode(p), priceOf(p).toPlainString(), QString::number(n));
        if (!r.ok) throw data::SqlError(r.message);
    }
    // The opening gives the amount due and whether credit is offered for this customer.
    const sales::SettlementOpening opening = sales::OpenSettlement(db, header);
    if (!opening.ok) throw data::SqlError(opening.message);
    const Money due = opening.amountDue;
    sales::SettlementAmounts amounts;
    amounts.fullText = due.toPlainString();
    sales::PaymentMethod method = sales::PaymentMethod::Direct;
    // A customer with a prepaid balance (the prepaid one, or the other after a return) is not
    // offered credit and pays in cash or from the balance, as the method dialog asks.
    const Money balance = sales::LoadCustomerAccount(db, header.customerCode).balance;
    // rng is drawn here only when the balance is positive, so the account state shifts the rest of
    // the random sequence.
    const bool fromBalance = balance > Money() && rng() % 2 == 0;
    // Case 1 asks for the due less a tenth, truncated: a due of 12345 units gives 12345 - 1234 =
    // 11111 units.
    switch (rng() % 3) {
        case 0:
            amounts.way = sales::SettlementWay::Full;
            break;
        case 1:
            amounts.way = sales::SettlementWay::Reduced;
            amounts.reducedText = (due - Money::fromUnits(due.units() / 10)).toPlainString();
            break;
        default:
            // Credit is chosen only when offered; otherwise this case settles in full, still
            // carrying a paid-now text of a third of the due (90000 units gives 30000).
            amounts.way =
                opening.creditOffered ? sales::SettlementWay::OnCredit : sales::SettlementWay::Full;
            amounts.paidNowText = Money::fromUnits(due.units() / 3).toPlainString();
    }
    // With no balance the method stays Direct; with one, Balance is used only when it was drawn
    // and covers the whole due, otherwise Cash.
    if (balance > Money())
        method = fromBalance && balance >= due ? sales::PaymentMethod::Balance
                                               : sales::PaymentMethod::Cash;
    const sales::SettlementResult settled = sales::Settle(db, header, amounts, method);
    if (!settled.settled) throw data::SqlError(QStringLiteral("未结算: ") + settled.message);
    return {u'S', header.number};
}

Committed savePurchase(data::Database& db, std::mt19937& rng) {
    // Purchase lines use the same line-count quantity and a cost 2500 units under the sale price.
    const int n = 1 + int(rng() % 4);
    purchase::PurchaseBatch batch;
    for (int p : pickProducts(rng, n)) {
        // addProduct returns the index of the new line, and line() gives it back for editing in
        // place.
        purchase::PurchaseLine& line = batch.line(batch.addProduct(db, productCode(p)));
        line.quantity = n;
        line.price = priceOf(p) - Money::fromUnits(2500);
    }
    const purchase::PurchaseSaved saved = purchase::SavePurchase(db, batch, QDate::currentDate());
    if (!saved.ok) throw data::SqlError(saved.message);
    return {u'P', saved.number};
}

// One product taken back from one of the two customers; its value goes to the customer's account.
Committed saveCustomerReturn(data::Database& db, std::mt19937& rng) {
    // Half of the returns go to each customer; one random product, quantity 1 to 3.
    const bool prepaid = rng() % 2 == 0;
    const int p = int(rng() % kProducts);
    sales::CustomerReturnInput input;
    // The reserved number is the one reported; sales() files xf numbers starting KHTH as customer
    // returns, and only there is "R" plus the number marked seen.
    input.number = sales::ReserveCustomerReturnNumber(db);
    input.date = QDate::currentDate();
    input.customerCode = prepaid ? PrepaidCustomer : CreditCustomer;
    input.customerName = prepaid ? QStringLiteral("文华书店") : QStringLiteral("明德中学");
    input.staffCode = Clerk;
    input.staffName = QStringLiteral("王强");
    input.productCode = productCode(p);
    input.priceText = priceOf(p).toPlainString();
    input.quantityText = QString::number(1 + rng() % 3);
    const sales::CustomerReturnResult r = sales::SaveCustomerReturn(db, input);
    if (!r.ok) throw data::SqlError(r.message);
    return {u'R', input.number};
}

// Goods of one product sent back to the supplier.
Committed savePurchaseReturn(data::Database& db, std::mt19937& rng) {
    // purchases() treats inout numbers starting GSTH as returns, one line each with a positive
    // quantity.
    const int p = int(rng() % kProducts);
    purchase::ReturnInput input;
    input.number = purchase::ReserveReturnNumber(db);
    input.date = QDate::currentDate();
    input.productCode = productCode(p);
    input.quantityText = QString::number(1 + rng() % 3);
    input.priceText = priceOf(p).toPlainString();
    const basedata::EntryResult r = purchase::SaveReturn(db, input);
    if (!r.ok) throw data::SqlError(r.message);
    return {u'B', input.number};
}

}  // namespace

// Opens the working database, then writes the built-in rows, the two customers, the prepaid
// balance, the clerk and the products inside one transaction committed at the end.
void CreateTrialShop(const QString& path) {
    data::Database db;
    app::OpenWorkingDatabase(db, path);
    data::Transaction tx(db);
    data::EnsureDefaultCustomer(db);
    app::EnsureBuiltInRows(db);
    db.exec(QStringLiteral("insert into khinfo (编号, 客户名称) values (:c, '明德中学')"),
            {{"c", CreditCustomer}});
    db.exec(QStringLiteral("insert into khinfo (编号, 客户名称) values (:c, '文华书店')"),
            {{"c", PrepaidCustomer}});
    // The prepaid customer's account row: balance kStartBalanceYuan, debt 0. accounts() takes
    // balance less debt, so this customer starts at kStartBalanceYuan and the credit customer,
    // with no row, at zero.
    db.exec(QStringLiteral("insert into zhuangwu (unitbianhao, jieyujine, quankuanjine, leibie) "
                           "values (:c, :b, 0, '客户')"),
            {{"c", PrepaidCustomer}, {"b", Money::fromYuan(kStartBalanceYuan)}});
    db.exec(QStringLiteral("insert into zyinfo (编号, 姓名) values (:c, '王强')"), {{"c", Clerk}});
    // Each product starts at kStartStock with an average cost equal to the purchase cost
    // savePurchase uses.
    for (int i = 0; i < kProducts; ++i) {
        db.exec(QStringLiteral(
                    "insert into spinfo (bianhao, tiaoxingma, mingcheng, cankaoshoujia, kucun, "
                    "cptype, AvgPrice, Discount, PosDiscount) values (:b, :t, :m, :p, :k, "
                    "'计库存产品', :a, 0, 0)"),
                {{"b", productCode(i)},
                 {"t", barcode(i)},
                 {"m", QStringLiteral("试验产品%1").arg(i + 1)},
                 {"p", priceOf(i)},
                 {"k", kStartStock},
                 {"a", priceOf(i) - Money::fromUnits(2500)}});
    }
    tx.commit();
}

// Weights out of 8: till sales, sales documents and purchases 2 each, customer returns and
// purchase returns 1 each.
Committed SaveOneDocument(data::Database& db, qint64 tillGroup, std::mt19937& rng) {
    switch (rng() % 8) {
        case 0:
        case 1:
            return saveTillSale(db, tillGroup, rng);
        case 2:
        case 3:
            return saveSalesDocument(db, rng);
        case 4:
        case 5:
            return savePurchase(db, rng);
        case 6:
            return saveCustomerReturn(db, rng);
        default:
            return savePurchaseReturn(db, rng);
    }
}

namespace {

// One document line as read back; purchase lines fill only product and quantity, with dated true
// and till false.
struct Line {
    QString product;
    qint64 quantity;
    Money amount;
    Money charged;
    bool dated;
    bool till;
    QString remark;
    QString customer;
    Money price;
};

// The checks must run in the order CleanUpAndCheck calls them: sales() fills sold_ and purchases()
// fills bought_, both add to seen_, and stock() and reported() read the results.
class Checker {
  public:
    Checker(data::Database& db, TrialFindings& out) : db_(db), out_(out) {}

    void fault(const QString& text) { out_.faults << text; }

    // The engine's check must give a single row reading ok; the program's own shop check counts
    // only its Fault level lines.
    void integrity() {
        const data::ResultSet rs = db_.queryNative(QStringLiteral("PRAGMA integrity_check"));
        if (rs.rowCount() != 1 || rs.text(0, 0) != u"ok")
            fault(QStringLiteral("integrity_check: ") + rs.text(0, 0));
        for (const data::CheckLine& l : data::CheckShopDatabase(db_, QDate::currentDate()))
            if (l.level == data::CheckLine::Level::Fault) fault(QStringLiteral("check: ") + l.text);
    }

    // Sales and till documents, their payment records and the accounts.
    void sales() {
        // A sales row still without a date after the start-up clean-up is a document left half
        // settled.
        const data::ResultSet left = db_.queryNative(
            QStringLiteral("SELECT DISTINCT luishuihao FROM xf WHERE riqi IS NULL"));
        for (int r = 0; r < left.rowCount(); ++r)
            fault(QStringLiteral("%1: left unsettled after the clean-up").arg(left.text(r, 0)));

        // Rows grouped by number; numbers starting KHTH are customer returns, all others are till
        // or sales documents.
        const data::ResultSet rs = db_.queryNative(QStringLiteral(
            "SELECT luishuihao, chanpinbianhao, xiaoshoushuliang, xiaojijine, bdss, riqi, "
            "posGroupID, beizhu, kehubianhao, xiaoshoudanjia FROM xf "
            "WHERE chanpinbianhao IS NOT NULL ORDER BY luishuihao"));
        QMap<QString, std::vector<Line>> docs, returns;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString number = rs.text(r, 0);
            (number.startsWith(QStringLiteral("KHTH")) ? returns : docs)[number].push_back(
                {rs.text(r, 1), rs.integer(r, 2), rs.money(r, 3), rs.money(r, 4), !rs.isNull(r, 5),
                 !rs.isNull(r, 6), rs.text(r, 7), rs.text(r, 8), rs.money(r, 9)});
        }

        QHash<QString, Money> paid;  // by document, from the payment records
        QHash<QString, int> payments;
        // A sales payment's summary carries its document number, SF plus 12 digits, in group 1;
        // return records are keyed by their voucher number instead.
        static const QRegularExpression summary(QStringLiteral("^单据号(SF\\d{12})第一次交费"));
        const data::ResultSet vouchers = db_.queryNative(
            QStringLiteral("SELECT zhaiyao, shijijine, pingzhenghao FROM khjiaofei_m"));
        QSet<QString> voucherNumbers;
        for (int r = 0; r < vouchers.rowCount(); ++r) {
            if (vouchers.text(r, 0) == sales::CustomerReturnRemark) {
                // A return's record carries the return number and the amount credited, negative.
                paid[vouchers.text(r, 2)] = -vouchers.money(r, 1);
                ++payments[vouchers.text(r, 2)];
                continue;
            }
            const auto m = summary.match(vouchers.text(r, 0));
            if (!m.hasMatch()) {
                fault(
                    QStringLiteral("payment record %1: unknown summary").arg(vouchers.text(r, 2)));
                continue;
            }
            // A later record for the same number overwrites the amount, but the count still grows,
            // so a second record is caught as a count other than 1.
            paid[m.captured(1)] = vouchers.money(r, 1);
            ++payments[m.captured(1)];
            // Only sales payment records are checked for a reused voucher number; return records
            // skip this through the continue above.
            if (voucherNumbers.contains(vouchers.text(r, 2)))
                fault(QStringLiteral("voucher number %1 used twice").arg(vouchers.text(r, 2)));
            voucherNumbers.insert(vouchers.text(r, 2));
        }

        QHash<QString, Money> accountChange;
        for (auto it = docs.begin(); it != docs.end(); ++it) {
            const QString& number = it.key();
            const std::vector<Line>& lines = it.value();
            ++out_.documents;
            wholeLines(number, lines);
            // The first line is the reference header that every other line must match.
            const Line& first = lines.front();
            Money total;
            for (const Line& l : lines) {
                total += l.amount;
                if (l.till != first.till)
                    fault(
                        QStringLiteral("%1: used by a till sale and a sales document").arg(number));
                if (!l.dated) fault(QStringLiteral("%1: a line without the header").arg(number));
                if (l.charged != first.charged || l.remark != first.remark ||
                    l.customer != first.customer)
                    fault(QStringLiteral("%1: lines with different headers").arg(number));
            }
            if (first.till) {
                sold_.insert(sold_.end(), lines.begin(), lines.end());
                // Till sales need no payment record; only their rounded total is compared with the
                // amount charged.
                if (total.rounded(2) != first.charged)
                    fault(QStringLiteral("%1: charged %2 for lines worth %3")
                              .arg(number, first.charged.toPlainString(), total.toPlainString()));
                if (payments.contains(number))
                    fault(QStringLiteral("%1: a till sale with a payment record").arg(number));
                seen_.insert(QStringLiteral("T") + number);
                continue;
            }
            sold_.insert(sold_.end(), lines.begin(), lines.end());
            seen_.insert(QStringLiteral("S") + number);
            // A sales document needs exactly one payment record; with any other count its amount
            // and account change are skipped.
            if (payments.value(number) != 1) {
                fault(QStringLiteral("%1: %2 payment records")
                          .arg(number)
                          .arg(payments.value(number)));
                continue;
            }
            if (paid.value(number) != first.charged)
                fault(QStringLiteral("%1: payment record %2, document %3")
                          .arg(number, paid.value(number).toPlainString(),
                               first.charged.toPlainString()));
            // net is balance less debt. On credit the unpaid part lowers it: lines of 100 with 30
            // charged give -70. A balance payment lowers it by the amount charged.
            if (first.remark.startsWith(QStringLiteral("欠款结算")))
                accountChange[first.customer] -= total - first.charged;
            else if (first.remark.contains(QStringLiteral(";;冲减结余金额")))
                accountChange[first.customer] -= first.charged;
        }
        for (auto it = returns.begin(); it != returns.end(); ++it) {
            const QString& number = it.key();
            const Line& l = it.value().front();
            ++out_.documents;
            seen_.insert(QStringLiteral("R") + number);
            sold_.push_back(l);
            // Return quantities are stored negative, so price 22345 units and quantity -2 give
            // 44690 units, credited to the customer.
            const Money amount = l.price * -l.quantity;
            if (it.value().size() != 1 || l.quantity >= 0 || !l.dated ||
                l.remark != sales::CustomerReturnRemark)
                fault(QStringLiteral("%1: not one dated return line").arg(number));
            if (payments.value(number) != 1 || paid.value(number) != amount)
                fault(QStringLiteral("%1: %2 payment records for a return of %3")
                          .arg(number)
                          .arg(payments.value(number))
                          .arg(amount.toPlainString()));
            accountChange[l.customer] += amount;
        }
        // A payment record whose number matches no document or return.
        for (auto it = payments.begin(); it != payments.end(); ++it)
            if (!docs.contains(it.key()) && !returns.contains(it.key()))
                fault(QStringLiteral("payment record for %1, which is not there").arg(it.key()));

        accounts(accountChange);
    }

    // The customers' accounts equal their start plus what the settled documents changed.
    void accounts(const QHash<QString, Money>& change) {
        // Only the prepaid customer has a start balance; value() gives zero for the credit
        // customer.
        const QHash<QString, Money> start = {{PrepaidCustomer, Money::fromYuan(kStartBalanceYuan)}};
        for (const QString& customer : {CreditCustomer, PrepaidCustomer}) {
            const data::ResultSet rs = db_.queryNative(
                QStringLiteral(
                    "SELECT jieyujine, quankuanjine FROM zhuangwu WHERE unitbianhao = :c"),
                {{"c", customer}});
            Money net;
            // Sums all account rows the customer has, taking balance less debt for each.
            for (int r = 0; r < rs.rowCount(); ++r) net += rs.money(r, 0) - rs.money(r, 1);
            const Money expected = start.value(customer) + change.value(customer);
            if (net != expected)
                fault(QStringLiteral("account %1: balance less debt %2, documents give %3")
                          .arg(customer, net.toPlainString(), expected.toPlainString()));
        }
    }

    // Purchases and purchase returns. A return screen holds its number with a placeholder row
    // that moves nothing until the next day's first return removes it: not a fault.
    void purchases() {
        // Placeholder rows are left out, but rows with a null product code are kept and checked
        // like any other.
        const data::ResultSet rs = db_.queryNative(
            QStringLiteral("SELECT liushuihao, cpbh, shuliang, leibei, riqi FROM inout "
                           "WHERE cpbh IS NULL OR cpbh <> :placeholder ORDER BY liushuihao"),
            {{"placeholder", purchase::NoProductCodeText}});
        QMap<QString, std::vector<Line>> docs;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // A line's kind must match its number's prefix, and every line must carry a date.
            const bool isReturn = rs.text(r, 0).startsWith(QStringLiteral("GSTH"));
            if (rs.text(r, 3) != (isReturn ? purchase::ReturnKind : purchase::PurchaseKind) ||
                rs.isNull(r, 4))
                fault(QStringLiteral("%1: a line without its kind or date").arg(rs.text(r, 0)));
            docs[rs.text(r, 0)].push_back(
                {rs.text(r, 1), rs.integer(r, 2), {}, {}, true, false, {}, {}, {}});
        }
        for (auto it = docs.begin(); it != docs.end(); ++it) {
            ++out_.documents;
            if (it.key().startsWith(QStringLiteral("GSTH"))) {
                const Line& l = it.value().front();
                // A purchase return is one line with a positive quantity, taken back off the
                // bought total.
                if (it.value().size() != 1 || l.quantity <= 0)
                    fault(QStringLiteral("%1: not one return line").arg(it.key()));
                bought_[l.product] -= l.quantity;
                seen_.insert(QStringLiteral("B") + it.key());
                continue;
            }
            wholeLines(it.key(), it.value());
            for (const Line& l : it.value()) bought_[l.product] += l.quantity;
            seen_.insert(QStringLiteral("P") + it.key());
        }
    }

    // Expected stock is the start plus purchases less purchase returns less sales; customer
    // returns sit in sold_ with negative quantity and so add stock back.
    void stock() {
        QHash<QString, qint64> sold;
        for (const Line& l : sold_) sold[l.product] += l.quantity;
        for (int i = 0; i < kProducts; ++i) {
            const QString code = productCode(i);
            // E.g. 6 bought and 4 sold gives 1000000 + 6 - 4 = 1000002 expected on hand.
            const qint64 expected = kStartStock + bought_.value(code) - sold.value(code);
            const qint64 onHand =
                db_.queryNative(QStringLiteral("SELECT kucun FROM spinfo WHERE bianhao = :b"),
                                {{"b", code}})
                    .integer(0, 0);
            if (onHand != expected)
                fault(QStringLiteral("stock %1: %2 on hand, movements give %3")
                          .arg(code)
                          .arg(onHand)
                          .arg(expected));
        }
    }

    // Keys are kind plus number, the same form seen_ uses, so a number found under another kind
    // still counts as missing.
    void reported(const QList<Committed>& committed) {
        QSet<QString> once;
        for (const Committed& c : committed) {
            const QString key = c.kind + c.number;
            if (once.contains(key)) fault(QStringLiteral("%1 reported saved twice").arg(c.number));
            once.insert(key);
            if (!seen_.contains(key))
                fault(QStringLiteral("%1 (%2) reported saved, but not whole in the database")
                          .arg(c.number, c.kind));
        }
    }

  private:
    // Each line's quantity is the document's line count, and no product occurs twice: a part of a
    // document, or two documents under one number, shows here.
    void wholeLines(const QString& number, const std::vector<Line>& lines) {
        // A three-line document must show quantity 3 on every line; if one line is lost, the two
        // left still show 3, and the mismatch is reported.
        QSet<QString> products;
        for (const Line& l : lines) {
            if (l.quantity != qint64(lines.size()))
                fault(QStringLiteral("%1: %2 lines, one of quantity %3")
                          .arg(number)
                          .arg(lines.size())
                          .arg(l.quantity));
            if (products.contains(l.product))
                fault(QStringLiteral("%1: product %2 twice").arg(number, l.product));
            products.insert(l.product);
        }
    }

    data::Database& db_;
    TrialFindings& out_;
    std::vector<Line> sold_;
    QHash<QString, qint64> bought_;
    QSet<QString> seen_;
};

}  // namespace

// Runs the start-up steps first so the checks see the database as the program would after
// starting. A SqlError stops the remaining checks and becomes one fault, keeping the findings
// already made.
TrialFindings CleanUpAndCheck(data::Database& db, const QList<Committed>& committed) {
    TrialFindings out;
    Checker check(db, out);
    try {
        // The main window's show handler, in its order.
        app::Session session;
        app::PrepareDefaultCustomer(db, session);
        app::EnsureBuiltInRows(db);
        app::CleanUpInterruptedWork(db);
        check.integrity();
        check.sales();
        check.purchases();
        check.stock();
        check.reported(committed);
    } catch (const data::SqlError& e) {
        check.fault(QStringLiteral("error: ") + e.message());
    }
    return out;
}

}  // namespace trials
