// What a screen is opened with: the action that opens it, the context it gets (database,
// session, shop folder, parent window) and the registry in which each subsystem's screens are
// found by action id.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "data/database.h"
#include "session/session.h"

class QWidget;

namespace app {

struct ActionDef {
    QString id;            // e.g. "jib_khzl"
    QString caption;       // caption of the menu item or hub button
    QString permission;    // permission item checked first; empty: no check
    QString screen;        // the screen (class name) or built-in behaviour it opens
    QString documentMode;  // put into Session::DocumentMode before the screen opens; empty: kept
    QString setup;         // how the screen is set up for this action; empty: as it is
};

// What an opener gets: the open database, the session, the shop folder and the parent window.
struct ActionContext {
    data::Database& db;
    Session& session;
    QString home;
    QWidget* parent = nullptr;
};

using ScreenOpener = std::function<void(const ActionDef&, ActionContext&)>;

// The screens that can be opened now, keyed by action id. Each subsystem adds its screens; an
// action without an opener says that its screen is not available yet.
class ScreenRegistry {
  public:
    void add(const QString& actionId, ScreenOpener opener) {
        openers_.insert(actionId, std::move(opener));
    }
    void remove(const QString& actionId) { openers_.remove(actionId); }
    const ScreenOpener* find(const QString& actionId) const;

  private:
    QHash<QString, ScreenOpener> openers_;
};

inline const QString NotAvailableTitle = QStringLiteral("提示");
// The plain message of an action whose screen is not part of this version yet.
QString NotAvailableText(const QString& caption);

}  // namespace app
