// ReportTemplate: band lookup, object lookup and the JSON reading and writing of templates.
#include "reports/engine/report_template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QSizeF>
#include <algorithm>
#include <array>

namespace reports {

namespace {

// Reads and writes report templates as JSON tagged with a format name and version, and finds bands
// and named objects within a template. toJson writes the page, base font, variables and bands,
// with the columns nested inside the detail band's entry; fromJson reads them back, filling
// missing keys with defaults and rejecting bad input. The rejected cases are unparsable text, a
// wrong tag, a newer version, a page with no printable width, an unknown band kind and a repeated
// one. fromJson adds each band through ensureBand, so bands end up in print order whatever their
// order in the file.
constexpr auto kFormatTag = "inkstone-report";
// fromJson refuses only larger versions; a smaller or missing version (read as 0) loads.
constexpr int kFormatVersion = 1;

// One row per band kind: key is the name written under "kind" in the file, title is what
// bandKindTitle returns.
struct KindName {
    BandKind kind;
    const char* key;
    const char* title;
};
// Rows must stay in BandKind's declaration order, because bandKindKey and bandKindTitle index this
// array by the enum's value.
constexpr std::array<KindName, 6> kBandKinds{{
    {BandKind::Title, "title", "标题"},
    {BandKind::PageHeader, "pageHeader", "页眉"},
    {BandKind::ColumnHeader, "columnHeader", "列标题"},
    {BandKind::Detail, "detail", "明细"},
    {BandKind::Summary, "summary", "汇总"},
    {BandKind::PageFooter, "pageFooter", "页脚"},
}};

// Print order is the enum's declaration order, Title (0) through PageFooter (5); ensureBand's
// sorting and the kBandKinds indexing both rest on it.
int printOrder(BandKind kind) {
    return int(kind);
}

QString alignKey(Align a) {
    switch (a) {
        case Align::Left:
            return QStringLiteral("left");
        case Align::Center:
            return QStringLiteral("center");
        case Align::Right:
            return QStringLiteral("right");
        case Align::Auto:
            break;
    }
    return QStringLiteral("auto");
}

// The fallback covers any key not listed, a missing one included; objects pass Left and columns
// pass Auto, matching their struct defaults.
Align alignFromKey(const QString& key, Align fallback) {
    if (key == u"left") return Align::Left;
    if (key == u"center") return Align::Center;
    if (key == u"right") return Align::Right;
    if (key == u"auto") return Align::Auto;
    return fallback;
}

QString totalKey(TotalKind k) {
    switch (k) {
        case TotalKind::Sum:
            return QStringLiteral("sum");
        case TotalKind::Count:
            return QStringLiteral("count");
        case TotalKind::Text:
            return QStringLiteral("text");
        case TotalKind::None:
            break;
    }
    return QStringLiteral("none");
}

// Unknown or missing keys read as None, so such a column prints no total instead of failing the
// load.
TotalKind totalFromKey(const QString& key) {
    if (key == u"sum") return TotalKind::Sum;
    if (key == u"count") return TotalKind::Count;
    if (key == u"text") return TotalKind::Text;
    return TotalKind::None;
}

// Leaves out what means "inherit" (empty family, size of 0 or less) and a false bold; fontFromJson
// reads the missing keys back as empty, 0 and false.
QJsonObject fontToJson(const FontSpec& f) {
    QJsonObject o;
    if (!f.family.isEmpty()) o[u"family"] = f.family;
    if (f.size > 0) o[u"size"] = f.size;
    if (f.bold) o[u"bold"] = true;
    return o;
}

FontSpec fontFromJson(const QJsonObject& o) {
    return {o[u"family"].toString(), o[u"size"].toDouble(0), o[u"bold"].toBool(false)};
}

// Text-only fields are written only for text objects, and lineWidth only for lines and framed
// texts.
QJsonObject objectToJson(const ReportObject& obj) {
    QJsonObject o;
    // Anything but Line is written as "text", and objectFromJson reads anything but "line" as
    // Text.
    o[u"type"] = obj.type == ReportObject::Type::Line ? "line" : "text";
    if (!obj.name.isEmpty()) o[u"name"] = obj.name;
    if (obj.type == ReportObject::Type::Text) {
        o[u"text"] = obj.text;
        if (!obj.note.isEmpty()) o[u"note"] = obj.note;
        o[u"align"] = alignKey(obj.align);
        if (obj.frame) o[u"frame"] = true;
        const QJsonObject font = fontToJson(obj.font);
        if (!font.isEmpty()) o[u"font"] = font;
    }
    o[u"x"] = obj.x;
    o[u"y"] = obj.y;
    o[u"width"] = obj.width;
    o[u"height"] = obj.height;
    // For an unframed text no lineWidth is written; objectFromJson then reads it as 0.25.
    if (obj.type == ReportObject::Type::Line || obj.frame) o[u"lineWidth"] = obj.lineWidth;
    return o;
}

// Every key is optional: a missing type gives Text, coordinates 0, align Left, lineWidth 0.25.
ReportObject objectFromJson(const QJsonObject& o) {
    ReportObject obj;
    obj.type =
        o[u"type"].toString() == u"line" ? ReportObject::Type::Line : ReportObject::Type::Text;
    obj.name = o[u"name"].toString();
    obj.text = o[u"text"].toString();
    obj.note = o[u"note"].toString();
    obj.align = alignFromKey(o[u"align"].toString(), Align::Left);
    obj.frame = o[u"frame"].toBool(false);
    obj.font = fontFromJson(o[u"font"].toObject());
    obj.x = o[u"x"].toDouble();
    obj.y = o[u"y"].toDouble();
    obj.width = o[u"width"].toDouble();
    obj.height = o[u"height"].toDouble();
    obj.lineWidth = o[u"lineWidth"].toDouble(0.25);
    return obj;
}

// align and total are always written, even at their defaults; an empty format, totalText or
// totalFormat and a false unsigned are left out.
QJsonObject columnToJson(const ReportColumn& c) {
    QJsonObject o;
    o[u"title"] = c.title;
    o[u"field"] = c.field;
    o[u"width"] = c.width;
    if (!c.format.isEmpty()) o[u"format"] = c.format;
    o[u"align"] = alignKey(c.align);
    if (c.showUnsigned) o[u"unsigned"] = true;
    o[u"total"] = totalKey(c.total);
    if (!c.totalText.isEmpty()) o[u"totalText"] = c.totalText;
    if (!c.totalFormat.isEmpty()) o[u"totalFormat"] = c.totalFormat;
    return o;
}

// A missing width reads as 20 mm, align as Auto and total as None.
ReportColumn columnFromJson(const QJsonObject& o) {
    ReportColumn c;
    c.title = o[u"title"].toString();
    c.field = o[u"field"].toString();
    c.width = o[u"width"].toDouble(20);
    c.format = o[u"format"].toString();
    c.align = alignFromKey(o[u"align"].toString(), Align::Auto);
    c.showUnsigned = o[u"unsigned"].toBool(false);
    c.total = totalFromKey(o[u"total"].toString());
    c.totalText = o[u"totalText"].toString();
    c.totalFormat = o[u"totalFormat"].toString();
    return c;
}

}  // namespace

// Names other than the four listed return before touching the measures, so "Custom" keeps the
// file's width and height. Landscape swaps them: A4 landscape gives width 297, height 210.
void PageSpec::applyNamedSize() {
    // A4 is the starting value so that the name "A4" passes the chain and reaches the size lookup;
    // only names outside the list return early.
    QPageSize::PageSizeId id = QPageSize::A4;
    if (size == u"A5")
        id = QPageSize::A5;
    else if (size == u"B5")
        id = QPageSize::B5;
    else if (size == u"Letter")
        id = QPageSize::Letter;
    else if (size != u"A4")
        return;  // custom sizes keep their measures
    const QSizeF mm = QPageSize::size(id, QPageSize::Millimeter);
    width = landscape ? mm.height() : mm.width();
    height = landscape ? mm.width() : mm.height();
}

// Bands hold at most one of each kind (ensureBand adds only when missing, fromJson rejects
// repeats), so the first match is the only one.
Band* ReportTemplate::band(BandKind kind) {
    for (Band& b : bands)
        if (b.kind == kind) return &b;
    return nullptr;
}

const Band* ReportTemplate::band(BandKind kind) const {
    return const_cast<ReportTemplate*>(this)->band(kind);
}

// Inserts before the first band that prints later, keeping the vector sorted. Example: with
// [Title, Detail], adding PageHeader (1) stops at Detail (3), giving [Title, PageHeader, Detail];
// PageFooter finds none later and is appended. The insert may reallocate, so Band pointers or
// references taken earlier must not be used after it.
Band& ReportTemplate::ensureBand(BandKind kind) {
    if (Band* b = band(kind)) return *b;
    auto at = std::find_if(bands.begin(), bands.end(),
                           [&](const Band& b) { return printOrder(b.kind) > printOrder(kind); });
    Band fresh;
    fresh.kind = kind;
    // Detail starts at 6 mm, its least row height; other bands start at 8 mm. fromJson replaces
    // these when the file gives a height.
    fresh.height = kind == BandKind::Detail ? 6 : 8;
    return *bands.insert(at, fresh);
}

// Searches bands in print order and the first case-insensitive match wins; an empty name returns
// null at once, so unnamed objects are never found.
ReportObject* ReportTemplate::findObject(const QString& name) {
    if (name.isEmpty()) return nullptr;
    for (Band& b : bands)
        for (ReportObject& o : b.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0) return &o;
    return nullptr;
}

const ReportObject* ReportTemplate::findObject(const QString& name) const {
    return const_cast<ReportTemplate*>(this)->findObject(name);
}

// Names come in band order, then object order within a band, with their case kept; unnamed objects
// are skipped.
QStringList ReportTemplate::objectNames() const {
    QStringList names;
    for (const Band& b : bands)
        for (const ReportObject& o : b.objects)
            if (!o.name.isEmpty()) names << o.name;
    return names;
}

bool ReportTemplate::hasTotals() const {
    return std::any_of(columns.begin(), columns.end(),
                       [](const ReportColumn& c) { return c.total != TotalKind::None; });
}

// Empty dataset and printer are left out; fromJson reads missing ones back as empty.
QByteArray ReportTemplate::toJson() const {
    QJsonObject root;
    root[u"format"] = QString::fromLatin1(kFormatTag);
    root[u"version"] = kFormatVersion;
    root[u"name"] = name;
    if (!dataset.isEmpty()) root[u"dataset"] = dataset;
    if (!printer.isEmpty()) root[u"printer"] = printer;

    QJsonObject pageObj;
    pageObj[u"size"] = page.size;
    pageObj[u"orientation"] = page.landscape ? "landscape" : "portrait";
    pageObj[u"width"] = page.width;
    pageObj[u"height"] = page.height;
    QJsonObject margins;
    margins[u"left"] = page.marginLeft;
    margins[u"top"] = page.marginTop;
    margins[u"right"] = page.marginRight;
    margins[u"bottom"] = page.marginBottom;
    pageObj[u"margins"] = margins;
    root[u"page"] = pageObj;
    root[u"font"] = fontToJson(font);

    QJsonArray vars;
    for (const VariableSpec& v : variables)
        vars.append(
            QJsonObject{{QStringLiteral("name"), v.name}, {QStringLiteral("value"), v.value}});
    if (!vars.isEmpty()) root[u"variables"] = vars;

    QJsonArray bandArray;
    for (const Band& b : bands) {
        QJsonObject bo;
        bo[u"kind"] = bandKindKey(b.kind);
        bo[u"height"] = b.height;
        if (b.gridLines) bo[u"gridLines"] = true;
        // Columns are written only inside the detail band's entry, and fromJson reads them only
        // from there.
        if (b.kind == BandKind::Detail) {
            QJsonArray cols;
            for (const ReportColumn& c : columns) cols.append(columnToJson(c));
            bo[u"columns"] = cols;
        }
        QJsonArray objs;
        for (const ReportObject& o : b.objects) objs.append(objectToJson(o));
        if (!objs.isEmpty()) bo[u"objects"] = objs;
        bandArray.append(bo);
    }
    root[u"bands"] = bandArray;
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The fail lambda sets error only when one is given, and always returns nullopt.
std::optional<ReportTemplate> ReportTemplate::fromJson(const QByteArray& json, QString* error) {
    auto fail = [&](const QString& why) -> std::optional<ReportTemplate> {
        if (error) *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull())
        return fail(QStringLiteral("不是有效的 JSON 文本（第 %1 个字符处：%2）")
                        .arg(parseError.offset)
                        .arg(parseError.errorString()));
    // A document that parses but holds an array gives an empty object here, which then fails the
    // format check.
    const QJsonObject root = doc.object();
    if (root[u"format"].toString() != QLatin1String(kFormatTag))
        return fail(QStringLiteral("不是 Inkstone 报表模板"));
    if (root[u"version"].toInt() > kFormatVersion)
        return fail(QStringLiteral("模板版本 %1 比本程序新").arg(root[u"version"].toInt()));

    ReportTemplate t;
    t.name = root[u"name"].toString();
    t.dataset = root[u"dataset"].toString();
    t.printer = root[u"printer"].toString();

    const QJsonObject pageObj = root[u"page"].toObject();
    // A page object without keys gives A4 portrait, 210 by 297 mm.
    t.page.size = pageObj[u"size"].toString(QStringLiteral("A4"));
    t.page.landscape = pageObj[u"orientation"].toString() == u"landscape";
    t.page.width = pageObj[u"width"].toDouble(210);
    t.page.height = pageObj[u"height"].toDouble(297);
    // Runs after width and height are read, so a named size overrides the file's measures: "A5"
    // with a width of 300 still gets A5's width.
    t.page.applyNamedSize();
    const QJsonObject margins = pageObj[u"margins"].toObject();
    t.page.marginLeft = margins[u"left"].toDouble(15);
    t.page.marginTop = margins[u"top"].toDouble(12);
    t.page.marginRight = margins[u"right"].toDouble(15);
    t.page.marginBottom = margins[u"bottom"].toDouble(12);
    // Rejects, for example, a width of 20 with 15 mm margins on each side (printable -10). Height
    // is not checked, since 0 or less marks a roll.
    if (t.page.width <= 0 || t.page.printableWidth() <= 0)
        return fail(QStringLiteral("页面宽度或页边距不正确"));

    // A "font" object replaces the default base font whole, so one without a family leaves the
    // family empty; only the size gets a fallback, 9.
    if (root.contains(u"font")) t.font = fontFromJson(root[u"font"].toObject());
    if (t.font.size <= 0) t.font.size = 9;

    for (const QJsonValue& v : root[u"variables"].toArray()) {
        const QJsonObject vo = v.toObject();
        t.variables.push_back({vo[u"name"].toString(), vo[u"value"].toString()});
    }

    for (const QJsonValue& v : root[u"bands"].toArray()) {
        const QJsonObject bo = v.toObject();
        const QString key = bo[u"kind"].toString();
        auto kind = std::find_if(kBandKinds.begin(), kBandKinds.end(),
                                 [&](const KindName& k) { return key == QLatin1String(k.key); });
        if (kind == kBandKinds.end()) return fail(QStringLiteral("未知的栏目类型“%1”").arg(key));
        // Checked before ensureBand, which would otherwise return the existing band and merge the
        // second entry into it.
        if (t.band(kind->kind)) return fail(QStringLiteral("栏目“%1”出现了两次").arg(key));
        Band& b = t.ensureBand(kind->kind);
        // Without a height key the band keeps ensureBand's starting height; negative heights are
        // clamped to 0.
        b.height = std::max(0.0, bo[u"height"].toDouble(b.height));
        b.gridLines = bo[u"gridLines"].toBool(false);
        for (const QJsonValue& ov : bo[u"objects"].toArray())
            b.objects.push_back(objectFromJson(ov.toObject()));
        if (b.kind == BandKind::Detail)
            for (const QJsonValue& cv : bo[u"columns"].toArray())
                t.columns.push_back(columnFromJson(cv.toObject()));
    }
    return t;
}

// kind must be one of the six enumerators, since it indexes kBandKinds directly.
QString bandKindKey(BandKind kind) {
    return QLatin1String(kBandKinds[printOrder(kind)].key);
}

QString bandKindTitle(BandKind kind) {
    return QString::fromUtf8(kBandKinds[printOrder(kind)].title);
}

QString totalKindTitle(TotalKind kind) {
    switch (kind) {
        case TotalKind::Sum:
            return QStringLiteral("求和");
        case TotalKind::Count:
            return QStringLiteral("计数");
        case TotalKind::Text:
            return QStringLiteral("文字");
        case TotalKind::None:
            break;
    }
    return QStringLiteral("无");
}

}  // namespace reports
