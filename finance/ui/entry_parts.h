// Parts the income/expense screen and the transfer screen share: a chosen record shown by name
// with its code and "查找", the amount in figures and in words, the memo, and the choosers.
#pragma once

#include <QString>

#include "basedata/choosers.h"
#include "data/database.h"
#include "session/session.h"

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace widgets {
class MoneyEdit;
}

namespace finance::ui {

// A record picked through a chooser: its name (read-only), its code (read-only, shown or kept
// hidden) and the "查找" button. Object names are <name>Name, <name>Code and <name>Find.
struct ChosenField {
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* find = nullptr;

    void set(const QString& codeText, const QString& nameText) const;
    QString codeText() const;
    QString nameText() const;
};
ChosenField MakeChosenField(QWidget* parent, const QString& objectName);

// "小写" and "大写": the amount as typed (starts at "0") and the amount in words, refreshed when
// Enter is pressed in the amount or the amount is left.
struct AmountFields {
    widgets::MoneyEdit* amount = nullptr;
    QLineEdit* words = nullptr;
};
AmountFields MakeAmountFields(QWidget* parent);

// The memo field of a few lines; the hint under it asks for at most 100 characters.
QPlainTextEdit* MakeMemo(QWidget* parent);

// What the screens need to open a chooser.
struct ChooserHost {
    data::Database& db;
    app::Session& session;
    QString home;
};

// The staff list in choose mode; the chosen member's code and name go into `field`.
void ChooseHandler(ChooserHost& host, QWidget* parent, basedata::ChooserOpener opener,
                   ChosenField field);
// The account list in choose mode; the chosen account's code and name go into `field`.
void ChooseAccount(ChooserHost& host, QWidget* parent, basedata::ChooserOpener opener,
                   ChosenField field);

}  // namespace finance::ui
