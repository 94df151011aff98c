// Till screen test support: a till window on the shop's three products, its drawer and printer
// files of the test, and the keys a cashier types.
#pragma once

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app_ui/modal_answers.h"
#include "pos/pos_fixture.h"
#include "pos/ui/till_window.h"

namespace postest {

using data::Money;

inline Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

class TillScreenTest : public postest::TillTest {
  protected:
    void SetUp() override {
        TillTest::SetUp();
        addShopProducts();
        // Drawer and printer are files of the test, so that a checkout touches no real device.
        useFileDevices();
        till = std::make_unique<pos::ui::Tpos_frm>(
            db, shopFolder(), pos::TillOperator{"ZY000002", "ZY000002", "KH000001"},
            pos::ui::Tpos_frm::Setup{QStringLiteral("文华文具"), QStringLiteral("张三"),
                                     QStringLiteral("砚台软件工作室")});
        till->show();
        box_ = till->findChild<QLineEdit*>("barcode");
        ASSERT_NE(box_, nullptr);
    }

    void type(const QString& keys) { QTest::keyClicks(box_, keys); }
    void scan(const QString& code) {
        type(code);
        QTest::keyClick(box_, Qt::Key_Return);
    }
    // The next modal is the value dialog: types `value` and presses Enter in it.
    void answerValue(const QString& value) {
        answers.then([value](QWidget* w) {
            auto* edit = w->findChild<QLineEdit*>("value");
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, value);
            QTest::keyClick(edit, Qt::Key_Return);
            // Enter refused by the kind leaves the dialog open: close it so the test goes on.
            if (w->isVisible()) static_cast<QDialog*>(w)->reject();
        });
    }
    // Posts the code's digits and Enter as a scanner types them: all queued before any is read.
    void postScan(const QString& code) {
        for (QChar c : code)
            QCoreApplication::postEvent(
                box_, new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier,
                                    QString(c)));
        QCoreApplication::postEvent(
            box_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"));
    }
    const pos::PosLineSet& lines() { return till->till().lines(); }
    // Writes a picture of the window when INKSTONE_SHOT_DIR names a folder.
    static void shot(QWidget* w, const char* name) {
        const QString dir = qEnvironmentVariable("INKSTONE_SHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        QCoreApplication::processEvents();  // lay out what the last key changed
        w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
    }

    testsupport::ModalAnswers answers;
    std::unique_ptr<pos::ui::Tpos_frm> till;
    QLineEdit* box_ = nullptr;
};

}  // namespace postest
