// Till test support: products on a fresh database and a shop folder for the settings files.
#pragma once

#include <QDir>
#include <QFile>
#include <ostream>

#include "data/money.h"
#include "pos/till_settings.h"
#include "support/test_db.h"

namespace postest {

struct Product {
    QString code;
    QString barcode;
    QString name;
    QString price;  // cankaoshoujia, as text
    QString discount = QStringLiteral("0");
    QString posDiscount = QStringLiteral("0");
    qint64 stock = 100;
};

class TillTest : public testsupport::DbTest {
  protected:
    void addProduct(const Product& p) {
        db.exec(QStringLiteral(
                    "insert into spinfo (bianhao, tiaoxingma, mingcheng, pinyin, xinghao, guige, "
                    "jiliangdanwei, cankaoshoujia, Discount, PosDiscount, AvgPrice, kucun) values "
                    "(:code, :barcode, :name, 'py', 'M1', 'G1', '个', :price, :discount, :pos, "
                    ":avg, :stock)"),
                {{"code", p.code},
                 {"barcode", p.barcode},
                 {"name", p.name},
                 {"price", *data::Money::parse(p.price)},
                 {"discount", *data::Money::parse(p.discount)},
                 {"pos", *data::Money::parse(p.posDiscount)},
                 {"avg", *data::Money::parse(p.price) - data::Money::fromYuan(1)},
                 {"stock", p.stock}});
    }
    // Three products of a stationery shop, Chinese names and one Latin.
    void addShopProducts() {
        addProduct({"CP000001", "6901234567890", QStringLiteral("中性笔"), "12.34"});
        addProduct({"CP000002", "6901234567891", QStringLiteral("A4 复印纸"), "5"});
        addProduct({"CP000003", "6901234567892", QStringLiteral("订书机"), "10", "0", "0.05"});
    }
    qint64 stockOf(const QString& code) {
        return db
            .scalar(QStringLiteral("select kucun from spinfo where bianhao = :c"), {{"c", code}})
            .toLongLong();
    }
    qint64 xfRows() { return db.scalar(QStringLiteral("select count(*) from xf")).toLongLong(); }
    // A shop folder inside the test's temporary folder, for dyjsys.ini and CashBox.INI.
    QString shopFolder() {
        const QString path = pathIn(QStringLiteral("shop"));
        QDir().mkpath(path);
        return path;
    }
    // Drawer and printer go to files of the test, so that a checkout touches no real device.
    void useFileDevices() {
        pos::CashBoxSettings box;
        box.Port = pathIn(QStringLiteral("drawer.bin"));
        pos::SaveCashBoxSettings(shopFolder(), box);
        pos::PrintSettings print;
        print.xpdyjset = pathIn(QStringLiteral("printer.bin"));
        pos::SavePrintSettings(shopFolder(), print);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace postest

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
