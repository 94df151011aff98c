// The about window.
#include "app/ui/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace app::ui {

// A frameless dialog whose only content is the picture, stretched to fill the label.
AboutWindow::AboutWindow(const QPixmap& picture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(this);
    label->setPixmap(picture);
    label->setScaledContents(true);
    label->setToolTip(QStringLiteral("单击关闭"));
    layout->addWidget(label);
    // The dialog takes the picture's own size; a null picture falls back to 480×300 so there is
    // still an area to click.
    setFixedSize(picture.isNull() ? QSize(480, 300) : picture.size());
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    // Any mouse press, with any button, closes the dialog with accept once the base handler has
    // run.
    accept();
}

void showAboutWindow(const QPixmap& picture, QWidget* parent) {
    // exec blocks until that click; the dialog lives on the stack and is destroyed when this
    // returns.
    AboutWindow about(picture, parent);
    about.exec();
}

}  // namespace app::ui
