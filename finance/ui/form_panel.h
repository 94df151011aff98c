// Small pieces the finance screens share.
#pragma once

#include <QString>

class QComboBox;

namespace basedata::ui {
class RecordForm;
}

namespace finance::ui {

// Puts the shaded title band above the fields of an entry dialog.
void AddTitlePanel(basedata::ui::RecordForm& form, const QString& title);

// Turns a drop-down field into a fixed choice among its entries showing `text`, locked when
// asked (the kind of an edited item, or the kind the income or expense screen asks for).
void FixChoice(QComboBox* box, const QString& text, bool locked);

}  // namespace finance::ui
