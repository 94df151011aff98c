// The reader of mdb-export's CSV output.
#include "import/mdb_csv_reader.h"

namespace importing {

// A slot is added only when the current field has none, so row_ grows to the widest row seen and
// is reused after that. Every state is kept in members, so a field or a doubled quote split
// between two pieces parses as if it came whole. After a failure the rest of the piece is ignored.
bool MdbCsvReader::feed(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (failed()) return false;
        if (fieldCount_ == row_.size()) row_.emplace_back();
        CsvField& field = row_[fieldCount_];
        switch (state_) {
            case State::FieldStart:
                // Only a quote at a field's very start opens a quoted field; a quote later in a
                // bare field is an error.
                if (c == '"') {
                    field.quoted = true;
                    state_ = State::Quoted;
                } else if (c == ',') {
                    endField();
                } else if (c == '\n') {
                    endField();
                    endRow();
                } else {
                    field.bytes.append(c);
                    state_ = State::Bare;
                }
                break;
            case State::Bare:
                if (c == ',') {
                    endField();
                } else if (c == '\n') {
                    endField();
                    endRow();
                } else if (c == '"') {
                    fail(QStringLiteral("第 %1 行: 未加引号的字段中有引号").arg(line_));
                } else {
                    field.bytes.append(c);
                }
                break;
            case State::Quoted:
                // A quote inside quotes is either doubled or closing; the next byte decides, even
                // when it arrives in a later piece.
                if (c == '"') {
                    state_ = State::QuoteInQuoted;
                } else {
                    // Line breaks inside quotes are counted too, so the messages give the line of
                    // the stream.
                    if (c == '\n') ++line_;
                    field.bytes.append(c);
                }
                break;
            case State::QuoteInQuoted:
                if (c == '"') {
                    field.bytes.append('"');
                    state_ = State::Quoted;
                } else if (c == ',') {
                    endField();
                } else if (c == '\n') {
                    endField();
                    endRow();
                } else {
                    fail(QStringLiteral("第 %1 行: 引号后面有多余的字符").arg(line_));
                }
                break;
        }
    }
    return !failed();
}

// A row still pending at the end is completed. E.g. "a,b" with no final "\n" ends in Bare with one
// field done and becomes a row of two fields. "a," ends in FieldStart with one field done; a slot
// is added and the row gets an empty second field.
bool MdbCsvReader::finish() {
    if (failed()) return false;
    if (state_ == State::Quoted) {
        fail(QStringLiteral("第 %1 行: 引号没有结束, 数据不完整").arg(line_));
        return false;
    }
    // A last row without its line end.
    if (fieldCount_ > 0 || state_ != State::FieldStart ||
        (!row_.empty() && (row_[0].quoted || !row_[0].bytes.isEmpty()))) {
        // A stream that ends right after a comma ends in a field that no byte has made yet.
        if (fieldCount_ == row_.size()) row_.emplace_back();
        endField();
        endRow();
    }
    // A stream that never completes a row, e.g. an empty one, has no header and fails.
    if (!haveHeader_ && !failed()) fail(QStringLiteral("没有表头, 输出是空的"));
    return !failed();
}

void MdbCsvReader::endField() {
    ++fieldCount_;
    state_ = State::FieldStart;
}

void MdbCsvReader::endRow() {
    // The first complete row becomes the header, decoded as UTF-8. A later row of another width
    // fails and returns before the reset below, so nothing more reaches the sink.
    if (!haveHeader_) {
        for (size_t i = 0; i < fieldCount_; ++i) header_ << QString::fromUtf8(row_[i].bytes);
        haveHeader_ = true;
    } else if (fieldCount_ != size_t(header_.size())) {
        fail(QStringLiteral("第 %1 行: 有 %2 个字段, 表头有 %3 个")
                 .arg(line_)
                 .arg(fieldCount_)
                 .arg(header_.size()));
        return;
    } else {
        ++rows_;
        // Drops the reused slots beyond this row's width before the sink sees the row. Because
        // widths must match, the sink always sees the header's width.
        row_.resize(fieldCount_);
        if (sink_) sink_(row_, rows_);
    }
    // Empties the kept slots for the next row without freeing them.
    for (CsvField& f : row_) {
        f.bytes.clear();
        f.quoted = false;
    }
    fieldCount_ = 0;
    ++line_;
}

// Only the first error is kept, so later messages do not hide the cause.
void MdbCsvReader::fail(const QString& why) {
    if (error_.isEmpty()) error_ = why;
}

// Keeps every row in memory. The error and header are read from the reader afterwards, so the
// return values of feed and finish are not needed.
CsvParse parseMdbCsv(QByteArrayView bytes) {
    CsvParse result;
    MdbCsvReader reader(
        [&](const std::vector<CsvField>& row, qint64) { result.rows.push_back(row); });
    reader.feed(bytes);
    reader.finish();
    result.header = reader.header();
    result.error = reader.error();
    return result;
}

}  // namespace importing
