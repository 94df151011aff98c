// The product forms' picture tab: choosing files, the picture list, showing and viewing.
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "basedata/ui/picture_viewer.h"
#include "basedata/ui/product_form.h"
#include "widgets/data_grid.h"
#include "widgets/messages.h"

namespace basedata::ui {

namespace {

// Picture refusals share the picture error caption, so they read differently from the form's other
// messages.
void showPictureMessage(QWidget* parent, const QString& text) {
    widgets::ShowMessage(parent, text, PictureErrorCaption);
}

}  // namespace

// The picture tab has two parts: a column on the left with the picture, the two buttons and a
// note, and the picture grid on the right, which takes the extra width. The form filters the
// label's events, so clicks on the picture reach ProductForm::eventFilter.
QWidget* ProductForm::buildPictureTab() {
    auto* tab = new QWidget(this);
    picture_ = new QLabel(tab);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the label's fixed size, so its aspect ratio is not kept.
    picture_->setScaledContents(true);
    // Sizes are measured in glyph widths so they follow the font: with a 12-pixel glyph the label
    // is 216 by 168 pixels and the code column is 84 pixels wide.
    const int em = fontMetrics().horizontalAdvance(QStringLiteral("图"));
    picture_->setFixedSize(em * 18, em * 14);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->installEventFilter(this);

    auto* add = new QPushButton(QStringLiteral("添加图片....."), tab);
    auto* keep = new QPushButton(QStringLiteral("保存图片"), tab);
    // Without autoDefault, Enter typed elsewhere in the dialog does not press either button.
    for (QPushButton* b : {add, keep}) b->setAutoDefault(false);
    connect(add, &QPushButton::clicked, this, &ProductForm::choosePictureFile);
    connect(keep, &QPushButton::clicked, this, &ProductForm::keepChosenPicture);
    auto* note = new QLabel(QStringLiteral("（请选择BMP、JPG或PNG格式）点击图片可查看原图。"
                                           "图片在按“保存”时随产品一起保存。"),
                            tab);
    note->setWordWrap(true);

    pictureGrid_ = new widgets::DataGrid(tab);
    pictureGrid_->setColumns({
        {.field = QStringLiteral("bianhao"),
         .title = QStringLiteral("编号"),
         .width = em * 7,
         .footer = widgets::FooterKind::Label},
        {.field = QStringLiteral("pic"), .title = QStringLiteral("图片文件名"), .width = em * 14},
    });
    QAction* remove = pictureGrid_->contextMenu()->addAction(QStringLiteral("删除图片文件"));
    connect(remove, &QAction::triggered, this, &ProductForm::deletePicture);
    connect(pictureGrid_, &widgets::DataGrid::currentRowChanged, this,
            &ProductForm::showPictureRow);
    // A click shows the current row's picture again even when the row has not changed. This brings
    // the row's picture back after a chosen file has replaced it in the label.
    connect(pictureGrid_->view(), &QTableView::clicked, this,
            [this] { showPictureRow(pictureGrid_->currentRow()); });
    connect(pictureGrid_, &widgets::DataGrid::rowActivated, this, &ProductForm::openViewer);
    // With -1 no row is selected and the label starts empty.
    refreshPictureGrid(-1);

    auto* left = new QVBoxLayout;
    left->addWidget(picture_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(keep);
    left->addLayout(buttons);
    left->addWidget(note);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(left);
    layout->addWidget(pictureGrid_, 1);
    // This runs after the label has its fixed size, so the wrapped note is never wider than the
    // picture.
    note->setMaximumWidth(picture_->width());
    return tab;
}

void ProductForm::choosePictureFile() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("添加图片"), QString(),
        QStringLiteral("图片 (*.bmp *.jpg *.jpeg *.png *.BMP *.JPG *.JPEG *.PNG)"));
    // A cancelled dialog returns an empty path, and both the chosen file and the shown picture
    // stay as they were.
    if (!path.isEmpty()) takeChosenFile(path);
}

void ProductForm::takeChosenFile(const QString& path) {
    chosenFile_ = path;
    showPicture(path);
}

void ProductForm::keepChosenPicture() {
    const QString refusal = pictures_.add(chosenFile_);
    if (!refusal.isEmpty()) {
        showPictureMessage(this, refusal);
        return;
    }
    // Kept once: a second "保存图片" asks for another file rather than adding this one again.
    chosenFile_.clear();
    // The kept picture is taken to be the last row, so with three rows row 2 is selected and
    // shown.
    refreshPictureGrid(int(pictures_.rows().size()) - 1);
}

void ProductForm::deletePicture() {
    const int row = pictureGrid_->currentRow();
    // The grid row is mapped to its row in the grid's source rows before removal. When no row is
    // current, -1 is passed and ProductPictures::remove gives the refusal.
    const QString refusal = pictures_.remove(row < 0 ? -1 : pictureGrid_->rows().sourceRow(row));
    if (!refusal.isEmpty()) {
        showPictureMessage(this, refusal);
        return;
    }
    // After a deletion the first row is shown; when no rows are left, the label is cleared.
    refreshPictureGrid(0);
}

// Shows the product's picture rows; selects `selectRow` and shows its picture, or shows
// nothing when there is no such row.
void ProductForm::refreshPictureGrid(int selectRow) {
    data::ResultSet rows({QStringLiteral("bianhao"), QStringLiteral("pic")},
                         {data::ResultSet::ColumnKind::Text, data::ResultSet::ColumnKind::Text});
    // Every row shows the form's product code beside the picture file name.
    for (const ProductPictures::Row& r : pictures_.rows()) rows.appendRow({input_.code, r.pic});
    pictureGrid_->setRows(std::move(rows));
    // An out-of-range index, such as 0 on an empty list, clears the picture.
    if (selectRow >= 0 && selectRow < int(pictures_.rows().size())) {
        pictureGrid_->setCurrentRow(selectRow);
        showPicture(pictures_.displayPath(selectRow));
    } else {
        showPicture({});
    }
}

void ProductForm::showPictureRow(int gridRow) {
    if (gridRow < 0) return;
    const QString path = pictures_.displayPath(pictureGrid_->rows().sourceRow(gridRow));
    if (!path.isEmpty()) showPicture(path);  // a missing file leaves the picture as it was
}

void ProductForm::showPicture(const QString& path) {
    // An empty path gives a null pixmap and clears the label. A file that cannot be read also
    // gives a null pixmap.
    shownPicture_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    picture_->setPixmap(shownPicture_);
}

void ProductForm::openViewer() {
    // A null pixmap means nothing is shown, so a click on the empty label does nothing.
    if (shownPicture_.isNull()) return;
    // A chosen file that has not yet been kept is shown. While the list is empty, it still gets
    // the no-picture message instead of the viewer.
    if (pictures_.isEmpty()) {
        widgets::ShowMessage(this, NoPictureToShowText);
        return;
    }
    Tlook_pic_frm viewer(shownPicture_, this);
    viewer.exec();
}

}  // namespace basedata::ui
