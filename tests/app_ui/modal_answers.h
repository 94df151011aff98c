// Answering modal dialogs from a test: each handler gets the next modal window that opens.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

namespace testsupport {

// Polls for modal windows while the code under test runs its event loops. Each new modal
// window goes to the next handler in order; a message box without a handler is recorded and
// closed, so that a test never hangs.
class ModalAnswers {
  public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswers() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    void then(Handler handler) { handlers_.push_back(std::move(handler)); }
    // The next modal must be a message box; its title and text are recorded, then `button`.
    void thenPress(QMessageBox::StandardButton button = QMessageBox::Ok) {
        then([button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->close();
        });
    }

    // Title and text of every message box seen, "title|text".
    QStringList boxes;
    int pending() const { return int(handlers_.size()); }

  private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->property("answered").toBool() || !w->isVisible()) return;
        w->setProperty("answered", true);
        if (auto* box = qobject_cast<QMessageBox*>(w))
            boxes << box->windowTitle() + QLatin1Char('|') + box->text();
        if (handlers_.empty()) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->close();
            return;
        }
        Handler h = std::move(handlers_.front());
        handlers_.pop_front();
        // Run outside the timer slot so that a handler may open or close dialogs freely.
        QTimer::singleShot(0, w, [h, w] { h(w); });
    }

    QTimer timer_;
    std::deque<Handler> handlers_;
};

}  // namespace testsupport
