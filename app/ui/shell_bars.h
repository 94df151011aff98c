// The main window's left column (hub selectors, picture buttons, shift change, notes, help) and
// its top bar (banner with the company name and the quick buttons).
#pragma once

#include <QMap>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "app/ui/hub_form.h"

class QAbstractButton;
class QLabel;
class QToolButton;

namespace app::ui {

class LeftColumn : public QWidget {
    Q_OBJECT
  public:
    explicit LeftColumn(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    // Shows the selector of the hub highlighted (opaque) and the others plain; none for a hub
    // the column has no selector for.
    void highlight(std::optional<Hub> hub);
    QToolButton* selector(Hub hub) const { return selectors_.value(hub); }
    QToolButton* pictureButton(Hub hub) const { return pictures_.value(hub); }
    QToolButton* bottomButton(const QString& actionId) const;

  signals:
    void hubRequested(app::ui::Hub hub);
    void actionRequested(const QString& actionId);

  private:
    QLabel* picture_;
    QMap<Hub, QToolButton*> selectors_;
    QMap<Hub, QToolButton*> pictures_;
    QList<QToolButton*> bottom_;
};

class TopBar : public QWidget {
    Q_OBJECT
  public:
    explicit TopBar(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    void setTitle(const QString& title);
    QString title() const;
    QToolButton* button(const QString& caption) const;

  signals:
    void hubRequested(app::ui::Hub hub);
    void actionRequested(const QString& actionId);
    void posRequested();

  private:
    class Banner;
    Banner* banner_;
    QLabel* title_;
    QList<QToolButton*> buttons_;
};

}  // namespace app::ui
