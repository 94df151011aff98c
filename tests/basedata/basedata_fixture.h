// Test fixture for the base-data tests: a fresh shop database with helpers that add rows.
#pragma once

#include <QString>
#include <QVariant>

#include "support/test_db.h"

namespace basedatatest {

// The helpers write rows straight into the tables with named parameters and bypass the basedata
// operations. This lets a test build states, such as products under a given category, without
// going through their checks.
class BaseDataTest : public testsupport::DbTest {
  protected:
    // With the default null parent, ParentID is stored as NULL. That makes the row a top-level
    // category, the same way AddCategory stores one added under the root.
    void addCategory(const QString& id, const QString& name, const QVariant& parent = {}) {
        db.exec("insert into sptype (CataID, CataName, ParentID) values (:id, :name, :parent)",
                {{"id", id}, {"name", name}, {"parent", parent}});
    }
    // The defaults put the product under T000001, with an empty barcode and the stock-counted kind
    // 计库存产品.
    void addProduct(const QString& code, const QString& name, const QString& category = "T000001",
                    const QString& barcode = "", const QString& kind = "计库存产品") {
        db.exec(
            "insert into spinfo (bianhao, mingcheng, pbianhao, tiaoxingma, cptype) "
            "values (:b, :m, :p, :t, :k)",
            {{"b", code}, {"m", name}, {"p", category}, {"t", barcode}, {"k", kind}});
    }
    // One sales line.
    void addSale(const QString& product, const QString& customer = "KH000001",
                 const QString& staff = "ZY000001", const QVariant& supplier = {}) {
        // The serial number, date, unit price 12.5 and quantity 1 are fixed. Only the product,
        // customer, staff and supplier vary, and the supplier defaults to NULL.
        db.exec(
            "insert into xf (luishuihao, riqi, chanpinbianhao, kehubianhao, zhiyuanbianhao, "
            "ghsbianhao, xiaoshoudanjia, xiaoshoushuliang) "
            "values ('SF240305000001', '2024-03-05', :p, :c, :s, :g, 12.5, 1)",
            {{"p", product}, {"c", customer}, {"s", staff}, {"g", supplier}});
    }
    // Meant for count(*) queries: the single value the query returns is converted to qint64 for
    // direct comparison.
    qint64 count(const QString& sql, const data::Params& params = {}) {
        return db.scalar(sql, params).toLongLong();
    }
};

}  // namespace basedatatest
