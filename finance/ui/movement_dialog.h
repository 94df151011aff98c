// MovementDialog: the frame the income/expense screen and the transfer screen share — number,
// company, date, handler, amount in figures and words, memo, "确定" and "取消".
#pragma once

#include <QDialog>

#include "basedata/entry_result.h"
#include "finance/ui/entry_parts.h"

class QDateEdit;
class QGridLayout;

namespace finance::ui {

class MovementDialog : public QDialog {
    Q_OBJECT

  public:
    // The number the movement was saved under; empty until it is saved.
    QString savedNumber() const { return savedNumber_; }
    // Shows the screen modally; true when a movement was saved.
    bool run() { return exec() == QDialog::Accepted; }

  protected:
    // Starts with the next movement number, the company and the user as handler (no one for
    // the administrator); `opener` is what the staff chooser is told.
    MovementDialog(data::Database& db, app::Session& session, const QString& home,
                   basedata::ChooserOpener opener, QWidget* parent);

    // Lays the screen out: title band, number and company, date, the screen's own rows
    // (`rows`, a grid of four columns), amount, memo with its hint and the buttons.
    void layOut(const QString& caption, const QString& numberLabel, QGridLayout* rows);

    // Checks and writes the movement; "确定" runs it.
    virtual void save() = 0;
    // Shows a refusal and puts the focus on the field it names; true when it was a refusal.
    bool refused(const basedata::EntryResult& result);
    // The widget of a field a refusal names; screens add their own.
    virtual QWidget* fieldFor(const QString& name) const;

    ChooserHost host_;
    QLineEdit* number_;
    QLineEdit* company_;
    QDateEdit* date_;
    ChosenField handler_;
    AmountFields amount_;
    QPlainTextEdit* memo_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QString savedNumber_;
};

}  // namespace finance::ui
