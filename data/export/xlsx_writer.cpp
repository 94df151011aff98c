// The .xlsx writer over libxlsxwriter in its constant-memory mode.
#include "data/export/xlsx_writer.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace data {
namespace {

// Width of a text in the sheet's character units: CJK and other wide characters count two.
int textWidth(const QString& text) {
    int w = 0;
    for (QChar ch : text) w += ch.unicode() < 0x1100 ? 1 : 2;
    return w;
}

constexpr int kRowsForWidths = 1000;
constexpr int kCellMaxChars = 32767;  // what one cell of a worksheet holds

}  // namespace

void writeXlsx(const ExportRows& rows, const QString& path) {
    const int columns = int(rows.columns.size());
    if (rows.rowCount + 1 > kXlsxMaxRows || columns > kXlsxMaxColumns)
        throw ExportError(
            QStringLiteral("工作表最多只能有 %1 行、%2 列，要导出的表格有 %3 行、%4 列")
                .arg(kXlsxMaxRows)
                .arg(kXlsxMaxColumns)
                .arg(rows.rowCount + 1)
                .arg(columns));
    // Written beside the target under another name and renamed over it at the end, so that a
    // failed export leaves no half file and an existing file stays until the new one is whole.
    const QString part = path + QStringLiteral(".part");
    const QByteArray partName = QFile::encodeName(part);
    const QByteArray tmpdir = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(partName.constData(), &options);
    const auto fail = [&](const QString& why) {
        QFile::remove(part);
        throw ExportError(
            QStringLiteral("无法写入文件 %1: %2").arg(QDir::toNativeSeparators(path), why));
    };
    if (!book) fail(QStringLiteral("无法创建文件"));
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* money = workbook_add_format(book);
    format_set_num_format(money, "0.00");

    // Widths first: the sheet's column list goes before its rows.
    for (int c = 0; c < columns; ++c) {
        int widest = textWidth(rows.columns[size_t(c)].title);
        for (int r = 0; r < std::min(rows.rowCount, kRowsForWidths); ++r)
            widest = std::max(widest, textWidth(rows.cell(r, c).text));
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::min(widest, 80) + 2, nullptr);
    }
    lxw_error error = LXW_NO_ERROR;
    auto text = [&](int row, int column, const QString& value, lxw_format* format) {
        if (value.isEmpty() || error != LXW_NO_ERROR) return;
        // A cell holds at most 32,767 characters; a longer text (a pasted memo) is cut there
        // rather than failing the whole export.
        const QByteArray utf8 = value.left(kCellMaxChars).toUtf8();
        error = worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(),
                                       format);
    };
    for (int c = 0; c < columns; ++c) text(0, c, rows.columns[size_t(c)].title, bold);
    for (int r = 0; r < rows.rowCount && error == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < columns; ++c) {
            const ExportCell cell = rows.cell(r, c);
            const auto row = lxw_row_t(r + 1);
            const auto column = lxw_col_t(c);
            if (const auto* i = std::get_if<qint64>(&cell.number))
                error = worksheet_write_number(sheet, row, column, double(*i), nullptr);
            else if (const auto* m = std::get_if<Money>(&cell.number))
                error = worksheet_write_number(sheet, row, column, m->toDouble(), money);
            else if (const auto* d = std::get_if<double>(&cell.number))
                error = worksheet_write_number(sheet, row, column, *d, nullptr);
            else
                text(r + 1, c, cell.text, nullptr);
        }
    }
    const lxw_error closed = workbook_close(book);
    if (error == LXW_NO_ERROR) error = closed;
    if (error != LXW_NO_ERROR) fail(QString::fromUtf8(lxw_strerror(error)));
    if (std::rename(partName.constData(), QFile::encodeName(path).constData()) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace data
