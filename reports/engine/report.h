// Report: one loaded template with its title, variables and bound rows; prepares, prints and
// exports it. The two screen faces (r_report.h, f_report.h) are thin layers over this class.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "data/result_set.h"
#include "reports/engine/report_layout.h"
#include "reports/engine/report_template.h"

class QPagedPaintDevice;
class QPrinter;

namespace reports {

class Report {
  public:
    // Reads a template file. A missing or unreadable file gives false, leaves the report
    // empty and sets errorText(); the report can still be shown, which shows that message.
    bool load(const QString& path);
    // Writes the template to the given file (or the one it was loaded from).
    bool save(const QString& path = {});
    // Starts from a template built in memory (the designer, tests).
    void setTemplate(ReportTemplate t, const QString& path = {});

    bool isLoaded() const { return loaded_; }
    QString fileName() const { return path_; }
    // Why the last load, save, print or export failed; empty when it did not.
    QString errorText() const { return error_; }

    // The template as loaded (and as changed through findObject or the designer).
    const ReportTemplate& design() const { return template_; }
    ReportTemplate& design() { return template_; }

    // The report's title ("[ReportTitle]" in texts, the preview's caption); defaults to the
    // template's name.
    void setName(const QString& name) { name_ = name; }
    QString name() const { return name_.value_or(template_.name); }

    // The text object of that name (names compared without regard to case), or null.
    ReportObject* findObject(const QString& name);

    // Variables are plain values put into texts as they are; they are never evaluated.
    void setVariable(const QString& name, const QString& value);
    QString variable(const QString& name) const;
    // What "[name]" prints: a set variable, the template's value for it, then the built-in
    // names ReportTitle, Date (today, "2024年3月5日") and Time ("14:05").
    std::optional<QString> lookup(const QString& name) const;

    // The rows the detail band repeats over: the visible rows, in their current order.
    void setData(data::ResultSet rows);
    const data::ResultSet* data() const { return hasData_ ? &rows_ : nullptr; }
    // Leaves a column out of the printout (a column the user may not see, say).
    void hideColumn(const QString& field);

    // Paginates on the template's paper; false (with errorText) when no template is loaded.
    bool prepare();
    // The pages of the last prepare, paint or paginate; each is drawn when asked for.
    const PagedReport& pages() const { return pages_; }
    int pageCount() const { return pages_.pageCount(); }
    // Every page of the last layout drawn at once (tests and small reports).
    const LaidOutReport& prepared() const;

    // Paginates for the device's own paper as paint() prints on it (a printer's page set-up
    // may differ from the template's). A printer is switched to full-page drawing.
    const PagedReport& paginate(QPagedPaintDevice& device);
    // Draws every page onto a printer or PDF writer, one page held at a time.
    bool paint(QPagedPaintDevice& device);
    // Prints on the given printer without a dialog.
    bool print(QPrinter& printer);
    // Prints without a dialog on the named printer, or the system's default printer when the
    // name is empty; false with errorText when there is no such printer.
    bool printDirect(const QString& printerName);
    // Writes the report as a PDF file (fonts embedded).
    bool exportPdf(const QString& path);

    // The page set-up a printer should start from for this template.
    void applyPageSetup(QPrinter& printer) const;

  private:
    bool requireTemplate();
    PagedReport layOut(const ReportTemplate& t, QSizeF pageSize) const;
    void setPages(PagedReport pages);
    // The template's paper in millimetres; a roll as long as its content.
    QSizeF paperSize() const;

    ReportTemplate template_;
    QString path_;
    bool loaded_ = false;
    QString error_;
    std::optional<QString> name_;
    QHash<QString, QString> variables_;
    data::ResultSet rows_;
    bool hasData_ = false;
    PagedReport pages_;
    mutable std::optional<LaidOutReport> drawn_;
};

// The message shown for a template file that is not there.
QString missingTemplateMessage(const QString& path);

}  // namespace reports
