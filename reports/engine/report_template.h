// ReportTemplate: the banded layout of one printed report, and its readable JSON file form.
//
// A template is a page (size, orientation, margins), a base font, declared variables and up to
// one band of each kind. Positions and sizes are millimetres; an object's position counts from
// the top-left corner of its band's printable width. Texts may name variables as "[name]".
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace reports {

// A font relative to the template's base font: an empty family or a size of 0 inherits it.
struct FontSpec {
    QString family;
    double size = 0;
    bool bold = false;

    bool operator==(const FontSpec&) const = default;
};

enum class Align { Auto, Left, Center, Right };

// A text or a line placed on a band. Text objects are what screens address by name.
struct ReportObject {
    enum class Type { Text, Line };

    Type type = Type::Text;
    QString name;  // "Memo16"; unique within a template
    QString text;  // may hold variables: "第 [Page] 页"
    QString note;  // for the designer: what the program puts here ("公司名称")
    double x = 0, y = 0, width = 0, height = 0;
    FontSpec font;
    Align align = Align::Left;
    bool frame = false;       // a box drawn around a text
    double lineWidth = 0.25;  // of a line or a frame, in millimetres

    void setText(const QString& value) { text = value; }

    bool operator==(const ReportObject&) const = default;
};

// What the summary band prints under a column.
enum class TotalKind { None, Sum, Count, Text };

// One column of the detail band: a data field shown under a title.
struct ReportColumn {
    QString title;
    QString field;  // column of the bound data, compared without regard to case
    double width = 20;
    QString format;  // display format such as "#,##0.00" or "￥#,##0.00"; empty shows the value
    Align align = Align::Auto;  // Auto: numbers right, texts left
    bool showUnsigned = false;  // negative numbers shown without their sign (returns)
    TotalKind total = TotalKind::None;
    QString totalText;    // printed when total is Text ("合计：")
    QString totalFormat;  // format of the total; empty takes the column's format

    bool operator==(const ReportColumn&) const = default;
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

// Title: once, at the top of the first page. Page header and footer: on every page. Column
// header: the column titles, on every page with detail rows. Detail: once per data row.
// Summary: once after the last row; the totals line sits at its top.
struct Band {
    BandKind kind = BandKind::Detail;
    double height = 0;       // detail: the least height of a row (a row grows for wrapped text)
    bool gridLines = false;  // column header, detail and totals drawn as a ruled table
    std::vector<ReportObject> objects;

    bool operator==(const Band&) const = default;
};

struct PageSpec {
    QString size = QStringLiteral("A4");  // "A4", "A5", "B5", "Letter" or "Custom"
    bool landscape = false;
    double width = 210, height = 297;  // of the page as printed; height 0 = a roll that grows
    double marginLeft = 15, marginTop = 12, marginRight = 15, marginBottom = 12;

    double printableWidth() const { return width - marginLeft - marginRight; }
    bool isRoll() const { return height <= 0; }
    // Sets width and height from the named size and the orientation (not for "Custom").
    void applyNamedSize();

    bool operator==(const PageSpec&) const = default;
};

// A variable the template expects, with the value it takes when the program sets none.
struct VariableSpec {
    QString name;
    QString value;

    bool operator==(const VariableSpec&) const = default;
};

struct ReportTemplate {
    QString name;     // default report title
    QString dataset;  // the name the program's data goes by ("MastData"); informational
    QString printer;  // printer for direct printing; empty = the system's default printer
    PageSpec page;
    FontSpec font{QStringLiteral("WenQuanYi Micro Hei"), 9, false};
    std::vector<VariableSpec> variables;
    std::vector<Band> bands;            // in print order; at most one of each kind
    std::vector<ReportColumn> columns;  // the detail band's columns, left to right

    Band* band(BandKind kind);
    const Band* band(BandKind kind) const;
    // Adds the band when missing (keeping the print order) and returns it.
    Band& ensureBand(BandKind kind);
    ReportObject* findObject(const QString& name);
    const ReportObject* findObject(const QString& name) const;
    QStringList objectNames() const;
    bool hasTotals() const;

    // JSON text of the template, and back. fromJson gives nothing and an error text when the
    // text is not a template.
    QByteArray toJson() const;
    static std::optional<ReportTemplate> fromJson(const QByteArray& json, QString* error);

    bool operator==(const ReportTemplate&) const = default;
};

// Names used in the file and shown by the designer.
QString bandKindKey(BandKind kind);
QString bandKindTitle(BandKind kind);
QString totalKindTitle(TotalKind kind);

}  // namespace reports
