// TitlePanel: the shaded band with a screen's title across the top of a screen.
#pragma once

#include <QWidget>

namespace widgets {

class TitlePanel : public QWidget {
    Q_OBJECT

  public:
    explicit TitlePanel(const QString& title = {}, QWidget* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

}  // namespace widgets
