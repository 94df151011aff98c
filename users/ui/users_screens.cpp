// The users screens as the main window opens them.
#include "users/ui/users_screens.h"

#include "users/ui/assign_passwords_window.h"
#include "users/ui/login_dialog.h"
#include "users/ui/own_password_dialog.h"
#include "users/ui/permission_tree_window.h"

namespace users::ui {

// The outcome is read after exec returns. On Quit the dialog does not end the program; the caller
// must act on it.
LoginOutcome runLogin(data::Database& db, app::Session& session, QWidget* parent, bool shiftChange,
                      const QPixmap& passPicture, const QString& oemCompany) {
    Tpass_frm dialog(db, session, shiftChange, passPicture, oemCompany, parent);
    dialog.exec();
    return dialog.outcome();
}

void editOwnPassword(data::Database& db, app::Session& session, QWidget* parent) {
    Tpass_edit_frm dialog(db, session, parent);
    dialog.exec();
}

void assignStaffPasswords(data::Database& db, QWidget* parent) {
    Tpw_set_frm window(db, parent);
    window.exec();
}

// editUser loads that user's tree before the window is shown. Only a dialog accepted with
// QDialog::Accepted counts as saved.
bool EditUserPermissions(data::Database& db, qint64 userId, const QString& userName,
                         QWidget* parent) {
    TfrmPromise window(db, parent);
    window.editUser(userId, userName);
    return window.exec() == QDialog::Accepted;
}

// designItems switches the window to design mode before it is shown; how the window closes is not
// reported.
void DesignPermissionItems(data::Database& db, QWidget* parent) {
    TfrmPromise window(db, parent);
    window.designItems();
    window.exec();
}

}  // namespace users::ui
