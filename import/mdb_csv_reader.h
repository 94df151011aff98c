// The reader of mdb-export's CSV output: rows cut from a stream of bytes, fed in pieces.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace importing {

// One field of a row as mdb-export wrote it: its bytes (quotes removed, doubled quotes made
// single) and whether it stood between quotes. mdb-export quotes text and dates and leaves
// numbers and empty values bare.
struct CsvField {
    QByteArray bytes;
    bool quoted = false;
};

// Parses comma-separated rows ended by "\n"; a field between double quotes may hold commas, line
// breaks and doubled quotes. The first row is the header. Holds at most one unfinished row, so a
// table of any size streams through in bounded memory. A malformed stream (a quote opened and
// never closed, text after a closing quote, a row with another number of fields than the
// header) stops the reader with an error; no further rows are handed on.
class MdbCsvReader {
  public:
    // Called for every complete row after the header, with the row's number (1 = first data row).
    using RowSink = std::function<void(const std::vector<CsvField>& row, qint64 number)>;

    explicit MdbCsvReader(RowSink sink = {}) : sink_(std::move(sink)) {}
    void setSink(RowSink sink) { sink_ = std::move(sink); }

    // Takes the next piece of the stream; returns false once the stream is malformed.
    bool feed(QByteArrayView bytes);
    // The end of the stream: a row without its final "\n" is completed; an open quote is an
    // error. Returns false when the stream was malformed.
    bool finish();

    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }
    // The header's column names, once the first row is complete.
    const QStringList& header() const { return header_; }
    qint64 rowsRead() const { return rows_; }

  private:
    enum class State { FieldStart, Bare, Quoted, QuoteInQuoted };
    void endField();
    void endRow();
    void fail(const QString& why);

    RowSink sink_;
    State state_ = State::FieldStart;
    std::vector<CsvField> row_;
    size_t fieldCount_ = 0;  // fields of the current row in use (row_ is reused)
    QStringList header_;
    bool haveHeader_ = false;
    qint64 rows_ = 0;
    qint64 line_ = 1;  // line of the stream, for messages
    QString error_;
};

// Reads a whole export held in memory: the header and every row, or the error. For tests and
// for feeding the reader directly.
struct CsvParse {
    QStringList header;
    std::vector<std::vector<CsvField>> rows;
    QString error;
};
CsvParse parseMdbCsv(QByteArrayView bytes);

}  // namespace importing
