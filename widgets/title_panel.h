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
    // Left by default; the choosers centre their title.
    void setTitleAlignment(Qt::Alignment horizontal);
    Qt::Alignment titleAlignment() const { return alignment_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace widgets
