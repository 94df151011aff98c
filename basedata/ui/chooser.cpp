// Handing a chosen row from a list in choose mode to the screen that opened it.
#include "basedata/ui/chooser.h"

#include <QDialog>

#include "widgets/messages.h"

namespace basedata::ui {

void ChooseRow(QDialog& list, data::Database& db, const ChooserCall& call,
               const data::ResultSet& rows, int row, const HandoverReceiver& receiver) {
    const Handover handover = HandOver(db, call, rows, row);
    if (!handover.accepted) {
        if (!handover.message.isEmpty()) widgets::ShowMessage(&list, handover.message);
        return;
    }
    if (receiver) receiver(handover);
    if (handover.closeList) list.accept();
}

}  // namespace basedata::ui
