// Pinyin codes: GBK conversion through glibc iconv and the byte-unit reading of each character.
#include "data/pinyin/pinyin.h"

#include <iconv.h>

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

namespace data {
namespace {

#include "data/pinyin/gbk_pinyin_table.inc"

// Every ASCII character once, so that a one-character reading can be a view into it.
constexpr auto kAscii = [] {
    std::array<char, 128> chars{};
    for (int i = 0; i < 128; ++i) chars[i] = static_cast<char>(i);
    return chars;
}();

std::string_view AsciiChar(unsigned char c) {
    return {kAscii.data() + c, 1};
}

constexpr std::string_view kNumbers[21] = {"",   "1",  "2",  "3",  "4",  "5",  "6",
                                           "7",  "8",  "9",  "10", "11", "12", "13",
                                           "14", "15", "16", "17", "18", "19", "20"};

// Row 0xA2: numbered symbols, each read as its number.
std::string_view NumberSymbol(unsigned char trail) {
    struct Run {
        unsigned char first, last;
    };
    // ⅰ–ⅹ, ⒈–⒛, ⑴–⒇, ①–⑩, ㈠–㈩, Ⅰ–Ⅻ
    static constexpr Run kRuns[] = {{0xA1, 0xAA}, {0xB1, 0xC4}, {0xC5, 0xD8},
                                    {0xD9, 0xE2}, {0xE5, 0xEE}, {0xF1, 0xFC}};
    for (const Run& run : kRuns) {
        if (trail >= run.first && trail <= run.last) return kNumbers[trail - run.first + 1];
    }
    return {};
}

// Row 0xA6: Greek capitals 0xA1–0xB8 and small letters 0xC1–0xD8, in alphabet order.
std::string_view GreekLetter(unsigned char trail) {
    static constexpr std::string_view kNames[24] = {"a", "b", "g", "d", "e",  "z",  "e",  "th",
                                                    "i", "k", "l", "m", "n",  "x",  "o",  "p",
                                                    "r", "s", "t", "u", "ph", "kh", "ps", "o"};
    if (trail >= 0xA1 && trail <= 0xB8) return kNames[trail - 0xA1];
    if (trail >= 0xC1 && trail <= 0xD8) return kNames[trail - 0xC1];
    return {};
}

// Row 0xA3: full-width brackets, digits and letters read as their ASCII form.
std::string_view FullWidthForm(unsigned char trail) {
    if (trail < 0x80) return {};
    const unsigned char c = trail - 0x80;
    const bool kept = c == '(' || c == ')' || c == '[' || c == ']' || (c >= '0' && c <= '9') ||
                      (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return kept ? AsciiChar(c) : std::string_view{};
}

std::string_view TableReading(unsigned char lead, unsigned char trail) {
    const int row = lead - kLeadFirst, column = trail - kTrailFirst;
    if (row < 0 || row >= kLeadCount || column < 0 || column >= kTrailCount) return {};
    const std::uint16_t n = kCharTable[row][column];
    return n == 0 ? std::string_view{} : std::string_view{kSyllables[n]};
}

std::string_view TwoByteReading(unsigned char lead, unsigned char trail) {
    if (trail < 0x40) return {};  // not a character of the table; both bytes are consumed
    switch (lead) {
        case 0xA2:
            return trail > 0xA0 ? NumberSymbol(trail) : std::string_view{};
        case 0xA3:
            return FullWidthForm(trail);
        case 0xA6:
            return GreekLetter(trail);
        default:
            return TableReading(lead, trail);
    }
}

std::string_view OneByteReading(unsigned char c) {
    if (c < 0x21 || c > 0x7E) return {};  // blank, controls, DEL, lone high bytes
    // The twelve ASCII characters that never go into a code.
    constexpr std::string_view kDropped = "',/;=\\_`{|}~";
    return kDropped.find(static_cast<char>(c)) == std::string_view::npos ? AsciiChar(c)
                                                                         : std::string_view{};
}

// Calls sink(reading) for every unit of the GBK text, empty readings included.
template <typename Sink>
void ForEachReading(const QByteArray& gbk, Sink sink) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(gbk.constData());
    const qsizetype size = gbk.size();
    for (qsizetype i = 0; i < size;) {
        const unsigned char first = bytes[i];
        if (first > 0x80 && i + 1 < size) {
            sink(TwoByteReading(first, bytes[i + 1]));
            i += 2;
        } else {
            sink(OneByteReading(first));
            i += 1;
        }
    }
}

// One iconv descriptor per thread, opened on first use and reset before each conversion.
class GbkEncoder {
  public:
    GbkEncoder() : cd_(iconv_open("GBK", "UTF-8")) {
        if (!ok()) qWarning("pinyin: iconv cannot convert UTF-8 to GBK; only ASCII is read");
    }
    ~GbkEncoder() {
        if (ok()) iconv_close(cd_);
    }
    GbkEncoder(const GbkEncoder&) = delete;
    GbkEncoder& operator=(const GbkEncoder&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return cd_; }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
qsizetype Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

QByteArray AsciiOnly(const QByteArray& utf8) {
    QByteArray out;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x80) out.append(c);
    }
    return out;
}

}  // namespace

namespace pinyin {

QByteArray ToGbk(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty()) return {};
    thread_local GbkEncoder encoder;
    if (!encoder.ok()) return AsciiOnly(utf8);
    iconv_t cd = encoder.handle();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    // A GBK character is never longer than its UTF-8 form, so this buffer always suffices.
    QByteArray out(utf8.size(), Qt::Uninitialized);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ) {
            // A character GBK cannot hold: leave it out and go on with the next one.
            const auto skip = std::min<size_t>(
                inLeft, static_cast<size_t>(Utf8Length(static_cast<unsigned char>(*in))));
            in += skip;
            inLeft -= skip;
        } else if (errno == E2BIG) {
            const qsizetype done = outPtr - out.data();
            out.resize(out.size() * 2 + 16);
            outPtr = out.data() + done;
            outLeft = static_cast<size_t>(out.size() - done);
        } else {
            break;  // EINVAL: an incomplete sequence at the end gives nothing
        }
    }
    out.truncate(outPtr - out.data());
    return out;
}

QString PyHeadOfGbk(const QByteArray& gbk) {
    std::string head;
    head.reserve(static_cast<size_t>(gbk.size()));
    ForEachReading(gbk, [&head](std::string_view reading) {
        if (!reading.empty()) head += reading.front();
    });
    return QString::fromLatin1(head.data(), static_cast<qsizetype>(head.size()));
}

QString HzSpellOfGbk(const QByteArray& gbk) {
    std::string spell;
    spell.reserve(static_cast<size_t>(gbk.size()) * 3);
    ForEachReading(gbk, [&spell](std::string_view reading) {
        if (reading.empty()) return;
        if (!spell.empty()) spell += ' ';
        spell += reading;
    });
    return QString::fromLatin1(spell.data(), static_cast<qsizetype>(spell.size()));
}

}  // namespace pinyin

QString PinyinCode(const QString& text) {
    return pinyin::PyHeadOfGbk(pinyin::ToGbk(text));
}

QString HzSpell(const QString& text) {
    return pinyin::HzSpellOfGbk(pinyin::ToGbk(text));
}

void THzSpell::SetHzText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    spell_.reset();
    head_.reset();
}

QString THzSpell::HzSpell() const {
    if (!spell_) spell_ = data::HzSpell(text_);
    return *spell_;
}

QString THzSpell::PyHead() const {
    if (!head_) head_ = data::PinyinCode(text_);
    return *head_;
}

}  // namespace data
