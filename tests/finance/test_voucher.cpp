// The voucher: the memo broken every 39 characters, Chinese and Latin alike, and its fields.
#include <gtest/gtest.h>

#include "finance/voucher.h"

namespace {

struct WrapCase {
    const char* what;
    QString memo;
    QStringList lines;
};

class VoucherMemoTest : public ::testing::TestWithParam<WrapCase> {};

// 39 characters of Chinese and Latin mixed: "收款ab" repeated, cut to length.
QString mixed(int length) {
    QString out;
    while (out.size() < length) out += QStringLiteral("收款ab");
    return out.left(length);
}

}  // namespace

TEST_P(VoucherMemoTest, MemoBreaksAfterEvery39Characters) {
    EXPECT_EQ(finance::WrapVoucherMemo(GetParam().memo).split(u'\n'), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Memos, VoucherMemoTest,
    ::testing::Values(
        WrapCase{"Empty", "", {""}}, WrapCase{"Exactly39", mixed(39), {mixed(39)}},
        WrapCase{"Exactly40", mixed(40), {mixed(39), mixed(40).right(1)}},
        WrapCase{"Exactly78", mixed(78), {mixed(39), mixed(78).mid(39)}},
        WrapCase{"Eighty", mixed(80), {mixed(39), mixed(80).mid(39, 39), mixed(80).right(2)}},
        // A character outside the basic plane still counts one.
        WrapCase{"SurrogatePair",
                 QString(38, u'甲') + QStringLiteral("𠀀乙"),
                 {QString(38, u'甲') + QStringLiteral("𠀀"), "乙"}},
        // A line the clerk broke starts the count again; no empty line after a full one.
        WrapCase{"ClerksBreak",
                 QStringLiteral("租金\n") + QString(39, u'x') + "\nok",
                 {"租金", QString(39, u'x'), "ok"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Voucher, CarriesTheMovementWithTheAmountInWords) {
    const finance::Voucher v =
        finance::MakeVoucher("公司支出", "翰墨文具店", QDate(2024, 3, 5), "sz240305000001", "王强",
                             "房租", *data::Money::parse(u"1234.56"), "  三月房租  ");
    EXPECT_EQ(v.title, "公司支出");
    EXPECT_EQ(v.date, "2024-03-05");
    EXPECT_EQ(v.amountInWords, "壹仟贰佰叁拾肆元伍角陆分");
    EXPECT_EQ(v.memo, "三月房租");
}
