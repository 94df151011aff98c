// The about window: the ABOUT picture without a frame, closed by a click.
#pragma once

#include <QDialog>
#include <QPixmap>

namespace app::ui {

// About window "关于".
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    AboutWindow(const QPixmap& picture, QWidget* parent = nullptr);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Shows the about window modally, centred.
void showAboutWindow(const QPixmap& picture, QWidget* parent);

}  // namespace app::ui
