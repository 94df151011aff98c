// The R and F faces of the report engine: preview, designer and direct printing.
#include "reports/engine/report_faces.h"

#include "reports/engine/report_designer.h"
#include "reports/engine/report_preview.h"
#include "widgets/messages.h"

namespace reports {

void ReportFace::showError() const {
    widgets::ShowError(parent_, report_.errorText());
}

void ReportFace::ShowReport() {
    // The preview paginates for the printer's paper itself; prepare() only names what is
    // missing.
    if (!report_.isLoaded()) {
        report_.prepare();
        showError();
        return;
    }
    showPreview(report_, parent_);
}

void ReportFace::DesignReport() {
    if (!report_.isLoaded()) {
        showError();
        return;
    }
    ReportDesigner designer(report_, parent_);
    designer.exec();
}

ReportObject* RReport::FindObject(const QString& name) {
    if (ReportObject* found = report_.findObject(name)) return found;
    scratch_ = ReportObject();
    scratch_.name = name;
    return &scratch_;
}

bool FReport::Print() {
    return report_.printDirect(report_.design().printer);
}

}  // namespace reports
