// Tab-separated text, CSV and HTML export.
#include "data/export/text_writers.h"

#include <QStringList>

namespace data {
namespace {

// Put in front of the tab-text and CSV output only; writeHtml adds no mark and states UTF-8 in its
// meta tag instead.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

QStringList titlesOf(const ExportTable& table) {
    QStringList titles;
    for (const ExportColumn& c : table.columns) titles << c.title;
    return titles;
}

// Every column is read through cell(), so a short row still gives one text per column and each
// line has as many fields as the title line.
QStringList textsOf(const ExportTable& table, int row) {
    QStringList texts;
    for (int c = 0; c < table.columnCount(); ++c) texts << table.cell(row, c).text;
    return texts;
}

// Joins lines of fields, each field passed through `field`, with CR LF after every line.
template <typename FieldFn>
QByteArray delimited(const ExportTable& table, QChar separator, FieldFn field) {
    // Built as a QString and turned into UTF-8 once at the end.
    QString out;
    const auto addLine = [&](const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) {
            if (i > 0) out += separator;
            out += field(texts[i]);
        }
        out += QStringLiteral("\r\n");
    };
    // The title line is written even when the table has no rows, so an empty table still gives one
    // line.
    addLine(titlesOf(table));
    for (int r = 0; r < table.rowCount(); ++r) addLine(textsOf(table, r));
    return kUtf8Bom + out.toUtf8();
}

// A cell of several lines keeps its lines: each line break becomes <br>.
QString htmlEscaped(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    // CR LF is replaced before the lone characters so that it becomes one <br> rather than two:
    // "a\r\nb" gives "a<br>b".
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(u'\n', QStringLiteral("<br>"));
    escaped.replace(u'\r', QStringLiteral("<br>"));
    return escaped;
}

}  // namespace

QByteArray writeTabText(const ExportTable& table) {
    return delimited(table, u'\t', [](QString text) {
        // The same order as in htmlEscaped: "a\r\nb" becomes "a b", not "a  b" with two blanks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        for (QChar& ch : text)
            if (ch == u'\t' || ch == u'\r' || ch == u'\n') ch = u' ';
        return text;
    });
}

QByteArray writeCsv(const ExportTable& table) {
    return delimited(table, u',', [](const QString& text) {
        // A field holding none of the four characters goes out as it stands; otherwise its quotes
        // are doubled and it is wrapped in quotes, so `say "hi"` becomes `"say ""hi"""`.
        if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') &&
            !text.contains(u'\n'))
            return text;
        QString quoted = text;
        quoted.replace(u'"', QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    });
}

QByteArray writeHtml(const ExportTable& table) {
    QString out = QStringLiteral(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<title></title>\r\n</head>\r\n<body>\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<thead>\r\n<tr>");
    for (const ExportColumn& c : table.columns)
        out += QStringLiteral("<th>") + htmlEscaped(c.title) + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\r\n</thead>\r\n<tbody>\r\n");
    for (int r = 0; r < table.rowCount(); ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < table.columnCount(); ++c) {
            const ExportCell& cell = table.cell(r, c);
            // Alignment follows the column's numeric flag, not whether this cell holds a number.
            out += table.columns[c].numeric ? QStringLiteral("<td align=\"right\">")
                                            : QStringLiteral("<td>");
            // An empty cell keeps its border in old browsers only with some content.
            out += cell.text.isEmpty() ? QStringLiteral("&nbsp;") : htmlEscaped(cell.text);
            out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\r\n");
    }
    out += QStringLiteral("</tbody>\r\n</table>\r\n</body>\r\n</html>\r\n");
    // Plain UTF-8, without the byte-order mark that the delimited formats get.
    return out.toUtf8();
}

}  // namespace data
