// Message boxes of the program.
#include "widgets/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace widgets {

void ShowError(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, kErrorCaption, text);
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace widgets
