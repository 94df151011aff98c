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

#include "widgets/entry_helpers.h"
#include "widgets/typing.h"

using widgets::MoneyEdit;

struct MoneyKeys {
    const char* typed;
    const char* kept;
};

class MoneyField : public ::testing::TestWithParam<MoneyKeys> {};

TEST_P(MoneyField, KeepsOnlyDigitsAndOnePoint) {
    MoneyEdit edit;
    widgetstest::typeText(&edit, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().kept));
}

INSTANTIATE_TEST_SUITE_P(Keys, MoneyField,
                         ::testing::Values(MoneyKeys{"12a.3.4-5", "12.345"}, MoneyKeys{"-5", "5"},
                                           MoneyKeys{"1,000", "1000"},
                                           MoneyKeys{"１２", ""},  // full-width digits
                                           MoneyKeys{"0.12345", "0.1234"}, MoneyKeys{" 7 ", "7"},
                                           MoneyKeys{".5", ".5"}));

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

TEST(EnterMovesFocus, MovesThroughOneLineFieldsButNotMultiLineTextsOrButtons) {
    QDialog dialog;
    auto* form = new QFormLayout(&dialog);
    auto* name = new QLineEdit;
    auto* amount = new MoneyEdit;
    auto* date = new QDateEdit;
    auto* kind = new QComboBox;
    kind->addItems({"个人", "企业"});
    auto* remark = new QPlainTextEdit;
    auto* save = new QPushButton("保存");
    form->addRow("客户名称：", name);
    form->addRow("金额：", amount);
    form->addRow("日期：", date);
    form->addRow("类别：", kind);
    form->addRow("备注：", remark);
    form->addRow(save);
    widgets::EnterMovesFocus::install(&dialog);
    auto* late = new QLineEdit;  // added after the filter was installed: last in the tab order
    form->addRow("手机号码：", late);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    QSignalSpy saved(save, &QPushButton::clicked);
    name->setFocus();
    const std::vector<QWidget*> chain{amount, date, kind, remark};
    for (QWidget* next : chain) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next)
            << from->metaObject()->className() << " -> "
            << QApplication::focusWidget()->metaObject()->className();
    }
    QTest::keyClick(remark, Qt::Key_Return);  // a new line, the focus stays
    EXPECT_EQ(QApplication::focusWidget(), remark);
    EXPECT_EQ(remark->toPlainText(), "\n");
    late->setFocus();
    QTest::keyClick(late, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), name);  // round to the first field
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    EXPECT_EQ(saved.count(), 1);
}

TEST(TrimmedText, RemovesBlanksAroundTheText) {
    QLineEdit line(" 普通客户  ");
    QPlainTextEdit lines("\n 第一行\n第二行 \n");
    QComboBox box;
    box.setEditable(true);
    box.setEditText("\t企业 ");
    EXPECT_EQ(widgets::TrimmedText(&line), "普通客户");
    EXPECT_EQ(widgets::TrimmedText(&lines), "第一行\n第二行");
    EXPECT_EQ(widgets::TrimmedText(&box), "企业");
}
