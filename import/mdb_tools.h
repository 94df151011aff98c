// mdbtools run as child processes on an Access file: read-only, arguments as a list (no shell).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/sql_error.h"

namespace importing {

// Every refusal of the import: a message for the shop owner. Nothing has been written when it is
// raised.
class ImportError : public data::SqlError {
  public:
    using data::SqlError::SqlError;
};

// The finished run of one tool.
struct ToolRun {
    QByteArray out;
    QString err;
};

class MdbTools {
  public:
    // Finds the mdbtools programs on PATH; raises ImportError naming the package when missing.
    explicit MdbTools(const QString& file);

    // mdb-ver: "JET3", "JET4", "ACE12"...
    QString version();
    // mdb-tables: the user tables in the file's order.
    QStringList tables();
    // mdb-schema in the Access dialect.
    QByteArray schema();
    // mdb-count of one table.
    qint64 count(const QString& table);
    // mdb-export of one table, its output handed on in pieces as it comes (never held whole).
    // Dates as "YYYY-MM-DD HH:MM:SS", binary columns left out.
    void exportTable(const QString& table, const std::function<void(QByteArrayView)>& piece);

    // How long a tool may stay silent before it is taken as hung.
    static constexpr int kSilenceMs = 120000;

  private:
    // Runs one tool; raises ImportError when it cannot start, crashes, exits with an error or
    // writes to standard error (`allowedErr` lines excepted).
    ToolRun run(const QString& tool, const QStringList& args,
                const std::function<void(QByteArrayView)>& piece = {},
                const QStringList& allowedErr = {});
    QString file_;
};

// What a tool wrote to standard error, minus lines known to be harmless, trimmed.
QString unexpectedErrorText(const QString& err, const QStringList& allowed);

}  // namespace importing
