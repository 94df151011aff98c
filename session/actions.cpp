// The screen registry and the notice of a screen not in this version.
#include "session/actions.h"

namespace app {

const ScreenOpener* ScreenRegistry::find(const QString& actionId) const {
    const auto it = openers_.constFind(actionId);
    return it == openers_.constEnd() ? nullptr : &it.value();
}

QString NotAvailableText(const QString& caption) {
    return QStringLiteral("“%1”的界面在这个版本中还没有提供。").arg(caption.trimmed());
}

}  // namespace app
