// Product pictures: safe file names, the pending picture list and copying into chanpin/.
#include "basedata/product_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace basedata {

namespace {

// The limit counts the stem and the lower-cased extension together.
constexpr int MaxPictureNameLength = 100;

// Characters that no picture name keeps: folder separators of both systems and the characters
// Windows refuses, so that a backed-up picture folder can travel.
bool isReserved(QChar c) {
    return c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
           c == u'"' || c == u'<' || c == u'>' || c == u'|' || c == QChar(0x7f);
}

// A stored name names a file directly inside the folder.
bool isPlainName(const QString& name) {
    // Applied to names read from chanpinpic: ".", "..", a separator or a control character could
    // point outside the folder, so displayPath shows nothing for such a name.
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20) return false;
    return true;
}

bool sameContent(const QString& a, const QString& b) {
    // Sizes are compared first, so files of different length are never read. Then both files are
    // read in 64 KiB chunks and the first differing chunk stops the loop. A file that cannot be
    // opened counts as different.
    QFile fa(a), fb(b);
    if (fa.size() != fb.size()) return false;
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16)) return false;
    }
    return true;
}

// Copies `source` into `dir` as `name`, or as name_2, name_3 ... when a different file already
// carries the name; a file of the same content is reused. Returns the name used, or an empty
// text when the copy failed.
QString copyInto(const QString& source, const QDir& dir, const QString& name,
                 QStringList& created) {
    const QFileInfo info(name);
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // Try 1 is the name itself, and later tries put _n before the extension: "cat.png" goes on to
    // "cat_2.png", then "cat_3.png". A taken name of the same content is reused, and a different
    // file or a symlink is skipped. After 9999 tries the result is empty.
    for (int n = 1; n < 10000; ++n) {
        const QString candidate =
            n == 1 ? name : QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(suffix);
        const QString target = dir.filePath(candidate);
        const QFileInfo existing(target);
        if (existing.exists() || existing.isSymLink()) {
            if (!existing.isSymLink() && existing.isFile() && sameContent(source, target))
                return candidate;
            continue;
        }
        // Copying to a .part file and then renaming keeps a half-copied file from ever carrying
        // the target name. A .part left by an earlier try is removed first. QFile::rename does not
        // overwrite, so a file that appeared meanwhile makes it fail.
        const QString part = target + QStringLiteral(".part");
        QFile::remove(part);
        if (!QFile::copy(source, part)) return {};
        if (!QFile::rename(part, target)) {
            QFile::remove(part);
            return {};
        }
        // Only files this call created are recorded, never reused ones, so cleanup after a failed
        // save removes nothing that was there before.
        created << target;
        return candidate;
    }
    return {};
}

}  // namespace

QString PictureFolder(const QString& shopHome) {
    return shopHome + QStringLiteral("/chanpin");
}

QString SafePictureName(const QString& fileName) {
    // The last part after either slash: a name given as a Windows path keeps only its file name.
    QString name = fileName.trimmed();
    // Keeps the part after the last slash of either kind: "C:\pics\a.JPG" becomes "a.JPG".
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0) name = name.mid(cut + 1);
    for (QChar& c : name)
        if (isReserved(c)) c = u'_';
    while (name.startsWith(u'.') || name.startsWith(u' ')) name.remove(0, 1);
    while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
    if (name.isEmpty()) return {};
    // Example: "Photo.JPG" gives stem "Photo" and suffix ".jpg". With a 4-character suffix a long
    // stem is cut to 96 characters, and at least one stem character is always kept.
    const qsizetype dot = name.lastIndexOf(u'.');
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString suffix = dot > 0 ? name.mid(dot).toLower() : QString();
    if (stem.size() + suffix.size() > MaxPictureNameLength)
        stem.truncate(std::max<qsizetype>(1, MaxPictureNameLength - suffix.size()));
    return stem + suffix;
}

bool IsPictureFile(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"bmp" || suffix == u"jpg" || suffix == u"jpeg" || suffix == u"png";
}

void ProductPictures::load(data::Database& db, const QString& productCode) {
    const data::ResultSet rs =
        db.query(QStringLiteral("select * from chanpinpic where bianhao=:bianhao"),
                 {{"bianhao", productCode.trimmed()}});
    rows_.clear();
    removed_.clear();
    // Stored rows keep their 编号 as id and have no source; clearing removed_ forgets pending
    // deletions.
    for (int r = 0; r < rs.rowCount(); ++r)
        rows_.push_back({rs.integer(r, u"编号"), rs.text(r, u"pic"), {}});
}

bool ProductPictures::hasChanges() const {
    // Pending means any queued removal or any row not yet saved (id 0).
    if (!removed_.empty()) return true;
    for (const Row& r : rows_)
        if (r.id == 0) return true;
    return false;
}

QString ProductPictures::add(const QString& sourcePath) {
    // The checks run in order: nothing chosen, then an unusable name or a non-picture extension,
    // then a file that cannot be read. The row stores the safe name, which copyInto may still
    // change when saving.
    if (sourcePath.trimmed().isEmpty()) return NoPictureChosenText;
    const QFileInfo source(sourcePath);
    const QString name = SafePictureName(source.fileName());
    if (name.isEmpty() || !IsPictureFile(name)) return PictureFormatText;
    if (!source.isFile() || !source.isReadable()) return PictureCopyFailedText;
    rows_.push_back({0, name, source.absoluteFilePath()});
    return {};
}

QString ProductPictures::remove(int row) {
    if (row < 0 || row >= int(rows_.size())) return NoPictureToDeleteText;
    // Only stored rows are queued for deletion; an unsaved row simply disappears, since nothing
    // was copied for it.
    if (rows_[row].id != 0) removed_.push_back(rows_[row].id);
    rows_.erase(rows_.begin() + row);
    return {};
}

QString ProductPictures::displayPath(int row) const {
    if (row < 0 || row >= int(rows_.size())) return {};
    const Row& r = rows_[row];
    // A new row shows its chosen file while that file still exists; a stored row shows only a
    // plain name that is a regular file in the folder.
    if (r.id == 0) return QFileInfo::exists(r.source) ? r.source : QString();
    if (!isPlainName(r.pic)) return {};
    const QString path = QDir(folder_).filePath(r.pic);
    return QFileInfo(path).isFile() ? path : QString();
}

bool ProductPictures::write(data::Database& db, const QString& productCode,
                            QStringList& created) const {
    // Queued deletions run first and remove only rows; their files stay in the folder.
    for (qint64 id : removed_)
        db.exec(QStringLiteral("delete * from chanpinpic where 编号=:bh"), {{"bh", id}});
    bool folderReady = false;
    for (const Row& r : rows_) {
        if (r.id != 0) continue;
        // The folder is created only when a new picture has to be copied, so a save with only
        // removals never creates it.
        if (!folderReady) {
            if (!QDir().mkpath(folder_)) return false;
            folderReady = true;
        }
        const QString used = copyInto(r.source, QDir(folder_), r.pic, created);
        // The first failed copy stops with false; files copied before it are already listed in
        // `created`.
        if (used.isEmpty()) return false;
        // The row records the name actually used, such as "cat_2.png", not the name shown when the
        // file was chosen.
        db.exec(QStringLiteral("insert into chanpinpic (bianhao,pic) values (:bianhao,:pic)"),
                {{"bianhao", productCode.trimmed()}, {"pic", used}});
    }
    return true;
}

}  // namespace basedata
