// The shop folder of a first start, report templates included, and a second start that
// changes none of its files.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "app/shop_setup.h"
#include "app/ui/application.h"
#include "data/shop_folder.h"
#include "reports/engine/shipped_templates.h"

namespace {

QMap<QString, QString> files(const QString& root) {
    QMap<QString, QString> found;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        found.insert(
            info.filePath().mid(root.size()),
            QStringLiteral("%1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()));
    }
    return found;
}

TEST(FirstStart, CompletesTheShopFolderWithTemplatesAndASecondStartChangesNothing) {
    QTemporaryDir home;
    EXPECT_EQ(app::ui::CompleteShopFolder(home.path()), QString());
    // The practice database is made on a worker thread; it appears whole or not at all.
    EXPECT_EQ(app::WaitForSampleDatabase(), QString());
    const QStringList templates = reports::shippedTemplateNames();
    ASSERT_FALSE(templates.isEmpty());
    for (const QString& name : templates)
        EXPECT_GT(QFileInfo(home.path() + "/rm/" + name).size(), 0) << name.toStdString();
    for (const char* file : {"data/data.db", "data/SampleData.db", "winresn.rcc", "img/b.bmp",
                             "nowicon/nowicon.ico", "help.htm"})
        EXPECT_TRUE(QFileInfo(home.path() + "/" + file).isFile()) << file;
    for (const char* folder : {"txt", "chanpin"})
        EXPECT_TRUE(QFileInfo(home.path() + "/" + folder).isDir()) << folder;

    const QMap<QString, QString> before = files(home.path());
    EXPECT_EQ(app::ui::CompleteShopFolder(home.path()), QString());
    EXPECT_EQ(files(home.path()), before);
}

}  // namespace
