// Helpers that drive screens as a person would: keys, and answers to modal boxes.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace testsupport {

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(w, &release);
}

inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Answers the next modal window of type T that opens (a message or input box) with `answer`,
// which must close it. Polls, since the window opens only after the caller's next step.
template <typename T>
void answerNext(std::function<void(T*)> answer, int triesLeft = 300) {
    QTimer::singleShot(10, [answer = std::move(answer), triesLeft] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal && !modal->property("testsupport_seen").toBool()) {
            modal->setProperty("testsupport_seen", true);
            answer(modal);
        } else if (triesLeft > 0) {
            answerNext<T>(answer, triesLeft - 1);
        }
    });
}

// Answers the next message box with `button`, keeping its text.
inline void answerNextMessage(QString* text, QMessageBox::StandardButton button = QMessageBox::Ok) {
    answerNext<QMessageBox>([text, button](QMessageBox* box) {
        if (text) *text = box->text();
        if (QAbstractButton* b = box->button(button)) {
            b->click();  // the static boxes answer with the button clicked
        } else {
            box->done(button);
        }
    });
}

}  // namespace testsupport
