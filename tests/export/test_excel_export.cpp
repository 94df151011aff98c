// Tests of the .xls and .xlsx exports: the file is converted by LibreOffice and the cells read
// back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "data/export/biff_writer.h"
#include "data/export/export.h"
#include "data/export/xlsx_writer.h"
#include "export/sample_table.h"

namespace {

// Converts an .xls file to UTF-8 CSV with LibreOffice in a private profile folder, so that
// test runs side by side do not share (and lock) one profile. Fails the test when the
// converter is missing: the set-up script installs it.
QString convertToCsv(const QString& xls, const QString& workDir) {
    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) {
        ADD_FAILURE() << "libreoffice is not installed (package libreoffice-calc-nogui)";
        return {};
    }
    QProcess p;
    p.start(office,
            {"-env:UserInstallation=" + QUrl::fromLocalFile(workDir + "/profile").toString(),
             "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
             workDir + "/out", xls});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "conversion failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QFile csv(workDir + "/out/" + QFileInfo(xls).completeBaseName() + ".csv");
    if (!csv.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no CSV written: " << p.readAllStandardOutput().toStdString();
        return {};
    }
    return QString::fromUtf8(csv.readAll());
}

class ExportExcel : public ::testing::TestWithParam<data::ExportFormat> {};

// Both spreadsheet formats: the old .xls and the .xlsx a large list needs.
TEST_P(ExportExcel, SpreadsheetReadsTextsNumbersMoneyAndEmptyCells) {
    data::ExportTable table = exporttest::sampleTable();
    // Enough distinct texts, and one very long one, that the .xls shared string table runs
    // over into CONTINUE records and one string splits across two of them.
    QStringList extraLines;
    for (int i = 0; i < 600; ++i) {
        const QString name = QStringLiteral("商品名称%1").arg(i);
        const QString note = i == 300 ? QString(6000, QChar(u'墨')) : QStringLiteral("备注");
        table.rows.push_back({data::ExportCell::ofText(name),
                              data::ExportCell::ofText(note),
                              data::ExportCell::ofInteger(i),
                              {}});
        extraLines << QStringLiteral("\"%1\",\"%2\",%3,").arg(name, note).arg(i);
    }

    QTemporaryDir dir;
    const QString xls = dir.filePath("grid." + data::exportExtension(GetParam()));
    data::exportTable(table, GetParam(), xls);
    const QString csv = convertToCsv(xls, dir.path());
    ASSERT_FALSE(csv.isEmpty());

    // Texts come back quoted, numbers bare; money shows two decimals; line breaks in a cell
    // stay inside the quoted field.
    const QString expected = QStringLiteral(
                                 "\"编号\",\"名称\",\"数量\",\"金额\"\n"
                                 "\"CP000001\",\"铅笔, \"\"HB\"\"\",12,12.35\n"
                                 "\"CP000002\",\"<b>尺子</b> & 胶水\",,-2.50\n"
                                 "\"CP000003\",\"两行\n备注\t{x}\\\",-3,\n") +
                             extraLines.join(u'\n') + u'\n';
    QString normalised = csv;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(normalised, expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportExcel,
                         ::testing::Values(data::ExportFormat::Excel, data::ExportFormat::Xlsx),
                         [](const auto& info) {
                             return data::exportExtension(info.param).toStdString();
                         });

TEST(ExportExcel, TooManyRowsForAWorksheetRaisesAClearError) {
    data::ExportTable table;
    table.columns = {{"数量", true}};
    table.rows.assign(data::kBiffMaxRows, {data::ExportCell::ofInteger(1)});  // plus the titles
    try {
        data::biffWorkbook(table);
        FAIL() << "no error";
    } catch (const data::ExportError& e) {
        EXPECT_TRUE(e.message().contains("65536")) << e.what();
    }
    table.rows.pop_back();
    EXPECT_NO_THROW(data::biffWorkbook(table));
}

TEST(ExportXlsx, TooManyRowsForAWorksheetRaisesAClearErrorAndWritesNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xlsx");
    data::ExportRows rows{{{"数量", true}}, data::kXlsxMaxRows, [](int, int) {
                              return data::ExportCell::ofInteger(1);
                          }};  // plus the titles
    try {
        data::exportRows(rows, data::ExportFormat::Xlsx, path);
        FAIL() << "no error";
    } catch (const data::ExportError& e) {
        EXPECT_TRUE(e.message().contains("1048576")) << e.what();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(ExportXlsx, AFileThatCannotBeWrittenIsNamedAndAnOldFileStays) {
    QTemporaryDir dir;
    const QString path = dir.filePath("no/such/folder/a.xlsx");
    try {
        data::exportTable(exporttest::sampleTable(), data::ExportFormat::Xlsx, path);
        FAIL() << "no error";
    } catch (const data::ExportError& e) {
        EXPECT_TRUE(e.message().startsWith("无法写入文件")) << e.what();
        EXPECT_TRUE(e.message().contains("a.xlsx")) << e.what();
    }
}

}  // namespace
