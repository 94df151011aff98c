// The picture viewer: one product picture at its own size, closed by a click.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace basedata::ui {

// Picture viewer "原图查看" (Tlook_pic_frm): borderless and centred; a picture larger than the
// screen is scaled down to fit it.
class Tlook_pic_frm : public QDialog {
    Q_OBJECT

  public:
    explicit Tlook_pic_frm(const QPixmap& picture, QWidget* parent = nullptr);

    QLabel* pictureLabel() const { return picture_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* picture_;
};

}  // namespace basedata::ui
