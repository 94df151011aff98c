// Message boxes of the program.
#include "widgets/messages.h"

#include <QApplication>
#include <QMessageBox>

#include "data/sql_error.h"

namespace widgets {

void ShowError(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, kErrorCaption, text);
}

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

bool RunShowingErrors(QWidget* parent, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const data::SqlError& e) {
        ShowError(parent, e.message());
        return false;
    }
}

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::question(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace widgets
