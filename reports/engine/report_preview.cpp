// The print preview of a report: pages as they will print, with print, page set-up and close.
#include "reports/engine/report_preview.h"

#include <QAction>
#include <QPrinter>
#include <QToolBar>

#include "reports/engine/report.h"

namespace reports {

std::unique_ptr<QPrintPreviewDialog> createPreview(Report& report, QPrinter& printer,
                                                   QWidget* parent) {
    report.applyPageSetup(printer);
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, parent);
    dialog->setWindowTitle(QStringLiteral("打印预览 - %1").arg(report.name()));
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&report](QPrinter* p) { report.paint(*p); });
    if (auto* bar = dialog->findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* close = bar->addAction(QStringLiteral("关闭"));
        close->setObjectName(QStringLiteral("closePreview"));
        QObject::connect(close, &QAction::triggered, dialog.get(), &QDialog::reject);
    }
    dialog->resize(900, 700);
    return dialog;
}

void showPreview(Report& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    auto dialog = createPreview(report, printer, parent);
    dialog->exec();
}

}  // namespace reports
