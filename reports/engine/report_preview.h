// The print preview of a report: pages as they will print, with print, page set-up and close.
#pragma once

#include <QPrintPreviewDialog>
#include <memory>

class QPrinter;

namespace reports {

class Report;

// The preview dialog over a printer set up for the report; the caller keeps the printer alive
// while the dialog lives. Its tool bar has print, page set-up and a "关闭" button.
std::unique_ptr<QPrintPreviewDialog> createPreview(Report& report, QPrinter& printer,
                                                   QWidget* parent);
// Shows the preview modally.
void showPreview(Report& report, QWidget* parent);

}  // namespace reports
