// Message boxes of the program, and Qt's Chinese texts.
#include "widgets/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <initializer_list>
#include <utility>

#include "data/sql_error.h"

namespace widgets {

namespace {

using Button = std::pair<QMessageBox::StandardButton, const char*>;

// A box with standard buttons (tests and Qt find them by their role) captioned in Chinese.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, std::initializer_list<Button> buttons,
                                QMessageBox::StandardButton defaultButton) {
    // The box starts with no buttons. Each button is added by its standard role and only its
    // caption is replaced, so exec() still returns the standard button value.
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    for (const auto& [which, caption] : buttons)
        box.addButton(which)->setText(QString::fromUtf8(caption));
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace

void ShowError(QWidget* parent, const QString& text) {
    ask(parent, QMessageBox::Warning, kErrorCaption, text, {{QMessageBox::Ok, "确定"}},
        QMessageBox::Ok);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title) {
    ask(parent, QMessageBox::Information, title, text, {{QMessageBox::Ok, "确定"}},
        QMessageBox::Ok);
}

// For example, "保存产品资料失败" with error "x" gives "保存产品资料失败：\nx". An empty operation gives the error
// text alone.
QString FailureText(const QString& operation, const QString& error) {
    if (operation.isEmpty()) return error;
    return operation + QStringLiteral("：\n") + error;
}

// SqlError is caught first so that its own message() is shown. Other std::exception types show
// what(), and anything else shows a fixed text. The box is shown only after the handler has
// finished. The result is true only when step returns normally.
bool RunShowingErrors(QWidget* parent, const QString& operation,
                      const std::function<void()>& step) {
    QString error;
    try {
        step();
        return true;
    } catch (const data::SqlError& e) {
        error = e.message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("未知错误");
    }
    ShowError(parent, FailureText(operation, error));
    return false;
}

bool RunShowingErrors(QWidget* parent, const std::function<void()>& step) {
    // An empty operation makes FailureText return just the error text.
    return RunShowingErrors(parent, {}, step);
}

bool AskOkCancel(QWidget* parent, const QString& title, const QString& text) {
    // Cancel is the default button, so pressing Enter without choosing answers false.
    return ask(parent, QMessageBox::Question, title, text,
               {{QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}},
               QMessageBox::Cancel) == QMessageBox::Ok;
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    return AskYesNo(parent, title, text, QStringLiteral("是"), QStringLiteral("否"));
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text, const QString& yesText,
              const QString& noText) {
    // The box is built directly because the captions come in as QStrings from the caller, whereas
    // ask() takes UTF-8 literals.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(yesText);
    box.button(QMessageBox::No)->setText(noText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Save is the default button. Any result other than Save or Discard becomes Cancel.
SaveAnswer AskSaveChanges(QWidget* parent, const QString& title, const QString& text) {
    switch (ask(parent, QMessageBox::Question, title, text,
                {{QMessageBox::Save, "保存"},
                 {QMessageBox::Discard, "不保存"},
                 {QMessageBox::Cancel, "取消"}},
                QMessageBox::Save)) {
        case QMessageBox::Save:
            return SaveAnswer::Save;
        case QMessageBox::Discard:
            return SaveAnswer::Discard;
        default:
            return SaveAnswer::Cancel;
    }
}

bool AskDiscardChanges(QWidget* parent) {
    return AskYesNo(parent, QStringLiteral("询问："), kDiscardQuestion);
}

bool LoadChineseQtTexts(QCoreApplication* application) {
    // The translator is parented to the application so that it lives as long as the application
    // does. When loading fails, it is deleted at once and nothing is installed.
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace widgets
