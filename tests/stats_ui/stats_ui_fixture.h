// Test support of the statistics screens: the hand-worked shop with the shipped templates.
#pragma once

#include <QProcess>
#include <QTableView>

#include "app_ui/modal_answers.h"
#include "reports/engine/report_faces.h"
#include "reports/engine/shipped_templates.h"
#include "reports/ui/stats_env.h"
#include "stats/stats_fixture.h"
#include "widgets/data_grid.h"

namespace statsuitest {

class StatsUiTest : public statstest::StatsTest {
  protected:
    void SetUp() override {
        StatsTest::SetUp();
        ASSERT_TRUE(reports::installTemplates(dir.path() + "/rm"));
    }

    reports::ui::StatsEnv env() { return {db, dir.path(), QStringLiteral("翰墨文具店")}; }

    // The text of a report written to PDF, as pdftotext reads it.
    QString printedText(reports::RReport& report, const QString& name) {
        const QString pdf = pathIn(name);
        EXPECT_TRUE(report.report().exportPdf(pdf)) << report.errorText().toStdString();
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }
};

// The texts of one column of the rows a grid shows, in their order.
inline QStringList shownColumn(const widgets::DataGrid* grid, const QString& field) {
    QStringList out;
    const data::ResultSet rows = grid->shownRows();
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
    return out;
}

// The texts a grid shows in one column (formats and red-without-sign applied), sorted.
inline QStringList shownCells(const widgets::DataGrid* grid, int column) {
    QStringList out;
    const QAbstractItemModel* m = grid->view()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
    out.sort();
    return out;
}

inline void selectRow(widgets::DataGrid* grid, const QString& field, const QString& value) {
    const int row = shownColumn(grid, field).indexOf(value);
    ASSERT_GE(row, 0) << value.toStdString();
    grid->setCurrentRow(row);
}

}  // namespace statsuitest
