// Session: who is logged in, for which company, and the shared values every screen reads.
#pragma once

#include <QString>

#include "session/permission_manager.h"

namespace app {

// One per run, passed to the screens that need it (never a global).
struct Session {
    // The using company (table userunit).
    QString CompanyName;
    QString CompanyAddress;
    QString CompanyPhone;
    QString CompanyContact;

    // The logged-in user; CurrentUserCategory is "系统管理员" for the administrator.
    QString CurrentUserCode;
    QString CurrentUserName;
    QString CurrentUserCategory;
    users::PermissionManager Permissions;

    // The walk-in customer "普通客户", default of every sale.
    QString DefaultCustomerCode;
    QString DefaultCustomerName;

    // "销售" or "维修": set by the action that opens the sales document or list.
    QString DocumentMode = QStringLiteral("销售");
    // Amount received at the last settlement.
    QString ReceivedAmountText;
    // The company line of the shop's branding (OEMINFO "company"), shown by the till's status bar.
    QString OemCompany;

    bool isAdministrator() const { return CurrentUserCategory == users::AdministratorCategory; }
    bool HasPermission(const QString& name) const {
        return users::HasPermission(CurrentUserCategory, Permissions, name);
    }
};

}  // namespace app
