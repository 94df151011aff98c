// The shop folder: where the database, templates, pictures and notes of one shop live.
#pragma once

#include <QString>
#include <QStringList>

namespace data {

// --home DIR when given, else $INKSTONE_HOME, else ~/.local/share/inkstone.
QString shopHome(const QString& homeOption = {});
// The working database of a shop folder: <home>/data/data.db.
QString shopDatabasePath(const QString& home);
// The practice database of a shop folder: <home>/data/SampleData.db.
QString sampleDatabasePath(const QString& home);

// The sub-folders of a shop folder and the files every shop folder is given (branding, background
// picture, icon, help page), as paths relative to the folder.
const QStringList& shopSubFolders();
const QStringList& shopInstallationFiles();

// Creates the folder, its sub-folders, the installation files and a new database when they are
// missing; what exists is left as it is. Returns true when the database was created now.
// Failures raise SqlError with a message naming the folder or file.
bool initShopFolder(const QString& home);

}  // namespace data
