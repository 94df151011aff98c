// A product's pictures: rows of chanpinpic naming files in the shop's chanpin/ folder. The
// picture tab edits them in memory; the product save copies the chosen files and writes the rows.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "data/database.h"

namespace basedata {

inline const QString PictureErrorCaption = QStringLiteral("出错提示");
inline const QString NoPictureChosenText = QStringLiteral("您还没有选择图片！");
inline const QString PictureCopyFailedText = QStringLiteral("在拷贝文件时出错，请重新试一边！");
inline const QString PictureFormatText = QStringLiteral("请选择BMP、JPG或PNG格式的图片！");
inline const QString NoPictureToDeleteText = QStringLiteral("没有图片可以删除");
inline const QString NoPictureToShowText = QStringLiteral("没有可以显示的图片");

// The picture folder of a shop folder: <home>/chanpin.
QString PictureFolder(const QString& shopHome);

// A file name that stays inside the picture folder: the name without any folder part (either
// slash), without control and reserved characters, not starting with a dot, at most 100
// characters, the extension in lower case. Empty when nothing usable is left.
QString SafePictureName(const QString& fileName);

// Whether a file name has a picture extension this program takes (BMP, JPG/JPEG, PNG).
bool IsPictureFile(const QString& fileName);

class ProductPictures {
  public:
    struct Row {
        qint64 id = 0;   // chanpinpic.编号; 0 for a picture chosen and not saved yet
        QString pic;     // the file name in the picture folder (for a new one: as it will be)
        QString source;  // the chosen file, for a new one
    };

    explicit ProductPictures(QString folder) : folder_(std::move(folder)) {}

    const QString& folder() const { return folder_; }
    // Replaces the rows with the stored pictures of a product, forgetting pending changes.
    void load(data::Database& db, const QString& productCode);
    const std::vector<Row>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }
    bool hasChanges() const;

    // Adds a chosen file: the message to show, or an empty text when it was taken. It is copied
    // into the folder when the product is saved.
    QString add(const QString& sourcePath);
    // Removes a picture row (a stored one is deleted when the product is saved; its file stays).
    // An empty text, or NoPictureToDeleteText when there is no such row.
    QString remove(int row);
    // The file to show for a row: the chosen file, or the stored one in the folder; empty when
    // there is none (a stored name that would leave the folder shows nothing).
    QString displayPath(int row) const;

    // Writes the pending changes for the product, inside the caller's transaction: copies each
    // chosen file into the folder (created when missing) under a safe name that overwrites no
    // other picture, and adds its row; deletes the removed rows. Returns false when a file
    // could not be copied; the paths of files it created are appended to `created` so that a
    // failed save can remove them.
    bool write(data::Database& db, const QString& productCode, QStringList& created) const;

  private:
    QString folder_;
    std::vector<Row> rows_;
    std::vector<qint64> removed_;
};

}  // namespace basedata
