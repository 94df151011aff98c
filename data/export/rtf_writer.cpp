// RTF export: one table with a bold title row, columns as wide as their longest text.
#include <algorithm>

#include "data/export/text_writers.h"

namespace data {
namespace {

// ASCII goes as it is (with RTF's three reserved characters escaped); everything else as
// \uN? with N the signed 16-bit code unit, surrogate pairs as two escapes. "?" is the
// fallback a reader without Unicode support shows; \uc1 below says it is one character.
QByteArray rtfEscaped(const QString& text) {
    QByteArray out;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\r') {
            // CR LF and lone LF both become one \line
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

constexpr int kTwipsPerChar = 120;  // a half-width character of the 10.5 pt body font
constexpr int kCellPadding = 108;   // \trgaph, twips each side of the cell text
// A4 in twips, with margins of 2 cm.
constexpr int kA4Short = 11906;
constexpr int kA4Long = 16838;
constexpr int kMargin = 1134;

}  // namespace

QByteArray writeRtf(const ExportTable& table) {
    std::vector<int> widths(table.columnCount());
    int natural = 0;
    for (int c = 0; c < table.columnCount(); ++c) {
        widths[c] = std::clamp(table.widestText(c), 4, 60) * kTwipsPerChar + 2 * kCellPadding;
        natural += widths[c];
    }
    // The table fits the page: an A4 sheet upright, or sideways when the table is wider than
    // an upright sheet; columns wider than that share the sideways width and wrap their text.
    const bool sideways = natural > kA4Short - 2 * kMargin;
    const int room = (sideways ? kA4Long : kA4Short) - 2 * kMargin;
    if (natural > room)
        for (int& w : widths)
            w = std::max(2 * kCellPadding + kTwipsPerChar, int(qint64(w) * room / natural));
    QByteArray rowDefinition = "\\trowd\\trgaph" + QByteArray::number(kCellPadding) + "\\trleft0";
    int right = 0;
    for (int c = 0; c < table.columnCount(); ++c) {
        right += widths[c];
        rowDefinition +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
            "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx" +
            QByteArray::number(right);
    }
    rowDefinition += "\r\n";

    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\r\n"
        "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n";
    out += "\\paperw" + QByteArray::number(sideways ? kA4Long : kA4Short) + "\\paperh" +
           QByteArray::number(sideways ? kA4Short : kA4Long) + (sideways ? "\\landscape" : "") +
           "\\margl" + QByteArray::number(kMargin) + "\\margr" + QByteArray::number(kMargin) +
           "\\margt" + QByteArray::number(kMargin) + "\\margb" + QByteArray::number(kMargin) +
           "\r\n";
    out += "\\viewkind4\\pard\\plain\\f0\\fs21\r\n";
    out += rowDefinition;
    for (const ExportColumn& column : table.columns)
        out += "\\pard\\intbl\\qc{\\b " + rtfEscaped(column.title) + "}\\cell\r\n";
    out += "\\row\r\n";
    for (int r = 0; r < table.rowCount(); ++r) {
        out += rowDefinition;
        for (int c = 0; c < table.columnCount(); ++c) {
            out += table.columns[c].numeric ? "\\pard\\intbl\\qr " : "\\pard\\intbl\\ql ";
            out += rtfEscaped(table.cell(r, c).text) + "\\cell\r\n";
        }
        out += "\\row\r\n";
    }
    out += "\\pard\\par\r\n}\r\n";
    return out;
}

}  // namespace data
