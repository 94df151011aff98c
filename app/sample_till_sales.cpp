// Till sales of the practice shop, made as a cashier makes them: scans, discounts, checkout.
#include "app/sample_till_sales.h"

#include <random>

#include "data/customer_accounts.h"
#include "data/sql_error.h"
#include "pos/checkout.h"
#include "pos/receipt_layout.h"
#include "pos/till_sale.h"

namespace app {

namespace {

using data::Money;

struct Till {
    explicit Till(data::Database& database) : db(database) {}

    data::Database& db;
    std::minstd_rand dice{20240611u};  // fixed, so that every machine gets the same sales
    QString walkIn;
    QStringList cashiers;  // staff codes

    int roll(int sides) { return int(dice() % unsigned(sides)); }
};

// Products whose stock stays at or above the lower warning level after `quantity` more.
QStringList sellableBarcodes(data::Database& db, int quantity) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select tiaoxingma from spinfo where cptype = :t and "
                                "kucun - :q >= bottom2 order by bianhao"),
                 {{"t", QStringLiteral("计库存产品")}, {"q", quantity}});
    QStringList codes;
    for (int r = 0; r < rs.rowCount(); ++r) codes << rs.text(r, 0);
    return codes;
}

void scan(Till& till, pos::PosLineSet& lines, const QString& barcode) {
    const pos::LineOutcome added = lines.addByBarcode(till.db, barcode);
    if (!added.ok) throw data::SqlError(added.message);
}

// One customer at the till; false when nothing could be sold.
bool sellOne(Till& till, qint64 groupId, const QDate& day) {
    pos::PosLineSet lines;
    const bool giveBack = till.roll(12) == 0;
    if (giveBack) {
        // An item brought back: scanned once in return mode, the money paid out.
        const QStringList codes = sellableBarcodes(till.db, 0);
        if (codes.isEmpty()) return false;
        lines.setReturnMode();
        scan(till, lines, codes.at(till.roll(int(codes.size()))));
    } else {
        const int kinds = 1 + till.roll(4);
        for (int k = 0; k < kinds; ++k) {
            const int quantity = 1 + till.roll(3);
            const QStringList codes = sellableBarcodes(till.db, quantity + 3);
            if (codes.isEmpty()) break;
            const QString code = codes.at(till.roll(int(codes.size())));
            for (int q = 0; q < quantity; ++q) scan(till, lines, code);
        }
        if (lines.isEmpty()) return false;
        const int discount = till.roll(10);
        if (discount == 0) {
            lines.setCurrent(0);
            lines.setLineDiscount(QStringLiteral("90"));
        } else if (discount == 1) {
            lines.setOrderDiscount(QStringLiteral("95"));
        }
    }
    // The cashier takes the amount due, or rounds it off to whole yuan.
    const pos::CheckoutFigures figures(lines);
    QString charged = figures.dueText();
    if (!giveBack && till.roll(3) == 0)
        charged = pos::CheckoutFigures::roundOff(charged, {})->charged;
    pos::SaleBooking booking;
    booking.groupId = groupId;
    booking.customerCode = till.walkIn;
    booking.staffCode = till.cashiers.at(till.roll(int(till.cashiers.size())));
    booking.charged = *pos::CheckoutFigures::chargedAmount(charged);
    booking.today = day;
    pos::SaveSale(till.db, lines, booking);
    return true;
}

// The receipt columns of a 58 mm printer (32 columns): name, quantity and amount.
void addReceiptLayout(data::Database& db) {
    pos::ReceiptLayoutEditor layout(db, pos::PosInvoiceCategory);
    if (layout.rows().rowCount() > 0) return;
    const struct {
        const char* title;
        const char* field;
        int width;
        int align;
    } columns[] = {
        {"品名", "商品名称", 16, 0}, {"数量", "数量", 6, 1}, {"金额", "小计金额", 10, 1}};
    for (const auto& c : columns) {
        const int row = layout.addColumn();
        layout.rows().setValue(row, QStringLiteral("Title"), QString::fromUtf8(c.title));
        layout.rows().setValue(row, QStringLiteral("Field"), QString::fromUtf8(c.field));
        layout.rows().setValue(row, QStringLiteral("Width"), c.width);
        layout.rows().setValue(row, QStringLiteral("Align"), c.align);
    }
    layout.save();
}

}  // namespace

void AddSampleTillSales(data::Database& db, const QDate& today) {
    Till till(db);
    till.walkIn = db.scalar(QStringLiteral("select 编号 from khinfo where 客户名称 = :n"),
                            {{"n", data::DefaultCustomerName}})
                      .toString();
    const data::ResultSet staff = db.query(QStringLiteral("select 编号 from zyinfo order by 编号"));
    for (int r = 0; r < staff.rowCount(); ++r) till.cashiers << staff.text(r, 0);
    if (till.cashiers.isEmpty()) till.cashiers << QString();
    const data::ResultSet groups =
        db.query(QStringLiteral("select ID from posCustomer order by ID"));
    if (groups.isEmpty()) throw data::SqlError(QStringLiteral("演示数据缺少收银组"));

    data::Transaction tx(db);
    addReceiptLayout(db);
    for (QDate day = today.addDays(-27); day <= today; day = day.addDays(1)) {
        // The weekend brings more groups to the till.
        const int groupCount = 1 + till.roll(day.dayOfWeek() >= 6 ? 4 : 2);
        for (int g = 0; g < groupCount && g < groups.rowCount(); ++g) {
            const qint64 groupId = groups.integer(g, 0);
            const int customers = 2 + till.roll(4);
            for (int c = 0; c < customers; ++c) sellOne(till, groupId, day);
        }
    }
    tx.commit();
}

}  // namespace app
