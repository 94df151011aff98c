// Backup and restore of a shop: its database with the notes (txt) and product pictures (chanpin)
// in one ".ttk" file.
//
// A backup is a consistent snapshot taken through SQLite's online backup API while the program
// keeps its connection open; a restore unpacks and checks the whole file beside the shop before
// it replaces anything, swaps the database in with one rename, and keeps what it replaced.
#pragma once

#include <functional>

#include "data/database.h"

namespace data {

inline const QString BackupFileFilter = QStringLiteral("备份文件(*.ttk)");
inline const QString NoBackupChosenText = QStringLiteral("请选择现有的备份文件！");
inline const QString BackupNotFoundText = QStringLiteral("没有找到所选择的文件!");
inline const QString NoBackupPathText = QStringLiteral("请选择备份路径！");
inline const QString RestoreQuestion = QStringLiteral("开始恢复数据吗？");
inline const QString RestoreQuestionTitle = QStringLiteral("提示");
inline const QString RestoreDoneText = QStringLiteral("数据库恢复成功!");

// The folders of the shop folder that go into a backup with the database.
const QStringList& BackedUpFolders();

// Percent done, 0 to 100.
using PercentProgress = std::function<void(int percent)>;

// The file a backup is written to: the chosen name with ".ttk" appended unless it has it.
QString BackupPathFor(const QString& chosen);

// Writes a backup of the shop folder `home` (its database data/data.db, whichever database the
// program has open, and the folders txt and chanpin) to `backupPath`. The file appears only when
// it is complete and on the disk; a failure leaves an older file of that name as it was.
void BackupShop(const QString& home, const QString& backupPath,
                const PercentProgress& progress = {});

// The message for a restore path that cannot be used, or an empty text.
QString CheckRestorePath(const QString& path);

struct RestoreOutcome {
    // The folder that holds what the restore replaced (data.db, txt, chanpin).
    QString keptFolder;
};

// Opens a shop database as the program works with it (the app's start-up open, or a plain one).
using Reopen = std::function<void(Database& db, const QString& path)>;

// Restores the shop folder `home` from a backup file. The whole file is checked first (header,
// format version, sizes, checksums, a shop database inside); a bad file changes nothing. Then the
// shop database is closed when `db` has it open, replaced in one rename and opened again through
// `reopen`. The replaced database and folders are kept in the outcome's folder. Another program
// that has the database open stops the restore before anything is replaced.
RestoreOutcome RestoreShop(Database& db, const QString& home, const QString& backupPath,
                           const Reopen& reopen, const PercentProgress& progress = {});

}  // namespace data
