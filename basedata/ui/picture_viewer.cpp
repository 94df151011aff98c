// The picture viewer: size from the picture, centred on the screen, closed by a click.
#include "basedata/ui/picture_viewer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace basedata::ui {

Tlook_pic_frm::Tlook_pic_frm(const QPixmap& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), picture_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("原图查看"));
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->showMessage(QStringLiteral("提示：点击图片关闭。"));

    // Uses the parent's screen, else the primary one. With no screen at all it falls back to a
    // 1024×768 area.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int frame = 4;
    // The room left for the picture: available space minus the 4 px frame and the status bar. For
    // 1920×1040 available and a 22 px bar, that is 1916×1014.
    const QSize room(available.width() - frame,
                     available.height() - frame - status->sizeHint().height());
    QPixmap shown = picture;
    // Only scaled down, never up. In the example above, a 3000×2000 picture keeps its 3:2 ratio
    // and becomes 1521×1014.
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture_->setPixmap(shown);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(frame / 2, frame / 2, frame / 2, frame / 2);
    layout->setSpacing(0);
    layout->addWidget(picture_, 1);
    layout->addWidget(status);

    // Window size is the shown picture plus the status bar plus the frame, then centred on the
    // available area.
    const QSize size(shown.width() + frame, shown.height() + status->sizeHint().height() + frame);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    setGeometry(r);
}

bool Tlook_pic_frm::eventFilter(QObject* watched, QEvent* event) {
    // A button release on the picture closes the viewer. Returning true stops the label from
    // handling the click as well.
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace basedata::ui
