// Report: loading and saving a template, its variables and rows, and drawing it on paper or PDF.
#include "reports/engine/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTime>
#include <algorithm>

#include "data/sql_text.h"
#include "reports/engine/report_painter.h"

namespace reports {

namespace {

// Variable names match after trimming and case folding, so " Date " and "date" name the same
// variable.
QString variableKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// Named papers turned sideways are the paper in landscape; a custom paper (a roll, say) is
// always upright with the measures given, whichever is longer. A printer gets the template's
// margins, so that its page set-up shows them; a PDF writer paints inside its margins and
// gets none.
QPageLayout pageLayoutFor(const PageSpec& def, QSizeF mm, bool withMargins) {
    // A named paper whose width exceeds its height, such as 297 by 210 for a sideways A4, is given
    // to Qt as the upright 210 by 297 paper with Landscape orientation; a custom paper is always
    // passed upright with its measures as given.
    const bool sideways = def.size != u"Custom" && mm.width() > mm.height();
    const QPageSize size(sideways ? mm.transposed() : mm, QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    const QMarginsF margins =
        withMargins ? QMarginsF(def.marginLeft, def.marginTop, def.marginRight, def.marginBottom)
                    : QMarginsF(0, 0, 0, 0);
    QPageLayout layout(size, sideways ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // Margins a paper cannot take (a narrow roll) are left at zero rather than refused.
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    // When the paper cannot hold the margins, for example a narrow roll with wide margins,
    // setMargins fails and the layout keeps zero margins.
    if (!layout.setMargins(margins)) layout.setMargins(QMarginsF(0, 0, 0, 0));
    return layout;
}

}  // namespace

QString missingTemplateMessage(const QString& path) {
    return QStringLiteral("找不到报表模板文件：%1\n请检查 rm 文件夹中是否有这个文件。")
        .arg(QDir::toNativeSeparators(path));
}

// Clears the template, state and error before reading, so a failed load leaves an empty template,
// loaded_ false and an error text that later calls report.
bool Report::load(const QString& path) {
    path_ = path;
    loaded_ = false;
    template_ = ReportTemplate();
    error_.clear();
    QFile file(path);
    if (!file.exists()) {
        error_ = missingTemplateMessage(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("报表模板文件“%1”无法打开：%2").arg(path, file.errorString());
        return false;
    }
    QString why;
    std::optional<ReportTemplate> t = ReportTemplate::fromJson(file.readAll(), &why);
    if (!t) {
        error_ = QStringLiteral("报表模板文件“%1”无法读取：%2").arg(path, why);
        return false;
    }
    template_ = std::move(*t);
    loaded_ = true;
    return true;
}

bool Report::save(const QString& path) {
    // An empty path saves over the file the template was loaded from or last saved to.
    const QString target = path.isEmpty() ? path_ : path;
    if (target.isEmpty()) {
        error_ = QStringLiteral("没有指定报表模板的文件名");
        return false;
    }
    QSaveFile file(target);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing template file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(template_.toJson()) < 0 || !file.commit()) {
        error_ = QStringLiteral("报表模板文件“%1”无法保存：%2").arg(target, file.errorString());
        return false;
    }
    path_ = target;
    error_.clear();
    return true;
}

void Report::setTemplate(ReportTemplate t, const QString& path) {
    template_ = std::move(t);
    if (!path.isEmpty()) path_ = path;
    loaded_ = true;
    error_.clear();
}

ReportObject* Report::findObject(const QString& name) {
    return template_.findObject(name);
}

void Report::setVariable(const QString& name, const QString& value) {
    variables_.insert(variableKey(name), value);
}

QString Report::variable(const QString& name) const {
    return lookup(name).value_or(QString());
}

std::optional<QString> Report::lookup(const QString& name) const {
    const QString key = variableKey(name);
    if (auto it = variables_.constFind(key); it != variables_.constEnd()) return *it;
    for (const VariableSpec& v : template_.variables)
        if (variableKey(v.name) == key) return v.value;
    // Values set by the program come first, then the template's own defaults, then the built-in
    // names; a template variable named Date therefore overrides today's date.
    if (key == u"reporttitle") return this->name();
    if (key == u"date") return data::TodayCN();
    if (key == u"time") return QTime::currentTime().toString(QStringLiteral("hh:mm"));
    return std::nullopt;
}

void Report::setData(data::ResultSet rows) {
    // The old pages are dropped before the rows change because they read the rows they were laid
    // out from.
    setPages({});  // the pages read the rows they were laid out from
    rows_ = std::move(rows);
    hasData_ = true;
}

void Report::hideColumn(const QString& field) {
    auto& cols = template_.columns;
    // Every column bound to the field is removed, compared without regard to case; a field no
    // column uses changes nothing.
    cols.erase(std::remove_if(cols.begin(), cols.end(),
                              [&](const ReportColumn& c) {
                                  return c.field.compare(field, Qt::CaseInsensitive) == 0;
                              }),
               cols.end());
}

bool Report::requireTemplate() {
    if (loaded_) return true;
    // An error from a failed load is kept; only when none is recorded does it say that no template
    // was loaded or that the template file is missing.
    if (error_.isEmpty())
        error_ =
            path_.isEmpty() ? QStringLiteral("没有载入报表模板") : missingTemplateMessage(path_);
    return false;
}

PagedReport Report::layOut(const ReportTemplate& t, QSizeF pageSize) const {
    // The pages look up variables through this report, so values set later still reach the text
    // they lay out.
    return PagedReport(
        t, data(), [this](const QString& n) { return lookup(n); }, pageSize);
}

void Report::setPages(PagedReport pages) {
    pages_ = std::move(pages);
    // The cached full layout belongs to the old pages and is rebuilt on the next call to
    // prepared().
    drawn_.reset();
}

const LaidOutReport& Report::prepared() const {
    // The full layout is built once, on first use after the pages change, and reused after that.
    if (!drawn_) drawn_ = pages_.all();
    return *drawn_;
}

bool Report::prepare() {
    if (!requireTemplate()) return false;
    // An empty page size lays the template out on its own paper.
    setPages(layOut(template_, {}));
    return true;
}

const PagedReport& Report::paginate(QPagedPaintDevice& device) {
    // A roll keeps the template's width and grows to its content; sheets take the paper,
    // orientation and margins the printer has (the user may have changed them in the page
    // set-up), and the report is laid out again across that page.
    const QPageLayout layout = device.pageLayout();
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    auto* printer = dynamic_cast<QPrinter*>(&device);
    // A full-page printer measures positions from the paper's edge, so the layout itself must
    // place the margins.
    if (printer) printer->setFullPage(true);
    if (printer && !template_.page.isRoll()) {
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        // On a printer using sheets, the template is fitted to the paper and margins the printer
        // reports and laid out across that paper.
        setPages(layOut(fittedToPage(template_, paper, m.left(), m.top(), m.right(), m.bottom()),
                        paper));
    } else {
        // A roll, whether on a printer or a PDF writer, is laid out with no page size so its
        // length follows the content; a PDF writer with sheets uses the paper and the template's
        // own margins.
        setPages(layOut(template_, template_.page.isRoll() ? QSizeF() : paper));
    }
    return pages_;
}

bool Report::paint(QPagedPaintDevice& device) {
    if (!requireTemplate()) return false;
    paginate(device);
    QPainter painter;
    if (!painter.begin(&device)) {
        error_ = QStringLiteral("无法开始打印：打印机或文件不可用");
        return false;
    }
    // Millimetres are turned into device pixels, for example a 1200 dpi PDF writer gives 1200 /
    // 25.4, about 47.2 pixels per millimetre.
    const double pxPerMmX = device.logicalDpiX() / 25.4;
    const double pxPerMmY = device.logicalDpiY() / 25.4;
    for (int i = 0; i < pages_.pageCount(); ++i) {
        // A new page is started between pages only, so the first page uses the page the painter
        // began on.
        if (i > 0) device.newPage();
        paintPage(painter, pages_.page(i), pxPerMmX, pxPerMmY);
    }
    painter.end();
    error_.clear();
    return true;
}

QSizeF Report::paperSize() const {
    // Only a roll's length depends on what is printed on it.
    if (template_.page.isRoll()) return layOut(template_, {}).pageSize();
    return {template_.page.width, template_.page.height};
}

void Report::applyPageSetup(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(template_.page, paperSize(), true));
    printer.setDocName(name());
}

bool Report::print(QPrinter& printer) {
    if (!requireTemplate()) return false;
    applyPageSetup(printer);
    return paint(printer);
}

bool Report::printDirect(const QString& printerName) {
    if (!requireTemplate()) return false;
    // An empty name means the system default printer; when none is set either, printing is refused
    // with an error.
    const QString name = printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName;
    if (name.isEmpty()) {
        error_ = QStringLiteral("没有可用的打印机：请先在系统中安装打印机，或在模板中指定打印机。");
        return false;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        error_ = QStringLiteral("找不到打印机“%1”，请检查打印机是否正常工作。").arg(name);
        return false;
    }
    // The high-resolution mode draws at the printer's own resolution and not at screen resolution.
    QPrinter printer(info, QPrinter::HighResolution);
    return print(printer);
}

bool Report::exportPdf(const QString& path) {
    if (!requireTemplate()) return false;
    // Opening the target first turns an unwritable path into an error with the file system's
    // reason before any painting; opening for writing empties an existing file.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        error_ = QStringLiteral("无法写入文件“%1”：%2").arg(path, probe.errorString());
        return false;
    }
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setTitle(name());
    writer.setCreator(QStringLiteral("Inkstone"));
    // The writer gets zero margins because paginate lays the template out with its own margins for
    // a non-printer device.
    writer.setPageLayout(pageLayoutFor(template_.page, paperSize(), false));
    return paint(writer);
}

}  // namespace reports
