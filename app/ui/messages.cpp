// The shell's message boxes.
#include "app/ui/messages.h"

#include <QMessageBox>

namespace app::ui {

void ShowInfo(QWidget* parent, const QString& text, const QString& title) {
    // Only the information icon and a single OK button are shown. Nothing is returned.
    QMessageBox::information(parent, title, text);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& title) {
    // No is the default button, so Enter answers No. Only an explicit Yes returns true.
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace app::ui
