// The main window's work area: the tiled background picture and the embedded hubs, each
// created on its first selection and kept for the rest of the run.
#pragma once

#include <QMap>
#include <QPixmap>
#include <QWidget>

#include "app/ui/hub_form.h"

class QStackedLayout;

namespace app::ui {

class WorkArea : public QWidget {
    Q_OBJECT
  public:
    explicit WorkArea(QWidget* parent = nullptr);
    // The picture repeated row by row over the whole area.
    void setBackgroundTile(const QPixmap& tile);
    // Shows the hub on top, creating it the first time.
    HubForm* select(Hub hub);
    // The hub when it has been created; nullptr otherwise.
    HubForm* hub(Hub hub) const { return hubs_.value(hub); }
    HubForm* current() const;

  signals:
    void actionTriggered(const QString& actionId);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap tile_;
    QStackedLayout* stack_;
    QMap<Hub, HubForm*> hubs_;
};

}  // namespace app::ui
