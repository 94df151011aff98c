// Texts shared by the base-data operations.
#include "basedata/entry_result.h"

namespace basedata {

QString NotANumberText(const QString& text) {
    return QStringLiteral("'%1' 不是有效的数字").arg(text.trimmed());
}

}  // namespace basedata
