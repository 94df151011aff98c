// The title band of the finance entry dialogs, and their fixed drop-downs.
#include "finance/ui/form_panel.h"

#include <QBoxLayout>
#include <QComboBox>

#include "basedata/ui/record_form.h"
#include "widgets/title_panel.h"

namespace finance::ui {

void AddTitlePanel(basedata::ui::RecordForm& form, const QString& title) {
    if (auto* layout = qobject_cast<QBoxLayout*>(form.layout()))
        layout->insertWidget(0, new widgets::TitlePanel(title, &form));
}

void FixChoice(QComboBox* box, const QString& text, bool locked) {
    if (!box) return;
    box->setEditable(false);
    box->setCurrentIndex(box->findText(text));
    box->setEnabled(!locked);
}

}  // namespace finance::ui
