// The main window's database switches: practice database, user database, a chosen file.
#include <QAction>
#include <QFileInfo>

#include "app/ui/main_window.h"
#include "app/ui/select_database_dialog.h"
#include "data/shop_folder.h"
#include "import/ui/import_window.h"
#include "widgets/messages.h"

namespace app::ui {

void Tmain_frm::showSwitchOutcome(const SwitchOutcome& outcome) {
    // Every error is shown before a must-quit outcome closes the window. Callers still check
    // mustQuit themselves so they can stop.
    for (const QString& error : outcome.errors) widgets::ShowError(this, error);
    if (outcome.mustQuit) quitWithoutAsking();
}

void Tmain_frm::syncDatabaseChoice() {
    // A path equal to the sample database checks the sample item, and the shop database checks the
    // user item. A chosen file elsewhere leaves both unchecked, which the optional exclusive group
    // allows.
    sampleChoice_->setChecked(db_.path() == data::sampleDatabasePath(home_));
    userChoice_->setChecked(db_.path() == data::shopDatabasePath(home_));
}

void Tmain_frm::useSampleDatabase() {
    const SwitchOutcome out = UseSampleDatabase(db_, home_);
    showSwitchOutcome(out);
    if (out.mustQuit) return;
    // The checks are synced again even when nothing switched. This undoes the toggle the click
    // itself made.
    syncDatabaseChoice();
    if (!out.switched) return;
    creationHandler();
    if (!runShowHandler()) return;
    // The plain title was set by creationHandler, so the sample suffix is added only after a
    // successful login.
    setWindowTitle(branding_.title() + SampleModeCaption);
    widgets::ShowMessage(this, out.message);
}

void Tmain_frm::useUserDatabase() {
    const SwitchOutcome out = UseUserDatabase(db_, home_);
    showSwitchOutcome(out);
    if (out.mustQuit) return;
    syncDatabaseChoice();
    // Unlike the sample switch, this one reruns both handlers without looking at out.switched.
    creationHandler();
    if (!runShowHandler()) return;
    widgets::ShowMessage(this, out.message);
}

void Tmain_frm::chooseDatabaseFile() {
    TfrmSelDB dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    switchToChosenDatabase(dialog.path());
}

void Tmain_frm::importOldDatabase() {
    importing::ui::TfrmImportMdb window(QFileInfo(data::shopDatabasePath(home_)).absolutePath(),
                                        db_.path(), this);
    window.exec();
    // The imported file is opened only if the import window asks for the switch.
    if (window.switchRequested()) switchToChosenDatabase(window.importedDatabase());
}

void Tmain_frm::switchToChosenDatabase(const QString& path) {
    const SwitchOutcome out = OpenChosenDatabase(db_, path);
    showSwitchOutcome(out);
    if (out.mustQuit || !out.switched) return;
    widgets::ShowMessage(this, out.message);
    syncDatabaseChoice();
    creationHandler();
    // A chosen file that is the sample database also gets the sample suffix.
    if (runShowHandler() && db_.path() == data::sampleDatabasePath(home_))
        setWindowTitle(branding_.title() + SampleModeCaption);
}

}  // namespace app::ui
