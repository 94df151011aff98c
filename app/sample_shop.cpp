// The practice shop's rows, written with the program's own services (codes, pinyin, the entry of
// customers, suppliers and staff, passwords, grants) so that it looks exactly like a shop
// entered by hand.
#include "app/sample_shop.h"

#include <QFile>
#include <QHash>

#include "app/company_details.h"
#include "app/sample_purchases.h"
#include "app/sample_sales.h"
#include "app/sample_till_sales.h"
#include "app/startup.h"
#include "basedata/customers.h"
#include "basedata/suppliers.h"
#include "data/codes.h"
#include "data/customer_accounts.h"
#include "data/pinyin/pinyin.h"
#include "data/pos_groups.h"
#include "data/schema.h"
#include "data/stock.h"
#include "finance/accounts.h"
#include "finance/items.h"
#include "finance/movements.h"
#include "users/password_changes.h"
#include "users/permission_tree.h"
#include "users/staff.h"

namespace app {

namespace {

// Every name and text in the tables below is a UTF-8 literal and is turned into a QString here.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Each amount in the tables, such as "0.85" or "-286.40", must be text that Money::parse accepts,
// because its result is dereferenced at once.
data::Money price(const char* text) {
    return *data::Money::parse(QString::fromLatin1(text));
}

// Category tree: top-level groups with their sub-categories.
struct SampleCategory {
    const char* name;
    const char* parent;  // nullptr at the top
};
// Each parent must appear earlier in this list than its children, because addCategories finds a
// parent's code only among the rows it has already inserted.
constexpr SampleCategory kCategories[] = {
    {"书写工具", nullptr},    {"中性笔", "书写工具"}, {"钢笔墨水", "书写工具"},
    {"铅笔橡皮", "书写工具"}, {"纸品本册", nullptr},  {"笔记本", "纸品本册"},
    {"复印纸", "纸品本册"},   {"办公用品", nullptr},  {"文件收纳", "办公用品"},
    {"装订用品", "办公用品"}, {"美术用品", nullptr},  {"颜料画笔", "美术用品"},
};

// The category field names a sub-category from kCategories, and cost and price are amount texts
// for price().
struct SampleProduct {
    const char* category;
    const char* name;
    const char* model;
    const char* guige;
    const char* unit;
    const char* cost;
    const char* price;
    // For example, the red 0.5mm pen holds 36 against a lower level of 50, and the 2B pencil holds
    // 500 against an upper level of 400.
    int stock;
    int low;   // lower warning level
    int high;  // upper warning level
};
// Some stock lies below its lower level or above its upper level, so the warnings have rows.
constexpr SampleProduct kProducts[] = {
    {"中性笔", "中性笔 0.5mm 黑色", "GP-1008", "0.5mm", "支", "0.85", "1.50", 240, 50, 1000},
    {"中性笔", "中性笔 0.5mm 红色", "GP-1008R", "0.5mm", "支", "0.85", "1.50", 36, 50, 600},
    {"中性笔", "中性笔 0.38mm 蓝色", "GP-380B", "0.38mm", "支", "1.10", "2.00", 120, 30, 500},
    {"中性笔", "中性笔芯 0.5mm 黑色", "RF-05", "20支/盒", "盒", "6.00", "10.00", 45, 10, 200},
    {"钢笔墨水", "学生钢笔 EF尖", "FP-12", "EF", "支", "9.50", "18.00", 30, 10, 100},
    {"钢笔墨水", "纯蓝墨水 60ml", "INK-60", "60ml", "瓶", "4.20", "8.00", 24, 10, 80},
    {"铅笔橡皮", "HB 铅笔", "PC-HB", "12支/盒", "盒", "4.80", "9.00", 60, 20, 300},
    {"铅笔橡皮", "2B 考试铅笔", "PC-2B", "单支", "支", "0.60", "1.20", 500, 100, 400},
    {"铅笔橡皮", "绘图橡皮 大号", "ER-40", "40×20mm", "块", "0.70", "1.50", 150, 30, 400},
    {"笔记本", "A5 软抄本 40页", "NB-A5-40", "A5", "本", "1.20", "2.50", 300, 80, 1000},
    {"笔记本", "B5 线圈本 80页", "NB-B5-80", "B5", "本", "3.50", "6.50", 90, 40, 400},
    {"笔记本", "皮面记事本 A5", "NB-PU-A5", "A5", "本", "12.00", "25.00", 8, 10, 60},
    {"复印纸", "A4 复印纸 70g", "CP-A4-70", "500张/包", "包", "18.50", "26.00", 40, 20, 200},
    {"复印纸", "A4 复印纸 80g", "CP-A4-80", "500张/包", "包", "22.00", "32.00", 15, 20, 150},
    {"文件收纳", "透明文件袋 A4", "FB-A4", "10个/包", "包", "3.00", "6.00", 70, 20, 300},
    {"文件收纳", "拉杆文件夹", "FC-LG", "A4", "个", "2.20", "4.50", 55, 20, 200},
    {"文件收纳", "桌面文件框 三层", "DR-3", "三层", "个", "15.00", "29.00", 12, 5, 40},
    {"装订用品", "订书机 中号", "ST-12", "24/6", "个", "8.00", "15.00", 20, 5, 60},
    {"装订用品", "订书钉 24/6", "SP-246", "1000枚/盒", "盒", "1.00", "2.00", 100, 30, 300},
    {"装订用品", "长尾夹 32mm", "BC-32", "12个/盒", "盒", "3.20", "6.00", 35, 15, 150},
    {"颜料画笔", "水彩颜料 24色", "WC-24", "24色×5ml", "套", "16.00", "32.00", 18, 6, 60},
    {"颜料画笔", "尼龙画笔 6支装", "BR-6", "6支/套", "套", "7.50", "15.00", 25, 8, 80},
    {"颜料画笔", "丙烯颜料 12色", "AC-12", "12色×12ml", "套", "19.00", "36.00", 3, 5, 40},
    {"颜料画笔", "素描本 8K", "SK-8K", "8K 30页", "本", "6.00", "12.00", 42, 10, 120},
};

// Used for both customers and suppliers; contact() copies the fields into the entry form's record
// in this order.
struct SampleContact {
    const char* name;
    const char* phone;
    const char* mobile;
    const char* other;
    const char* note;
};
constexpr SampleContact kCustomers[] = {
    {"实验小学教务处", "0000-1234567", "13800000001", "学府路 1 号", "每学期初集中采购"},
    {"明德中学", "0000-2345678", "13800000002", "明德路 26 号", ""},
    {"东城区图书馆", "0000-3456789", "", "东城大街 8 号", "需开发票"},
    {"星光培训学校", "", "13800000004", "文化广场 3 楼", ""},
    {"陈先生", "", "13800000005", "", "常买美术用品"},
};
// The notes here are only free text and are not tied to any product.
constexpr SampleContact kSuppliers[] = {
    {"晨曦文具批发", "0000-5550001", "13900000001", "批发市场 A 区 12 号", "笔类、本册"},
    {"墨香纸业", "0000-5550002", "13900000002", "工业园 5 号", "复印纸"},
    {"远航办公用品", "0000-5550003", "", "商贸城 2 楼", "收纳、装订"},
};

struct SampleStaff {
    const char* name;
    const char* sex;
    const char* phone;
};
// kMonthly handlers and the transfers' fixed handler are looked up by these names, and logins are
// matched to SampleLogins by name; a name missing here leaves the handler code empty.
constexpr SampleStaff kStaff[] = {
    {"张丽", "女", "13700000001"},
    {"王强", "男", "13700000002"},
    {"李娜", "女", "13700000003"},
    {"刘洋", "男", "13700000004"},  // no login: the login list does not offer him
};

struct SampleItem {
    const char* name;
    // Passed as it stands to finance::NewItemInput, which prepares the input for that kind.
    const char* kind;  // "收入" or "支出"
};
constexpr SampleItem kItems[] = {
    {"股东投入", "收入"}, {"打印复印服务", "收入"}, {"废品回收", "收入"},
    {"利息收入", "收入"}, {"房租", "支出"},         {"员工工资", "支出"},
    {"水电费", "支出"},   {"运费", "支出"},         {"银行手续费", "支出"},
};
// kMonthly and kTransfers name these accounts, and addCompanyMoney resolves them to codes through
// zhanghao.itemname.
constexpr const char* kAccounts[] = {"现金", "银行存款", "微信收款"};

// One income (positive amount) or expense (negative) booked on a day of every month.
struct SampleMovement {
    // The date is month.addDays(day - 1), so 1 is the first of the month; with every day at most
    // 28, each entry stays inside its month.
    int day;
    const char* item;
    const char* account;
    const char* amount;
    const char* handler;
    const char* memo;
};
// For example, "-286.40" is booked as an Expense with the amount text "286.40".
constexpr SampleMovement kMonthly[] = {
    {1, "房租", "银行存款", "-3000", "张丽", "店面房租"},
    {5, "员工工资", "银行存款", "-4500", "张丽", "上月工资：王强、李娜、刘洋"},
    {10, "水电费", "现金", "-286.40", "王强", "电费、水费"},
    {12, "打印复印服务", "微信收款", "420.50", "李娜", "复印、打印、塑封"},
    {18, "运费", "现金", "-85", "王强", "晨曦文具批发送货运费"},
    {21, "利息收入", "银行存款", "12.36", "张丽", "活期利息"},
    {25, "废品回收", "现金", "36.50", "刘洋", "纸箱、包装废料"},
    {28, "银行手续费", "银行存款", "-15", "张丽", "转账手续费"},
};

// A transfer between two accounts on a day of every month.
struct SampleTransfer {
    int day;
    const char* from;
    const char* to;
    // Passed to SaveTransfer as text without taking its absolute value, so it is written positive
    // here.
    const char* amount;
    const char* memo;
};
constexpr SampleTransfer kTransfers[] = {
    {15, "现金", "银行存款", "1000", "（月中存现）"},
    {26, "微信收款", "银行存款", "400", "（提现）"},
};

void addCompany(data::Database& db) {
    SaveCompanyDetails(
        db, {u8("翰墨文具店（演示）"), u8("学府路 18 号"), u8("0000-8888666"), u8("张丽")});
}

QHash<QString, QString> addCategories(data::Database& db) {
    QHash<QString, QString> codes;  // name -> CataID
    for (const SampleCategory& c : kCategories) {
        // Categories get their codes from data::NextCode in the order of kCategories.
        const QString code = data::NextCode(db, u8("CataID"), u8("sptype"), u8("T"));
        db.exec(u8("insert into sptype (CataID, ParentID, CataName) values (:id, :parent, :name)"),
                {{"id", code},
                 {"parent", c.parent ? QVariant(codes.value(u8(c.parent))) : QVariant()},
                 {"name", u8(c.name)}});
        codes.insert(u8(c.name), code);
    }
    return codes;
}

// The till's commission ratio (spinfo.PosDiscount): the shop pays its guides on pens, inks and
// paints.
data::Money commission(const QString& category) {
    // For example, a pen from 中性笔 gets 0.03, and a stapler from 装订用品 gets a default-constructed
    // Money.
    if (category == u8("钢笔墨水") || category == u8("颜料画笔")) return price("0.05");
    if (category == u8("中性笔")) return price("0.03");
    return {};
}

void addProducts(data::Database& db, const QHash<QString, QString>& categories) {
    // The counter is shared by all products and grows on every attempt, including attempts
    // rejected as duplicates.
    int serial = 0;
    for (const SampleProduct& p : kProducts) {
        // In-store numbers (prefix 20) cannot collide with the barcode of a real product.
        QString barcode;
        do {
            const QString twelve =
                QStringLiteral("20%1").arg(1000000 + 37 * ++serial, 10, 10, QLatin1Char('0'));
            barcode = twelve + QString::number(Ean13CheckDigit(twelve));
        } while (data::BarcodeExists(db, barcode));
        // The cost fills both jinjia and AvgPrice, so the average starts out equal to the cost
        // price.
        const data::Money cost = price(p.cost);
        db.exec(
            u8("insert into spinfo (bianhao, pbianhao, mingcheng, pinyin, xinghao, guige, "
               "miaoshu, jiliangdanwei, jinjia, cankaoshoujia, beizhu, tiaoxingma, kucun, "
               "cptype, bottom2, top2, PosDiscount, Discount, AvgPrice) values (:bianhao, "
               ":pbianhao, :mingcheng, :pinyin, :xinghao, :guige, :miaoshu, :dw, :jinjia, "
               ":shoujia, :beizhu, :tiaoxingma, :kucun, :cptype, :bottom2, :top2, :posdiscount, "
               ":discount, :avgprice)"),
            {{"bianhao", data::NextCode(db, u8("bianhao"), u8("spinfo"), u8("CP"))},
             {"pbianhao", categories.value(u8(p.category))},
             {"mingcheng", u8(p.name)},
             {"pinyin", data::PinyinCode(u8(p.name))},
             {"xinghao", u8(p.model)},
             {"guige", u8(p.guige)},
             {"miaoshu", QString()},
             {"dw", u8(p.unit)},
             {"jinjia", cost},
             {"shoujia", price(p.price)},
             {"beizhu", QString()},
             {"tiaoxingma", barcode},
             {"kucun", p.stock},
             {"cptype", u8("计库存产品")},
             {"bottom2", p.low},
             {"top2", p.high},
             {"posdiscount", commission(u8(p.category))},
             {"discount", data::Money()},
             {"avgprice", cost}});
    }
}

// A refused entry means the practice data contradicts a rule of the program: the practice
// database is not written.
void mustAdd(const basedata::EntryResult& added) {
    // The throw leaves FillSampleShop before tx.commit(), and it leaves CreateSampleDatabase
    // before the rename, so the file at the target path is not replaced.
    if (!added.ok) throw data::SqlError(added.message);
}

// The entry form's record of a customer or supplier; without a code, so the next one is given.
template <typename Input>
Input contact(const SampleContact& c) {
    // The brace order must match the members of CustomerInput and SupplierInput: an empty code,
    // then name, pinyin, phone, mobile, other and note.
    return {QString(),   u8(c.name), data::PinyinCode(u8(c.name)), u8(c.phone), u8(c.mobile),
            u8(c.other), u8(c.note)};
}

void addCustomers(data::Database& db) {
    // The default customer is created before the five named ones; the till sales later find it by
    // data::DefaultCustomerName and sell to it.
    data::EnsureDefaultCustomer(db);
    for (const SampleContact& c : kCustomers)
        mustAdd(basedata::AddCustomer(db, contact<basedata::CustomerInput>(c)));
}

void addSuppliers(data::Database& db) {
    for (const SampleContact& s : kSuppliers)
        mustAdd(basedata::AddSupplier(db, contact<basedata::SupplierInput>(s)));
}

// Ticks every item of the named groups (all groups when the list is empty).
void grant(std::vector<users::PermissionNode>& nodes, const QStringList& groups) {
    for (users::PermissionNode& group : nodes) {
        // With the clerks' list, only groups named 销售管理 or 统计查询 are ticked, together with all
        // their children; the others keep their loaded state.
        if (!groups.isEmpty() && !groups.contains(group.name)) continue;
        group.enabled = true;
        for (users::PermissionNode& item : group.children) item.enabled = true;
    }
}

void addStaff(data::Database& db) {
    for (const SampleStaff& s : kStaff) {
        users::StaffInput in;
        in.name = u8(s.name);
        in.pinyin = data::PinyinCode(in.name);
        in.sex = u8(s.sex);
        in.mobile = u8(s.phone);
        mustAdd(users::AddStaff(db, in));
    }
    // Logins and rights: the manager may do everything, the clerks sell and look things up.
    for (const users::StaffLogin& staff : users::StaffWithoutPassword(db)) {
        for (const SampleLogin& login : SampleLogins) {
            if (staff.name != u8(login.name)) continue;
            const users::PasswordChange set =
                users::AssignStaffPassword(db, staff, u8(login.category), u8(login.password));
            if (!set.saved) throw data::SqlError(set.message);
            // The tree is loaded only after PrepareGrants for the same staff id; it is then ticked
            // and saved back whole.
            users::PrepareGrants(db, staff.id);
            std::vector<users::PermissionNode> tree = users::LoadUserPermissionTree(db, staff.id);
            const bool manager = u8(login.category) == users::ManagerCategory;
            // An empty list means all groups, so the manager category gets every item.
            grant(tree, manager ? QStringList() : QStringList{u8("销售管理"), u8("统计查询")});
            users::SaveGrants(db, staff.id, tree);
        }
    }
}

// The query must return the code in column 0 and the name in column 1; if two rows share a name,
// the later row's code wins.
QHash<QString, QString> codesByName(data::Database& db, const QString& sql) {
    QHash<QString, QString> codes;
    const data::ResultSet rows = db.query(sql);
    for (int r = 0; r < rows.rowCount(); ++r) codes.insert(rows.text(r, 1), rows.text(r, 0));
    return codes;
}

void addCompanyMoneyAccounts(data::Database& db) {
    for (const SampleItem& i : kItems) {
        // The items and accounts must exist before addCompanyMoney, which looks them up by name
        // through codesByName.
        finance::ItemInput in = finance::NewItemInput(db, u8(i.kind));
        in.name = u8(i.name);
        in.pinyin = data::PinyinCode(in.name);
        mustAdd(finance::AddItem(db, in));
    }
    for (const char* account : kAccounts) {
        finance::AccountInput in = finance::NewAccountInput(db);
        in.name = u8(account);
        mustAdd(finance::AddAccount(db, in));
    }
}

// Three months of company income, expense and transfers up to today, after the opening funds.
void addCompanyMoney(data::Database& db, const QDate& today) {
    const auto items = codesByName(db, u8("select bianhao, itemname from item"));
    const auto accounts = codesByName(db, u8("select bianhao, itemname from zhanghao"));
    const auto staff = codesByName(db, u8("select 编号, 姓名 from zyinfo"));
    const auto book = [&](const QDate& date, const char* item, const char* account,
                          const char* amount, const char* handler, const QString& memo) {
        // The sign of the table amount decides the kind, and only its absolute value is passed on;
        // for example, "-3000" becomes an Expense of "3000".
        const data::Money signedAmount = price(amount);
        finance::MovementInput in;
        in.kind =
            signedAmount < data::Money() ? finance::MoneyKind::Expense : finance::MoneyKind::Income;
        // A number is drawn for each entry's own date right before that entry is saved.
        in.number = finance::NextMovementNumber(db, date);
        in.date = date;
        in.itemCode = items.value(u8(item));
        in.accountCode = accounts.value(u8(account));
        in.accountName = u8(account);
        in.handlerCode = staff.value(u8(handler));
        in.handlerName = u8(handler);
        in.amountText = signedAmount.abs().toPlainString();
        in.memo = memo;
        mustAdd(finance::SaveMovement(db, in));
    };
    // On the 11th of a month, start is the 1st of the month three months back, so four months are
    // walked; in the current month only days 1, 5 and 10 are booked.
    const QDate start = QDate(today.year(), today.month(), 1).addMonths(-3);
    // The opening funds are booked on start, before that day's rent, so the accounts hold money
    // from the first entry on.
    book(start, "股东投入", "银行存款", "50000", "张丽", u8("开业资金"));
    book(start, "股东投入", "现金", "8000", "张丽", u8("备用金"));
    // Because start is a first of the month, each month after addMonths(1) is also the 1st.
    for (QDate month = start; month <= today; month = month.addMonths(1)) {
        for (const SampleMovement& m : kMonthly) {
            const QDate date = month.addDays(m.day - 1);
            if (date <= today) book(date, m.item, m.account, m.amount, m.handler, u8(m.memo));
        }
        for (const SampleTransfer& t : kTransfers) {
            const QDate date = month.addDays(t.day - 1);
            if (date > today) continue;
            finance::TransferInput in;
            in.number = finance::NextMovementNumber(db, date);
            in.date = date;
            in.fromCode = accounts.value(u8(t.from));
            in.fromName = u8(t.from);
            in.toCode = accounts.value(u8(t.to));
            in.toName = u8(t.to);
            in.handlerCode = staff.value(u8("张丽"));
            in.handlerName = u8("张丽");
            in.amountText = u8(t.amount);
            in.memo = u8(t.memo);
            mustAdd(finance::SaveTransfer(db, in));
        }
    }
}

}  // namespace

int Ean13CheckDigit(const QString& twelveDigits) {
    int sum = 0;
    // Digits at even positions count once and those at odd positions count three times; the input
    // needs twelve digit characters.
    for (int i = 0; i < 12; ++i) sum += twelveDigits.at(i).digitValue() * (i % 2 ? 3 : 1);
    // The outer % 10 turns a sum that is already a multiple of ten into 0 instead of 10; for
    // example, a sum of 29 gives 1.
    return (10 - sum % 10) % 10;
}

void FillSampleShop(data::Database& db) {
    // Everything below is written in one transaction, and an exception from any step skips the
    // commit.
    data::Transaction tx(db);
    addCompany(db);
    EnsureBuiltInRows(db);
    // Categories are inserted first, because the products need their codes.
    addProducts(db, addCategories(db));
    addCustomers(db);
    addSuppliers(db);
    // Staff come before the company money, which looks up handlers by name, and before the till
    // sales, which take cashiers from zyinfo.
    addStaff(db);
    addCompanyMoneyAccounts(db);
    addCompanyMoney(db, QDate::currentDate());
    // The till groups must exist before AddSampleTillSales, which throws when posCustomer is
    // empty.
    data::AddPosGroups(db);
    AddSamplePurchases(db);
    AddSampleSales(db);
    // The till sales come last, because they assume the products, staff and year of sales are
    // already in place.
    AddSampleTillSales(db);
    tx.commit();
}

void CreateSampleDatabase(const QString& path) {
    const QString part = path + QStringLiteral(".part");
    // A .part file, with its -wal and -shm side files left by an earlier attempt that did not
    // finish, is removed before the build starts again.
    for (const QString& stale :
         {part, part + QStringLiteral("-wal"), part + QStringLiteral("-shm")})
        QFile::remove(stale);
    {
        data::Database db;
        data::openShopDatabase(db, part);
        FillSampleShop(db);
        db.close();
    }
    // The old file at path is removed only after the new one is fully written; if the rename
    // fails, an error naming path is thrown.
    QFile::remove(path);
    if (!QFile::rename(part, path))
        throw data::SqlError(QStringLiteral("无法写入演示数据库: %1").arg(path));
}

}  // namespace app
