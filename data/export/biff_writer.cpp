// BIFF8 workbook writer: the global records, a shared string table and one worksheet.
#include "data/export/biff_writer.h"

#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace data {
namespace {

// Record types.
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodepage = 0x0042, kWindow1 = 0x003D,
                  kDateMode = 0x0022, kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293,
                  kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C, kExtSst = 0x00FF,
                  kDimensions = 0x0200, kColInfo = 0x007D, kNumber = 0x0203, kLabelSst = 0x00FD,
                  kWindow2 = 0x023E;

constexpr int kMaxRecordData = 8224;  // bytes of data in one record
constexpr int kMaxCellChars = 32767;  // longest text a cell holds
constexpr quint16 kCellXf = 15;       // first cell format after the 15 style formats
constexpr quint16 kMoneyXf = 16;      // number format "0.00"
constexpr quint16 kHeaderXf = 17;     // bold font
constexpr quint16 kBoldFont = 5;      // font index 4 does not exist in BIFF

// Little-endian byte building.
class Bytes {
  public:
    Bytes& u8(quint8 v) {
        data_.append(char(v));
        return *this;
    }
    Bytes& u16(quint16 v) { return raw(qToLittleEndian(v)); }
    Bytes& u32(quint32 v) { return raw(qToLittleEndian(v)); }
    Bytes& f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return raw(qToLittleEndian(bits));
    }
    Bytes& utf16(QStringView s) {
        for (QChar ch : s) u16(ch.unicode());
        return *this;
    }
    const QByteArray& data() const { return data_; }
    int size() const { return int(data_.size()); }

  private:
    template <typename T>
    Bytes& raw(T v) {
        data_.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    QByteArray data_;
};

class Stream {
  public:
    void record(quint16 type, const Bytes& body) { record(type, body.data()); }
    void record(quint16 type, const QByteArray& body) {
        Bytes header;
        header.u16(type).u16(quint16(body.size()));
        out_ += header.data();
        out_ += body;
    }
    int position() const { return int(out_.size()); }
    QByteArray& bytes() { return out_; }

  private:
    QByteArray out_;
};

void writeBof(Stream& s, quint16 kind) {
    s.record(kBof, Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x41).u32(0x06));
}

void writeFont(Stream& s, bool bold) {
    const QString name = QStringLiteral("宋体");
    Bytes b;
    b.u16(200).u16(0).u16(0x7FFF).u16(bold ? 700 : 400).u16(0);  // 10 pt, default colour
    b.u8(0).u8(0).u8(0x86).u8(0);  // no underline, any family, GB2312 character set
    b.u8(quint8(name.size())).u8(1).utf16(name);
    s.record(kFont, b);
}

// A cell or style format: font, number format, and the attributes it sets itself.
void writeXf(Stream& s, quint16 font, quint16 numberFormat, bool style, quint8 usedAttributes) {
    Bytes b;
    b.u16(font).u16(numberFormat);
    b.u16(style ? 0xFFF5 : 0x0001);  // style: locked, is a style, no parent; cell: locked
    b.u8(0x20).u8(0).u8(0).u8(usedAttributes);  // bottom-aligned, no rotation or indent
    b.u32(0).u32(0);                            // no borders, no fill pattern
    b.u16(0x20C0);                              // automatic fore- and background colours
    s.record(kXf, b);
}

void writeGlobals(Stream& s) {
    writeBof(s, 0x0005);
    s.record(kCodepage, Bytes().u16(1200));  // texts are UTF-16
    s.record(
        kWindow1,
        Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
    s.record(kDateMode, Bytes().u16(0));
    for (int i = 0; i < 4; ++i) writeFont(s, false);
    writeFont(s, true);  // index 5
    writeXf(s, 0, 0, true, 0);
    for (int i = 1; i < 15; ++i) writeXf(s, i < 3 ? quint16(i) : 0, 0, true, 0xF4);
    writeXf(s, 0, 0, false, 0);
    writeXf(s, 0, 2, false, 0x04);  // built-in format 2 is "0.00"
    writeXf(s, kBoldFont, 0, false, 0x08);
    s.record(kStyle, Bytes().u16(0x8000).u8(0).u8(0xFF));  // built-in style "Normal"
}

// The shared string table: the SST record, continued in CONTINUE records past 8224 bytes, and
// the EXTSST index of where every eighth (or more) string starts.
class StringTable {
  public:
    quint32 indexOf(const QString& text) {
        ++references_;
        const auto it = index_.constFind(text);
        if (it != index_.constEnd()) return *it;
        const quint32 i = quint32(strings_.size());
        index_.insert(text, i);
        strings_.push_back(text);
        return i;
    }

    void write(Stream& s) const {
        const int perBucket = std::max(8, int(strings_.size() + 127) / 128);
        Bytes ext;
        ext.u16(quint16(perBucket));

        QByteArray current = Bytes().u32(references_).u32(quint32(strings_.size())).data();
        quint16 currentType = kSst;
        const auto flush = [&] {
            s.record(currentType, current);
            current.clear();
            currentType = kContinue;
        };
        for (int i = 0; i < int(strings_.size()); ++i) {
            const QString& text = strings_[i];
            // The 3-byte string header never splits; the characters may, and the part in a
            // CONTINUE record starts with its own option byte.
            if (current.size() + 3 + (text.isEmpty() ? 0 : 2) > kMaxRecordData) flush();
            if (i % perBucket == 0) {
                const int offsetInRecord = 4 + int(current.size());
                ext.u32(quint32(s.position() + offsetInRecord)).u16(quint16(offsetInRecord)).u16(0);
            }
            current += Bytes().u16(quint16(text.size())).u8(1).data();
            int done = 0;
            while (done < text.size()) {
                const int room = (kMaxRecordData - int(current.size())) / 2;
                if (room == 0) {
                    flush();
                    current += char(1);
                    continue;
                }
                const int n = std::min(room, int(text.size()) - done);
                current += Bytes().utf16(QStringView(text).mid(done, n)).data();
                done += n;
            }
        }
        s.record(currentType, current);
        s.record(kExtSst, ext);
    }

  private:
    QHash<QString, quint32> index_;
    std::vector<QString> strings_;
    quint32 references_ = 0;
};

// Column width in 1/256 of a character, from the widest text.
quint16 columnWidth(const ExportTable& table, int column) {
    return quint16(std::clamp(table.widestText(column) + 2, 8, 80) * 256);
}

void writeCell(Stream& s, StringTable& strings, int row, int column, const ExportCell& cell,
               quint16 textXf) {
    Bytes b;
    b.u16(quint16(row)).u16(quint16(column));
    if (const auto* v = std::get_if<qint64>(&cell.number)) {
        s.record(kNumber, b.u16(kCellXf).f64(double(*v)));
    } else if (const auto* m = std::get_if<Money>(&cell.number)) {
        s.record(kNumber, b.u16(kMoneyXf).f64(m->toDouble()));
    } else if (const auto* d = std::get_if<double>(&cell.number)) {
        s.record(kNumber, b.u16(kCellXf).f64(*d));
    } else if (!cell.text.isEmpty()) {
        s.record(kLabelSst, b.u16(textXf).u32(strings.indexOf(cell.text.left(kMaxCellChars))));
    }
}

}  // namespace

QByteArray biffWorkbook(const ExportTable& table, const QString& sheetName) {
    const int rows = table.rowCount() + 1;
    const int columns = table.columnCount();
    if (rows > kBiffMaxRows)
        throw ExportError(QStringLiteral("Excel 文件最多只能保存 %1 行, 要导出的有 %2 行")
                              .arg(kBiffMaxRows)
                              .arg(rows));
    if (columns > kBiffMaxColumns)
        throw ExportError(QStringLiteral("Excel 文件最多只能保存 %1 列, 要导出的有 %2 列")
                              .arg(kBiffMaxColumns)
                              .arg(columns));

    // The worksheet is built first: its strings fill the table the globals carry.
    StringTable strings;
    Stream sheet;
    writeBof(sheet, 0x0010);
    for (int c = 0; c < columns; ++c)
        sheet.record(kColInfo, Bytes()
                                   .u16(quint16(c))
                                   .u16(quint16(c))
                                   .u16(columnWidth(table, c))
                                   .u16(kCellXf)
                                   .u16(0)
                                   .u16(0));
    sheet.record(kDimensions,
                 Bytes().u32(0).u32(quint32(rows)).u16(0).u16(quint16(columns)).u16(0));
    for (int c = 0; c < columns; ++c)
        writeCell(sheet, strings, 0, c, ExportCell::ofText(table.columns[c].title), kHeaderXf);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < columns; ++c)
            writeCell(sheet, strings, r + 1, c, table.cell(r, c), kCellXf);
    // Gridlines, headings, zeros and outline symbols shown; the sheet selected and active.
    sheet.record(kWindow2,
                 Bytes().u16(0x06B6).u16(0).u16(0).u16(0x0040).u16(0).u16(0).u16(0).u32(0));
    sheet.record(kEof, QByteArray());

    Stream book;
    writeGlobals(book);
    const QString name = sheetName.left(31);
    const int sheetOffsetAt = book.position() + 4;  // first field of the BOUNDSHEET record
    book.record(kBoundSheet, Bytes().u32(0).u8(0).u8(0).u8(quint8(name.size())).u8(1).utf16(name));
    strings.write(book);
    book.record(kEof, QByteArray());

    const quint32 sheetOffset = qToLittleEndian(quint32(book.position()));
    std::memcpy(book.bytes().data() + sheetOffsetAt, &sheetOffset, sizeof sheetOffset);
    return book.bytes() + sheet.bytes();
}

}  // namespace data
