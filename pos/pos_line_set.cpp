// The till's sale lines and their arithmetic.
#include "pos/pos_line_set.h"

#include <algorithm>
#include <cstdlib>

#include "basedata/entry_result.h"
#include "data/sql_error.h"
#include "pos/till_arithmetic.h"

namespace pos {

using data::Money;

namespace {

// Quantities beyond this would overflow the amounts (a barcode typed into the quantity box).
constexpr qint64 kMaxQuantity = 99999999;

// Leading and trailing spaces are ignored. Empty text, decimals and text that is not a number give
// nullopt.
std::optional<qint64> parseInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

enum class FieldId {
    Code,
    Barcode,
    Name,
    Model,
    Size,
    Unit,
    Price,
    Quantity,
    Amount,
    AvgPrice,
    DocNo,
    CustomerCode,
    GroupId,
    StaffCode,
    Discount,
    Remark,
    PosDiscount,
    Date,
    DiscountedPrice,
    PinYin
};

struct FieldEntry {
    PosLineField field;
    FieldId id;
};

// The order of this table is the order PosLineFields returns. The first name is the key that
// PosLineValue looks up; the second is the label the receipt designer shows.
const std::vector<FieldEntry>& fieldTable() {
    static const std::vector<FieldEntry> table = {
        {{QStringLiteral("编号"), QStringLiteral("编号")}, FieldId::Code},
        {{QStringLiteral("条形码"), QStringLiteral("条形码")}, FieldId::Barcode},
        {{QStringLiteral("商品名称"), QStringLiteral("商品名称")}, FieldId::Name},
        {{QStringLiteral("型号"), QStringLiteral("型号")}, FieldId::Model},
        {{QStringLiteral("规格"), QStringLiteral("规格")}, FieldId::Size},
        {{QStringLiteral("计量单位"), QStringLiteral("单位")}, FieldId::Unit},
        {{QStringLiteral("单价"), QStringLiteral("单价")}, FieldId::Price},
        {{QStringLiteral("数量"), QStringLiteral("数量")}, FieldId::Quantity},
        {{QStringLiteral("小计金额"), QStringLiteral("小计")}, FieldId::Amount},
        {{QStringLiteral("AvgPrice"), QStringLiteral("成本价")}, FieldId::AvgPrice},
        {{QStringLiteral("luishuihao"), QStringLiteral("流水号")}, FieldId::DocNo},
        {{QStringLiteral("kehubianhao"), QStringLiteral("客户编号")}, FieldId::CustomerCode},
        {{QStringLiteral("posGroupID"), QStringLiteral("客户组")}, FieldId::GroupId},
        {{QStringLiteral("zhiyuanbianhao"), QStringLiteral("收银员")}, FieldId::StaffCode},
        {{QStringLiteral("Discount"), QStringLiteral("折扣")}, FieldId::Discount},
        {{QStringLiteral("beizhu"), QStringLiteral("备注")}, FieldId::Remark},
        {{QStringLiteral("PosDiscount"), QStringLiteral("提成比例")}, FieldId::PosDiscount},
        {{QStringLiteral("riqi"), QStringLiteral("日期")}, FieldId::Date},
        {{QStringLiteral("折后单价"), QStringLiteral("折后单价")}, FieldId::DiscountedPrice},
        {{QStringLiteral("PinYin"), QStringLiteral("拼音简码")}, FieldId::PinYin},
    };
    return table;
}

// Does a case-insensitive linear search by key name only, so "discount" finds Discount, but the
// display name "折扣" throws SqlError.
FieldId fieldId(QStringView name) {
    for (const FieldEntry& e : fieldTable())
        if (e.field.name.compare(name, Qt::CaseInsensitive) == 0) return e.id;
    throw data::SqlError(QStringLiteral("结果中没有列: %1").arg(name.toString()));
}

QVariant money(Money m) {
    return QVariant::fromValue(m);
}

}  // namespace

const std::vector<PosLineField>& PosLineFields() {
    static const std::vector<PosLineField> fields = [] {
        std::vector<PosLineField> out;
        for (const FieldEntry& e : fieldTable()) out.push_back(e.field);
        return out;
    }();
    return fields;
}

// Optional fields give a null QVariant when they are empty: a missing cost, a missing group or an
// invalid date. Money fields are wrapped as Money, so callers can tell them apart by type.
QVariant PosLineValue(const PosLine& l, QStringView field) {
    switch (fieldId(field)) {
        case FieldId::Code:
            return l.code;
        case FieldId::Barcode:
            return l.barcode;
        case FieldId::Name:
            return l.name;
        case FieldId::Model:
            return l.model;
        case FieldId::Size:
            return l.size;
        case FieldId::Unit:
            return l.unit;
        case FieldId::Price:
            return money(l.price);
        case FieldId::Quantity:
            return l.quantity;
        case FieldId::Amount:
            return money(l.amount);
        case FieldId::AvgPrice:
            return l.avgPrice ? money(*l.avgPrice) : QVariant();
        case FieldId::DocNo:
            return l.docNo;
        case FieldId::CustomerCode:
            return l.customerCode;
        case FieldId::GroupId:
            return l.groupId ? QVariant(*l.groupId) : QVariant();
        case FieldId::StaffCode:
            return l.staffCode;
        case FieldId::Discount:
            return money(l.discount);
        case FieldId::Remark:
            return l.remark;
        case FieldId::PosDiscount:
            return money(l.posDiscount);
        case FieldId::Date:
            return l.date.isValid() ? QVariant(l.date) : QVariant();
        case FieldId::DiscountedPrice:
            return money(l.discountedPrice);
        case FieldId::PinYin:
            return l.pinyin;
    }
    return {};
}

// A null value becomes empty text, which is why a line without a cost prints a blank cell rather
// than 0.
QString PosLineText(const PosLine& line, QStringView field) {
    const QVariant v = PosLineValue(line, field);
    if (v.isNull()) return {};
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>().toPlainString();
    if (v.userType() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// Decides if the value dialog's Enter key is enabled. Unparsable text counts as 0 and so is
// refused. A quantity must be nonzero, so -2 passes in return mode. A percent must be 2 to 99:
// "80" passes, while "100" and "1" do not. A price must be money other than zero.
bool EnterAccepts(ValueKind kind, const QString& text) {
    switch (kind) {
        case ValueKind::Quantity:
            return parseInteger(text).value_or(0) != 0;
        case ValueKind::Percent: {
            const qint64 p = parseInteger(text).value_or(0);
            return p >= 2 && p <= 99;
        }
        case ValueKind::Price: {
            const auto m = Money::parse(text);
            return m && !m->isZero();
        }
    }
    return false;
}

// Clamps instead of refusing. With 3 lines, row 5 becomes 2 and row -1 becomes 0, so moveUp on the
// first line and moveDown on the last stay put.
void PosLineSet::setCurrent(int row) {
    if (lines_.empty()) {
        current_ = -1;
        return;
    }
    current_ = std::clamp(row, 0, count() - 1);
}

// Turning the flag on empties the sale, so no line mixes signs from the two modes.
void PosLineSet::setReturnMode() {
    returnMode_ = true;
    clear();
}

void PosLineSet::setPracticeMode() {
    practiceMode_ = true;
    clear();
}

void PosLineSet::setNormalMode() {
    returnMode_ = practiceMode_ = false;
    clear();
}

QString PosLineSet::modeText() const {
    QString text = practiceMode_ ? QStringLiteral("练习") : QStringLiteral("正常");
    if (returnMode_) text += QStringLiteral(" +  退货");
    return text;
}

// Compares the whole barcode exactly, case included, and returns the first match.
int PosLineSet::findBarcode(const QString& barcode) const {
    for (int i = 0; i < count(); ++i)
        if (lines_[i].barcode == barcode) return i;
    return -1;
}

// A repeated scan changes only the quantity and the amount; the discounted price stays as it was
// because price and discount are unchanged. A new barcode costs one query on spinfo.tiaoxingma and
// is added through addProduct. Either way the line becomes current.
LineOutcome PosLineSet::addByBarcode(data::Database& db, const QString& barcode, int* row) {
    int found = findBarcode(barcode);
    if (found >= 0) {
        PosLine& l = lines_[found];
        l.quantity += returnMode_ ? -1 : 1;
        l.amount = LineAmount(l.price, l.quantity, l.discount);
    } else {
        const data::ResultSet product = db.query(
            QStringLiteral(" select * from spinfo where tiaoxingma = :code "), {{"code", barcode}});
        if (product.isEmpty()) return LineOutcome::refused(NoSuchGoodsText);
        found = addProduct(product, 0);
    }
    current_ = found;
    if (row) *row = found;
    return {};
}

// Reads the columns of a spinfo row by name. The quantity starts at 1, or -1 in return mode. The
// discounted price and the amount are computed from the product's own Discount, and the new line
// becomes current.
int PosLineSet::addProduct(const data::ResultSet& p, int r) {
    PosLine l;
    l.barcode = p.text(r, u"TiaoxingMa");
    l.quantity = returnMode_ ? -1 : 1;
    l.code = p.text(r, u"bianhao");
    l.pinyin = p.text(r, u"PinYin");
    // A null cost leaves avgPrice empty, so the line's AvgPrice field reads as null instead of 0.
    if (!p.isNull(r, u"AvgPrice")) l.avgPrice = p.money(r, u"AvgPrice");
    l.name = p.text(r, u"mingcheng");
    l.model = p.text(r, u"xinghao");
    l.size = p.text(r, u"guige");
    l.unit = p.text(r, u"jiliangdanwei");
    l.price = p.money(r, u"cankaoshoujia");
    l.posDiscount = p.money(r, u"PosDiscount");  // null reads as 0
    l.discount = p.money(r, u"Discount");
    l.discountedPrice = DiscountedPrice(l.price, l.discount);
    l.amount = LineAmount(l.price, l.quantity, l.discount);
    lines_.push_back(std::move(l));
    current_ = count() - 1;
    return current_;
}

// The dialog opens prefilled with the line's current quantity, for example "-1" in return mode.
std::optional<ValueRequest> PosLineSet::quantityRequest() const {
    if (current_ < 0) return std::nullopt;
    return ValueRequest{ValueKind::Quantity, QStringLiteral("输入数量: "),
                        QString::number(lines_[current_].quantity)};
}

std::optional<ValueRequest> PosLineSet::priceRequest() const {
    if (current_ < 0) return std::nullopt;
    return ValueRequest{ValueKind::Price, QStringLiteral("输入新价格:"),
                        lines_[current_].price.toPlainString()};
}

std::optional<ValueRequest> PosLineSet::lineDiscountRequest() const {
    if (current_ < 0) return std::nullopt;
    // The prefill is the current discount as a percent of the price, through PercentOfDiscount.
    return ValueRequest{ValueKind::Percent, QStringLiteral("输入打折幅度(例如:8折输入\"80\"即可):"),
                        PercentOfDiscount(lines_[current_].discount)};
}

ValueRequest PosLineSet::orderDiscountRequest() const {
    return {ValueKind::Percent, QStringLiteral("输入整单折扣(例如:8折输入\"80\"即可):"),
            QStringLiteral("0")};
}

// The checks run in order: the text must parse, its size must be at most kMaxQuantity, and return
// mode needs a value that is not positive. For example, "3" in return mode is refused while "-3"
// is accepted. Zero passes here, because only EnterAccepts keeps it out.
LineOutcome PosLineSet::changeQuantity(const QString& text) {
    if (current_ < 0) return {};
    const auto v = parseInteger(text);
    if (!v) return LineOutcome::refused(basedata::NotANumberText(text));
    if (std::llabs(*v) > kMaxQuantity)
        return LineOutcome::refused(QStringLiteral("数量不能超过 %1!").arg(kMaxQuantity));
    if (returnMode_ && *v > 0) return LineOutcome::refused(ReturnNeedsNegativeText);
    PosLine& l = lines_[current_];
    l.quantity = *v;
    l.amount = LineAmount(l.price, l.quantity, l.discount);
    return {};
}

// The discount is kept, so both prices and the amount are computed again from the new price.
LineOutcome PosLineSet::changePrice(const QString& text) {
    if (current_ < 0) return {};
    const auto v = Money::parse(text);
    if (!v) return LineOutcome::refused(basedata::NotANumberText(text));
    PosLine& l = lines_[current_];
    l.price = *v;
    l.discountedPrice = RoundedDiscountedPrice(l.price, l.discount);
    l.amount = LineAmount(l.price, l.quantity, l.discount);
    return {};
}

// The discount must be set first, because the discounted price and the amount are both computed
// from it.
void PosLineSet::applyPercent(PosLine& l, qint64 percent) {
    l.discount = DiscountOfPercent(percent);
    l.discountedPrice = RoundedDiscountedPrice(l.price, l.discount);
    l.amount = LineAmount(l.price, l.quantity, l.discount);
}

// Magnitudes above 10000 are refused as not a number. The narrower 2 to 99 range is enforced only
// by EnterAccepts in the dialog.
LineOutcome PosLineSet::setLineDiscount(const QString& percentText) {
    if (current_ < 0) return {};
    const auto p = parseInteger(percentText);
    if (!p || std::llabs(*p) > 10000)
        return LineOutcome::refused(basedata::NotANumberText(percentText));
    applyPercent(lines_[current_], *p);
    return {};
}

// Overwrites every line's own discount with the same percent. With no lines it does nothing and
// still reports success.
LineOutcome PosLineSet::setOrderDiscount(const QString& percentText) {
    const auto p = parseInteger(percentText);
    if (!p || std::llabs(*p) > 10000)
        return LineOutcome::refused(basedata::NotANumberText(percentText));
    for (PosLine& l : lines_) applyPercent(l, *p);
    return {};
}

// After the erase the same index is clamped. For example, removing row 2 of 3 leaves current at 1,
// and removing the only line gives -1.
void PosLineSet::removeCurrent() {
    if (current_ < 0) return;
    lines_.erase(lines_.begin() + current_);
    setCurrent(current_);
}

void PosLineSet::clear() {
    lines_.clear();
    current_ = -1;
}

// Return lines carry negative quantities, so the totals are net amounts.
qint64 PosLineSet::totalQuantity() const {
    qint64 sum = 0;
    for (const PosLine& l : lines_) sum += l.quantity;
    return sum;
}

Money PosLineSet::totalAmount() const {
    Money sum;
    for (const PosLine& l : lines_) sum += l.amount;
    return sum;
}

// A zero discount is treated as none. Otherwise the text is PercentOfDiscount of the discount plus
// "折".
QString PosLineSet::DiscountText(const PosLine& line) {
    if (line.discount.isZero()) return QStringLiteral("无折扣");
    return PercentOfDiscount(line.discount) + QStringLiteral("折");
}

}  // namespace pos
