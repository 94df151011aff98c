// DateRange: the printed range text.
#include "widgets/date_range.h"

namespace widgets {

QString DateRange::printText() const {
    if (!applied) return QStringLiteral("(全部数据)");
    const QString format = QStringLiteral("yyyy-MM-dd");
    return QStringLiteral("(从%1到%2)").arg(from.toString(format), to.toString(format));
}

}  // namespace widgets
