// Every statement the program runs, in the Access dialect, executed on a database with the
// full schema: each one must translate and run with NULL bound to all its parameters.
#include <QFile>
#include <QStringList>
#include <ostream>

#include "support/test_db.h"

namespace {

struct Entry {
    int line = 0;        // of the statement's first line in the corpus file
    QString where;       // the comment saying where the program uses it
    QStringList before;  // native SQLite run first
    QString sql;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "line " << e.line << ": " << e.where.toStdString();
}

// Entries are separated by lines holding only ";;". Lines of one statement are joined with
// CR LF, as the old program's multi-line statement texts were.
std::vector<Entry> loadCorpus() {
    QFile f(QStringLiteral(INKSTONE_TEST_DATA "/access_corpus.sql"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    std::vector<Entry> entries;
    Entry current;
    QStringList body;
    auto finish = [&] {
        if (!body.join(QString()).trimmed().isEmpty()) {
            current.sql = body.join(QStringLiteral("\r\n"));
            entries.push_back(current);
        }
        current = Entry{};
        body.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);
        if (line == u";;") {
            finish();
        } else if (line.startsWith(QLatin1String("-- before:"))) {
            current.before << line.mid(10).trimmed();
        } else if (line.startsWith(QLatin1String("--"))) {
            if (current.where.isEmpty()) current.where = line.mid(2).trimmed();
        } else {
            if (body.isEmpty()) current.line = i + 1;
            body << line;
        }
    }
    finish();
    return entries;
}

const std::vector<Entry>& corpus() {
    static const std::vector<Entry> entries = loadCorpus();
    return entries;
}

// Each entry runs on a fresh database: statements that drop tables or columns to recreate
// them, or delete rows others expect, cannot disturb one another.
class Corpus : public testsupport::DbTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(Corpus, RunsOnTheFullSchema) {
    const Entry& e = GetParam();
    for (const QString& sql : e.before) db.execNative(sql);
    try {
        data::Params params;
        for (const QString& name : db.parameterNames(e.sql)) params.emplace_back(name, nullptr);
        if (e.sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            db.query(e.sql, params);
        else
            db.exec(e.sql, params);
    } catch (const data::SqlError& err) {
        QString translated;
        try {
            translated = db.translate(e.sql);
        } catch (const data::SqlError&) {
        }
        ADD_FAILURE() << err.message().toStdString() << "\nAccess: " << e.sql.toStdString()
                      << "\nSQLite: " << translated.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, Corpus, ::testing::ValuesIn(corpus()), [](const auto& info) {
    return "line_" + std::to_string(info.param.line);
});

// Guards against a corpus that fails to load, which would leave the suite above empty.
TEST(CorpusFile, HoldsTheStatements) {
    ASSERT_FALSE(corpus().empty());
    for (const Entry& e : corpus()) EXPECT_FALSE(e.where.isEmpty()) << "line " << e.line;
}

}  // namespace
