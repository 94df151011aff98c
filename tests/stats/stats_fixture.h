// Test fixture of the statistics: a small shop whose figures are worked out by hand.
//
// Products: P1 中性笔 (category 笔 under 文具, stock 20), P2 笔记本 (文具, stock 5), P3 复印服务
// (文具, not counted in stock, stock field 7), P4 橡皮 (never moved). Customers K1 张三, K2 李四;
// staff Z1 王五, Z2 赵六.
// Purchases: P1 10 on 03-01, P2 4 on 03-10; supplier return P1 3 on 03-05.
// Sales (price × quantity, cost):
//   SF1 K1 Z1 2024-03-02 received 40: P1 5×4 (2), P2 2×10 (5), P3 1×3 (no cost)
//   SF2 K2 Z2 2024-03-15 received 25: P1 3×5 (2), P2 1×10 (6)
//   SF3 K1 Z2 2024-04-01 received 12: P1 2×6 (2)
//   SF4 K2 Z1 2024-03-15 received 0:  P2 0×10 (5)            (a line of quantity 0)
//   TH1 K1 Z1 2024-03-20 return:      P1 −2×4 (2)
// Payments: K1 40 on 03-02, K2 25 on 03-15, K1 12 on 04-01. Accounts: K1 owes 3, K2 has 5.
#pragma once

#include <QDate>

#include "support/test_db.h"

namespace statstest {

inline void addShop(data::Database& db) {
    db.execNative(
        "insert into sptype (CataID, ParentID, CataName) values ('T01', '', '文具'), "
        "('T02', 'T01', '笔');"
        "insert into spinfo (bianhao, pbianhao, mingcheng, xinghao, guige, miaoshu, tiaoxingma, "
        "kucun, cptype) values "
        "('P1', 'T02', '中性笔', 'G-1', '0.5mm', '黑色', '6901', 20, '计库存产品'),"
        "('P2', 'T01', '笔记本', 'B5', '60页', '软抄', '6902', 5, '计库存产品'),"
        "('P3', 'T01', '复印服务', '', '', '', '6903', 7, '不计库存产品'),"
        "('P4', 'T01', '橡皮', '', '', '', '6904', 9, '计库存产品');"
        "insert into khinfo (编号, 客户名称, 联系电话, 手机号码) values "
        "('K1', '张三', '010-1', '139-1'), ('K2', '李四', '010-2', '139-2');"
        "insert into zyinfo (编号, 姓名) values ('Z1', '王五'), ('Z2', '赵六');"
        "insert into inout (liushuihao, cpbh, riqi, shuliang, leibei, jtjg) values "
        "('GSJH1', 'P1', '2024-03-01', 10, '进货', 2), ('GSJH2', 'P2', '2024-03-10', 4, '进货', 5),"
        "('GSTH1', 'P1', '2024-03-05', 3, '退货', 2);"
        "insert into xf (luishuihao, kehubianhao, zhiyuanbianhao, riqi, bdss, chanpinbianhao, "
        "xiaoshoudanjia, xiaoshoushuliang, AvgPrice, beizhu) values "
        "('SF1', 'K1', 'Z1', '2024-03-02', 40, 'P1', 4, 5, 2, '一号单'),"
        "('SF1', 'K1', 'Z1', '2024-03-02', 40, 'P2', 10, 2, 5, '一号单'),"
        "('SF1', 'K1', 'Z1', '2024-03-02', 40, 'P3', 3, 1, NULL, '一号单'),"
        "('SF2', 'K2', 'Z2', '2024-03-15', 25, 'P1', 5, 3, 2, ''),"
        "('SF2', 'K2', 'Z2', '2024-03-15', 25, 'P2', 10, 1, 6, ''),"
        "('SF3', 'K1', 'Z2', '2024-04-01', 12, 'P1', 6, 2, 2, ''),"
        "('SF4', 'K2', 'Z1', '2024-03-15', 0, 'P2', 10, 0, 5, ''),"
        "('TH1', 'K1', 'Z1', '2024-03-20', 0, 'P1', 4, -2, 2, '退货');"
        "insert into khjiaofei_m (pingzhenghao, kehubianhao, riqi, shijijine) values "
        "('PZ1', 'K1', '2024-03-02', 40), ('PZ2', 'K2', '2024-03-15', 25), "
        "('PZ3', 'K1', '2024-04-01', 12);"
        "insert into zhuangwu (unitbianhao, jieyujine, quankuanjine) values ('K1', 0, 3), "
        "('K2', 5, 0);");
}

class StatsTest : public testsupport::DbTest {
  protected:
    void SetUp() override {
        DbTest::SetUp();
        addShop(db);
    }

    static inline const QDate Mar1{2024, 3, 1};
    static inline const QDate Mar15{2024, 3, 15};
    static inline const QDate Mar31{2024, 3, 31};
};

// The row whose column holds the value; -1 when none.
inline int rowOf(const data::ResultSet& rows, const QString& column, const QString& value) {
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, column) == value) return r;
    return -1;
}

}  // namespace statstest
