// The two ways screens drive the one report engine: the R face (text objects by name) and the
// F face (variables by name, direct printing). Both are thin layers over Report.
#pragma once

#include <QPointer>
#include <QWidget>

#include "reports/engine/report.h"

class QPrinter;

namespace reports {

// Shared by both faces: the report, the window that owns it, and showing errors.
class ReportFace {
  public:
    explicit ReportFace(QWidget* parent = nullptr) : parent_(parent) {}

    // Reads "<shop>/rm/<name>"; false when the file is missing or unreadable. Callers may
    // ignore the result: showing or designing the report then says what is wrong.
    bool Load(const QString& path) { return report_.load(path); }
    // The rows the report prints (the screen's rows as filtered and sorted).
    void setData(data::ResultSet rows) { report_.setData(std::move(rows)); }

    // Prepares the report and shows the preview; a missing template shows its message.
    void ShowReport();
    // Opens the designer on the loaded template.
    void DesignReport();

    Report& report() { return report_; }
    QString errorText() const { return report_.errorText(); }

  protected:
    void showError() const;

    Report report_;
    QPointer<QWidget> parent_;
};

// Engine R: Load, the report's name, FindObject(name)->setText(...), ShowReport/DesignReport.
class RReport : public ReportFace {
  public:
    using ReportFace::ReportFace;

    void setName(const QString& name) { report_.setName(name); }
    // The text object of that name. Never null: a name the template lacks (or a template that
    // did not load) gives a scratch object, so that setting its text does nothing.
    ReportObject* FindObject(const QString& name);

  private:
    ReportObject scratch_;
};

// Engine F: Load, SetVariable(name, value), then ShowReport, DesignReport or PrepareReport +
// Print. Variable values are plain texts printed as they are.
class FReport : public ReportFace {
  public:
    using ReportFace::ReportFace;

    void SetVariable(const QString& name, const QString& value) {
        report_.setVariable(name, value);
    }
    // Lays the pages out; false when no template is loaded (errorText says why).
    bool PrepareReport() { return report_.prepare(); }
    // Prints at once, without dialog or preview, on the template's printer (or the system's
    // default printer). False with errorText when there is no template or no printer; the
    // caller decides how to show it.
    bool Print();
    // Prints on a printer the caller set up (a PDF file, say), also without a dialog.
    bool Print(QPrinter& printer) { return report_.print(printer); }
};

}  // namespace reports
