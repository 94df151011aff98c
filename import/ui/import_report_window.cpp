// The report window of an import.
#include "import/ui/import_report_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace importing::ui {

// Builds the whole window once from the report. The summary line counts tables, rows written, rows
// kept though irregular, and items skipped, and the report's full text sits below it, read-only.
// "切换到新数据库" is wired to accept and "关闭" to reject, so a caller tells the two apart by the result
// of exec().
ImportReportWindow::ImportReportWindow(const ImportReport& report, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("导入报告"));
    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(
        QStringLiteral("导入完成: %1 个表, 写入 %2 行; %3 行已导入但不合常规, %4 项未导入。")
            .arg(report.tables.size())
            .arg(report.rowsWritten())
            .arg(report.kept.size())
            .arg(report.skipped.size()),
        this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    layout->addWidget(summary);
    auto* text = new QPlainTextEdit(report.text(), this);
    text->setObjectName(QStringLiteral("report"));
    text->setReadOnly(true);
    // Without wrapping each report line stays on one row, so its columns keep their places; long
    // lines scroll sideways instead.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The table of counts lines up in a fixed-width font.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* use = new QPushButton(QStringLiteral("切换到新数据库"), this);
    use->setObjectName(QStringLiteral("switch"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("close"));
    for (QPushButton* b : {use, close}) {
        // With auto-default off, Enter does not press whichever button has the focus, so the
        // switch cannot happen by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(use, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(820, 600);
}

}  // namespace importing::ui
