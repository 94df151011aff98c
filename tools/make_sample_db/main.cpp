// make_sample_db: writes the practice shop database (the one a first start puts into
// data/SampleData.db) to a file of your choice.
#include <QCoreApplication>
#include <cstdio>

#include "app/sample_shop.h"
#include "data/sql_error.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 1 || args[0].startsWith(u'-')) {
        std::fputs("usage: make_sample_db FILE    write the practice shop database to FILE\n",
                   stderr);
        return 2;
    }
    try {
        app::CreateSampleDatabase(args[0]);
    } catch (const data::SqlError& e) {
        std::fprintf(stderr, "make_sample_db: %s\n", e.message().toUtf8().constData());
        return 1;
    }
    std::printf("%s\n", args[0].toUtf8().constData());
    return 0;
}
