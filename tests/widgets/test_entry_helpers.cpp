// Entry helpers: Enter moving between fields, the money field's keys, trimmed texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "widgets/entry_helpers.h"
#include "widgets/typing.h"

using widgets::MoneyEdit;

struct MoneyKeys {
    const char* typed;
    const char* kept;
};

class MoneyField : public ::testing::TestWithParam<MoneyKeys> {};

// Each character goes through widgetstest::typeText rather than setText, so the field's key
// filtering is what gets tested.
TEST_P(MoneyField, KeepsOnlyDigitsAndOnePoint) {
    MoneyEdit edit;
    widgetstest::typeText(&edit, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().kept));
}

// Traced cases: "12a.3.4-5" loses the letter, the second and third points and the minus, leaving
// "12.345"; "0.12345" stops at four places after the point; a leading point with no digit before
// it is kept; full-width digits are refused, so the text stays empty.
INSTANTIATE_TEST_SUITE_P(Keys, MoneyField,
                         ::testing::Values(MoneyKeys{"12a.3.4-5", "12.345"}, MoneyKeys{"-5", "5"},
                                           MoneyKeys{"1,000", "1000"},
                                           MoneyKeys{"１２", ""},  // full-width digits
                                           MoneyKeys{"0.12345", "0.1234"}, MoneyKeys{" 7 ", "7"},
                                           MoneyKeys{".5", ".5"}));

// "19.905" minus one Backspace leaves "19.90", which money() reads as 199000 units, so one unit is
// a ten-thousandth (19.90 × 10000). A lone "." has no value, and 12345 units print as "1.2345".
TEST(MoneyFieldValue, BackspaceWorksAndTheAmountIsExact) {
    MoneyEdit edit;
    widgetstest::typeText(&edit, "19.905");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "19.90");
    ASSERT_TRUE(edit.money().has_value());
    EXPECT_EQ(edit.money()->units(), 199000);
    edit.setText(".");
    EXPECT_FALSE(edit.money().has_value());
    edit.setMoney(data::Money::fromUnits(12345));
    EXPECT_EQ(edit.text(), "1.2345");
}

// A small entry form: fields of every kind, a button between them, "保存" and "放弃".
struct EntryForm {
    // The fields are created with new and given to the layout in the constructor, which parents
    // them to dialog, so they are deleted along with dialog.
    QDialog dialog;
    QLineEdit* name = new QLineEdit;
    MoneyEdit* amount = new MoneyEdit;
    QPushButton* choose = new QPushButton("...");  // a button among the fields
    QDateEdit* date = new QDateEdit;
    QComboBox* kind = new QComboBox;
    QCheckBox* member = new QCheckBox("会员");
    QPlainTextEdit* remark = new QPlainTextEdit;
    QPushButton* save = new QPushButton("保存");
    QPushButton* cancel = new QPushButton("放弃");

    explicit EntryForm(bool withDefault = true) {
        auto* form = new QFormLayout(&dialog);
        kind->addItems({"个人", "企业"});
        form->addRow("客户名称：", name);
        form->addRow("金额：", amount);
        form->addRow(choose);
        form->addRow("日期：", date);
        form->addRow("类别：", kind);
        form->addRow(member);
        form->addRow("备注：", remark);
        form->addRow(save);
        form->addRow(cancel);
        // With autoDefault off, the dialog does not make whichever button has focus its default,
        // so only EnterMovesFocus decides what Enter does.
        for (QPushButton* b : {choose, save, cancel}) b->setAutoDefault(false);
        // When withDefault is false, nullptr goes in as the default button; the wrap-around test
        // shows that the last field then leads back to the first.
        widgets::EnterMovesFocus::install(&dialog, withDefault ? save : nullptr);
    }
    void show() {
        dialog.show();
        dialog.activateWindow();
        // Key clicks and QApplication::focusWidget() depend on an active window, so the form is
        // not used until activation is seen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

// Names a widget's class for failure messages; a null focus widget prints "nothing".
std::string classOf(const QWidget* w) {
    return w ? w->metaObject()->className() : "nothing";
}

TEST(EnterMovesFocus, EnterThroughTheWholeFormReachesAndPressesTheDefaultButton) {
    EntryForm f;
    // The chain below expects this field to be reached, so a field added after installation must
    // still take part in Enter moving focus.
    auto* late = new QLineEdit;  // added after the filter was installed
    static_cast<QFormLayout*>(f.dialog.layout())->insertRow(1, "手机号码：", late);
    // Places the late field between name and amount in the tab order, matching the row it was
    // inserted at.
    QWidget::setTabOrder(f.name, late);
    QWidget::setTabOrder(late, f.amount);
    f.show();
    QSignalSpy saved(f.save, &QPushButton::clicked);
    QSignalSpy chosen(f.choose, &QPushButton::clicked);

    f.name->setFocus();
    // These are the expected stops for successive Return presses from name. choose is absent
    // because Enter passes over the button among the fields, and save ends the chain.
    const std::vector<QWidget*> chain{late, f.amount, f.date, f.kind, f.member, f.remark, f.save};
    for (QWidget* next : chain) {
        QWidget* from = QApplication::focusWidget();
        // Each press goes to whichever widget has focus at that moment, so a wrong step is
        // reported as the class it left and the class it reached.
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << classOf(from) << " -> " << classOf(QApplication::focusWidget());
    }
    EXPECT_EQ(saved.count(), 0);  // reaching "保存" does not press it yet
    QTest::keyClick(f.save, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(chosen.count(), 0);  // the button among the fields was passed over
    // Plain Return in remark moved focus on without adding a line break.
    EXPECT_TRUE(f.remark->toPlainText().isEmpty());
}

TEST(EnterMovesFocus, ShiftEnterBreaksTheLineOfAMultiLineText) {
    EntryForm f;
    f.show();
    f.remark->setFocus();
    widgetstest::typeText(f.remark, "第一行");
    // Shift+Return is the only way to break a line in the multi-line field: focus stays, and "\n"
    // goes between the two typed lines.
    QTest::keyClick(f.remark, Qt::Key_Return, Qt::ShiftModifier);
    widgetstest::typeText(f.remark, "第二行");
    EXPECT_EQ(QApplication::focusWidget(), f.remark);
    EXPECT_EQ(f.remark->toPlainText(), "第一行\n第二行");
    QTest::keyClick(f.remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.save);
}

TEST(EnterMovesFocus, WithoutADefaultButtonTheLastFieldGoesRoundToTheFirst) {
    EntryForm f(false);
    f.show();
    f.remark->setFocus();
    QTest::keyClick(f.remark, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.name) << classOf(QApplication::focusWidget());
}

TEST(PressButtonsOnEnter, EnterOnAFocusedButtonPressesIt) {
    EntryForm f;
    f.show();
    QSignalSpy chosen(f.choose, &QPushButton::clicked);
    QSignalSpy cancelled(f.cancel, &QPushButton::clicked);
    f.choose->setFocus();
    QTest::keyClick(f.choose, Qt::Key_Return);
    f.cancel->setFocus();
    // Keypad Enter arrives as Key_Enter with KeypadModifier and is expected to click the button
    // just as Return does.
    QTest::keyClick(f.cancel, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(cancelled.count(), 1);

    // Also in a window without the fields' filter: a tool button of a hub, say.
    QWidget hub;
    auto* button = new QToolButton(&hub);
    hub.show();
    hub.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&hub));
    // Installed on the application object after the window is up, so it also covers windows that
    // have no EnterMovesFocus.
    widgets::PressButtonsOnEnter(QCoreApplication::instance());
    QSignalSpy pressed(button, &QToolButton::clicked);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
}

TEST(TrimmedText, RemovesBlanksAroundTheText) {
    QLineEdit line(" 普通客户  ");
    QPlainTextEdit lines("\n 第一行\n第二行 \n");
    QComboBox box;
    box.setEditable(true);
    box.setEditText("\t企业 ");
    EXPECT_EQ(widgets::TrimmedText(&line), "普通客户");
    // For the multi-line text, only the blanks and newlines at the two ends go; the inner line
    // break stays.
    EXPECT_EQ(widgets::TrimmedText(&lines), "第一行\n第二行");
    EXPECT_EQ(widgets::TrimmedText(&box), "企业");
}
