// GBK conversion through glibc's iconv, one character at a time past any it cannot map.
#include "pos/gbk.h"

#include <iconv.h>

#include <cerrno>

#include "pos/till_error.h"

namespace pos {
namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
int utf8Length(unsigned char lead) {
    // Lead bytes from 0xF0 start four-byte sequences, from 0xE0 three, and from 0xC0 two. ASCII
    // and continuation bytes (0x80–0xBF) count as 1, so a stray byte is skipped alone.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

class GbkConverter {
  public:
    // iconv_open reports failure as (iconv_t)-1, not as null.
    GbkConverter() : cd_(iconv_open("GBK", "UTF-8")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw TillError(QStringLiteral("系统不支持 GBK 编码转换"));
    }
    ~GbkConverter() { iconv_close(cd_); }
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;

    QByteArray convert(const QString& text) {
        QByteArray in = text.toUtf8();
        QByteArray out;
        out.reserve(in.size() + 8);
        // Called with null arguments, iconv resets the descriptor's shift state, so nothing
        // carries over from the previous text.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = in.data();
        size_t left = size_t(in.size());
        // Output goes through a fixed buffer; E2BIG only means the buffer filled, and the loop
        // continues with a fresh one.
        char buffer[256];
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &left, &dst, &room);
            // Bytes converted before an error or a full buffer are appended first, so none are
            // lost.
            out.append(buffer, dst - buffer);
            if (rc == size_t(-1) && errno != E2BIG) {
                // EILSEQ or EINVAL: a character GBK does not have; print "?" in its place.
                out.append('?');
                const size_t skip =
                    std::min<size_t>(utf8Length(static_cast<unsigned char>(*src)), left);
                src += skip;
                left -= skip;
            }
        }
        return out;
    }

  private:
    iconv_t cd_;
};

GbkConverter& converter() {
    // One descriptor for the thread; the program prints from its one interface thread.
    thread_local GbkConverter c;
    return c;
}

}  // namespace

QByteArray ToGbk(const QString& text) {
    return converter().convert(text);
}

int GbkWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text) {
        // If every character is ASCII, the width is the length and no conversion is done.
        if (c.unicode() < 0x80) ++width;
    }
    if (width == text.size()) return width;
    // Otherwise the width is the byte count of the GBK form, where a "?" put in for a missing
    // character counts as 1.
    return int(ToGbk(text).size());
}

QString PadToWidth(const QString& text, int width, bool alignRight) {
    // "苹果" is 4 columns wide, so a width of 6 with alignRight false gives "苹果" plus two spaces.
    const int missing = width - GbkWidth(text);
    if (missing <= 0) return text;
    const QString spaces(missing, u' ');
    return alignRight ? spaces + text : text + spaces;
}

QString FormatColumns(const QString& format, const QStringList& args) {
    const auto bad = [&] {
        return TillError(
            QStringLiteral("行格式\"%1\"不正确: 只能使用 %s、%-Ns 或 %Ns").arg(format));
    };
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] != u'%') {
            out += format[i];
            continue;
        }
        // A lone "%" at the end of the format throws.
        if (++i >= format.size()) throw bad();
        if (format[i] == u'%') {
            out += u'%';
            continue;
        }
        const bool left = format[i] == u'-';
        if (left) ++i;
        int width = 0;
        // Digits stop being read once the width reaches 1000. In "%12345s" reading stops at the
        // "5", which then fails the "s" test and throws.
        while (i < format.size() && format[i].isDigit() && width < 1000)
            width = width * 10 + format[i++].digitValue();
        if (i >= format.size() || format[i] != u's' || next >= args.size()) throw bad();
        // "-" pads on the right, and no width pads nothing. Arguments beyond the last conversion
        // are ignored.
        out += PadToWidth(args[next++], width, !left);
    }
    return out;
}

}  // namespace pos
