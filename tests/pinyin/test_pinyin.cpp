// Tests of the pinyin codes: examples, telling entries, symbol rows and byte units.
#include <gtest/gtest.h>

#include <ostream>

#include "data/pinyin/pinyin.h"

namespace {

using data::HzSpell;
using data::PinyinCode;
using data::pinyin::HzSpellOfGbk;
using data::pinyin::PyHeadOfGbk;
using data::pinyin::ToGbk;

// One row holds the UTF-8 input, the expected PinyinCode result (initials), and the expected
// HzSpell result (readings separated by single spaces).
struct CodeCase {
    const char* text;  // UTF-8
    const char* code;
    const char* spell;
};

// Names the case by its input text in quotes, so a failure shows which string was used.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class PinyinCodeTable : public ::testing::TestWithParam<CodeCase> {};

TEST_P(PinyinCodeTable, GivesInitialsAndFullPinyin) {
    const CodeCase& c = GetParam();
    // The literals are UTF-8 bytes, so they go through fromUtf8 before reaching the QString both
    // functions take.
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(PinyinCode(text).toStdString(), c.code);
    EXPECT_EQ(HzSpell(text).toStdString(), c.spell);
}

// Each Chinese character adds the first letter of its reading to the code. Letters, digits and
// some signs are kept as they are, and in the spell every kept item becomes its own
// space-separated word.
INSTANTIATE_TEST_SUITE_P(
    PartExamples, PinyinCodeTable,
    ::testing::Values(CodeCase{"普通客户", "ptkh", "pu tong ke hu"},
                      CodeCase{"铅笔HB-2", "qbHB-2", "qian bi H B - 2"},
                      CodeCase{"文具 店", "wjd", "wen ju dian"},  // the blank is dropped
                      CodeCase{"Ａ４纸", "A4z", "A 4 zhi"},       // full-width forms
                      CodeCase{"⒛号", "2h", "20 hao"},            // first character of 20
                      CodeCase{"", "", ""},                       // empty name, empty code
                      CodeCase{"系统管理员", "xtgly", "xi tong guan li yuan"}));

// Each character with more than one reading gets one fixed reading. For example, 长 gives zhang and
// never chang, so its initial is z.
INSTANTIATE_TEST_SUITE_P(Heteronyms, PinyinCodeTable,
                         ::testing::Values(CodeCase{"长", "z", "zhang"},
                                           CodeCase{"行", "h", "hang"},
                                           CodeCase{"重", "z", "zhong"}, CodeCase{"乐", "l", "le"},
                                           CodeCase{"单", "d", "dan"}));

// Characters without a reading vanish from both results, leaving neither a gap nor a doubled space
// in the spell.
INSTANTIATE_TEST_SUITE_P(
    MissingCharacters, PinyinCodeTable,
    ::testing::Values(CodeCase{"A兙b", "Ab", "A b"},  // in GBK (0x83BE) but without a reading
                      CodeCase{"纸한张", "zz", "zhi zhang"},  // Hangul: GBK cannot hold it
                      CodeCase{"笔😀", "b", "bi"},             // outside the BMP, not in GBK
                      CodeCase{"あ笔", "b", "bi"},            // kana row 0xA4 has no readings
                      CodeCase{"，。、笔", "b", "bi"}));      // punctuation rows give nothing

// The quote, comma, slash, semicolon, equals sign, backslash, underscore, backquote, braces, bar
// and tilde are dropped. The signs in the second case are kept, while tabs, newlines, DEL and
// blanks are dropped.
INSTANTIATE_TEST_SUITE_P(AsciiCharacters, PinyinCodeTable,
                         ::testing::Values(CodeCase{"a'b,c/d;e=f\\g_h`i{j|k}l~m", "abcdefghijklm",
                                                    "a b c d e f g h i j k l m"},
                                           CodeCase{"!\"#$%&()*+-.:<>?@[]^",
                                                    "!\"#$%&()*+-.:<>?@[]^",
                                                    "! \" # $ % & ( ) * + - . : < > ? @ [ ] ^"},
                                           CodeCase{"A\tB\nC\x7f"
                                                    "D E",
                                                    "ABCDE", "A B C D E"},  // controls, DEL, blank
                                           CodeCase{"Ab9Z", "Ab9Z", "A b 9 Z"}));  // case is kept

// Numbered forms give their whole number in the spell but only its first digit in the code, so ⒛
// gives 20 and 2. Greek letters give a transcription whose first letter goes into the code, so Θ
// gives th and t.
INSTANTIATE_TEST_SUITE_P(
    SymbolRows, PinyinCodeTable,
    ::testing::Values(CodeCase{"ⅰⅹ⒈⒛⑴⒇①⑩㈠㈩ⅠⅫ", "111212111111", "1 10 1 20 1 20 1 10 1 10 1 12"},
                      CodeCase{"ΑΒΓΘΦΧΨΩ", "abgtpkpo", "a b g th ph kh ps o"},
                      CodeCase{"αβγδεζηθικλμνξοπρστυφχψω", "abgdezetiklmnxoprstupkpo",
                               "a b g d e z e th i k l m n x o p r s t u ph kh ps o"},
                      CodeCase{"（Ａｚ）［０９］", "(Az)[09]", "( A z ) [ 0 9 ]"},
                      CodeCase{"，＿～＝笔", "b", "bi"}));  // other full-width forms give nothing

// Pairs a single character with the reading HzSpell must give for it alone.
struct Telling {
    const char* character;
    const char* syllable;
};

void PrintTo(const Telling& t, std::ostream* os) {
    *os << t.character;
}

class TellingEntries : public ::testing::TestWithParam<Telling> {};

TEST_P(TellingEntries, ReadsItsEverydaySyllable) {
    // The vowel ü is written as v, as 绿 lv, 女 nv and 虐 nve show.
    EXPECT_EQ(HzSpell(QString::fromUtf8(GetParam().character)).toStdString(), GetParam().syllable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TellingEntries,
    ::testing::Values(Telling{"普", "pu"}, Telling{"通", "tong"}, Telling{"客", "ke"},
                      Telling{"户", "hu"}, Telling{"系", "xi"}, Telling{"统", "tong"},
                      Telling{"管", "guan"}, Telling{"理", "li"}, Telling{"员", "yuan"},
                      Telling{"文", "wen"}, Telling{"具", "ju"}, Telling{"铅", "qian"},
                      Telling{"笔", "bi"}, Telling{"长", "zhang"}, Telling{"行", "hang"},
                      Telling{"重", "zhong"}, Telling{"乐", "le"}, Telling{"单", "dan"},
                      Telling{"绿", "lv"}, Telling{"女", "nv"}, Telling{"虐", "nve"}));

// Characters GBK cannot encode are dropped rather than replaced, as the Hangul case shows. An
// empty QString gives an empty array.
TEST(PinyinBytes, ConvertsToGbk) {
    EXPECT_EQ(ToGbk(QString::fromUtf8("普a")), QByteArray("\xC6\xD5"
                                                          "a"));
    EXPECT_EQ(ToGbk(QString::fromUtf8("한a")), QByteArray("a"));
    EXPECT_TRUE(ToGbk(QString()).isEmpty());
}

// A final lead byte without its trail is ignored, and the complete character before it is still
// read.
TEST(PinyinBytes, TrailingLoneByteGivesNothing) {
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xC6\xD5\xB0")), QString("p"));
    EXPECT_EQ(HzSpellOfGbk(QByteArray("\xC6\xD5\xB0")), QString("pu"));
}

TEST(PinyinBytes, LoneHighByteAndByte80GiveNothing) {
    // 0x80 is not above 0x80, so it is a unit of its own; the letter after it is kept.
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\x80"
                                     "a")),
              QString("a"));
    // A single 0xFF byte with nothing after it gives an empty result.
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xFF")), QString());
}

TEST(PinyinBytes, TwoByteUnitWithLowTrailConsumesBothBytes) {
    // 0x81 0x30 is one unit that gives nothing; "0" is not read on its own.
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\x81"
                                     "0"
                                     "a")),
              QString("a"));
    // 0xA3 0x41: trail − 0x80 is no ASCII character, so nothing, and "A" is consumed.
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xA3"
                                     "A"
                                     "b")),
              QString("b"));
}

// Byte pairs that fall in unassigned places of the symbol rows give nothing, so only the trailing
// x reaches the code.
TEST(PinyinBytes, SymbolRowGapsGiveNothing) {
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xA2\xAB"
                                     "\xA2\xE3"
                                     "\xA2\xFD"
                                     "\xA2\x50"
                                     "x")),
              QString("x"));
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xA6\xB9"
                                     "\xA6\xD9"
                                     "\xA6\xA0"
                                     "x")),
              QString("x"));
    EXPECT_EQ(PyHeadOfGbk(QByteArray("\xA2\xFC")), QString("1"));  // Ⅻ reads 12
}

// Constructing THzSpell with a text makes both the initials and the full spell available, and
// HzText returns the text unchanged.
TEST(THzSpell, ComputesBothResultsForItsText) {
    data::THzSpell spell(QString::fromUtf8("铅笔"));
    EXPECT_EQ(spell.HzText(), QString::fromUtf8("铅笔"));
    EXPECT_EQ(spell.HzSpell(), QString("qian bi"));
    EXPECT_EQ(spell.PyHead(), QString("qb"));
}

// A default THzSpell has empty text and empty results. After SetHzText both results follow the new
// text, and asking for PyHead twice returns the same value.
TEST(THzSpell, ResultsFollowAChangedText) {
    data::THzSpell spell;
    EXPECT_EQ(spell.PyHead(), QString());
    EXPECT_EQ(spell.HzSpell(), QString());
    spell.SetHzText(QString::fromUtf8("普通客户"));
    EXPECT_EQ(spell.PyHead(), QString("ptkh"));
    EXPECT_EQ(spell.PyHead(), QString("ptkh"));  // kept
    spell.SetHzText(QString::fromUtf8("文具 店"));
    EXPECT_EQ(spell.PyHead(), QString("wjd"));
    EXPECT_EQ(spell.HzSpell(), QString("wen ju dian"));
}

}  // namespace
