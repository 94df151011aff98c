// A shop folder with its database open, for the backup, restore and screen tests.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "data/database.h"
#include "data/schema.h"
#include "data/shop_folder.h"

namespace testsupport {

class ShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        home = dir.filePath("shop");
        data::initShopFolder(home);
        data::openShopDatabase(db, data::shopDatabasePath(home));
    }
    void TearDown() override { db.close(); }

    void writeFile(const QString& relative, const QByteArray& content) {
        const QString path = home + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Every file and folder under txt and chanpin, with its content.
    std::map<QString, QByteArray> folders() const {
        std::map<QString, QByteArray> out;
        for (const char* top : {"txt", "chanpin"}) {
            QDirIterator it(home + u'/' + top,
                            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString name = QDir(home).relativeFilePath(path);
                if (QFileInfo(path).isDir()) {
                    out[name + u'/'] = {};
                } else {
                    QFile f(path);
                    f.open(QIODevice::ReadOnly);
                    out[name] = f.readAll();
                }
            }
        }
        return out;
    }

    // The rows of the tables a shop works with, as text.
    QString rows(data::Database& from) {
        QString out;
        for (const char* table : {"khinfo", "spinfo", "xf", "users"}) {
            const data::ResultSet rs =
                from.queryNative(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (int r = 0; r < rs.rowCount(); ++r) {
                for (int c = 0; c < rs.columnCount(); ++c) out += rs.text(r, c) + u'|';
                out += u'\n';
            }
        }
        return out;
    }
    QString rows() { return rows(db); }

    // The names in the shop folder, to see that nothing was left behind or taken away.
    QStringList shopEntries() const {
        return QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                    QDir::Name);
    }

    QTemporaryDir dir;
    QString home;
    data::Database db;
};

}  // namespace testsupport
