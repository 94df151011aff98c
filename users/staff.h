// Staff records (table zyinfo): the list, adding, editing and deleting a staff member together
// with the login that belongs to it.
#pragma once

#include <QStringList>

#include "basedata/entry_result.h"
#include "data/database.h"

namespace users {

// The list's print template (relative to the shop folder) and its report title.
inline const QString StaffListTemplate = QStringLiteral("rm/zy_list.rmf");
inline const QString StaffListTitle = QStringLiteral("职员资料");

// The sexes the drop-down offers; other text may be typed.
QStringList StaffSexes();

struct StaffInput {
    QString code;  // 编号, equal to users.bianhao of the staff member's login
    QString name;  // 姓名, the login name
    QString pinyin;
    QString sex;     // 性别
    QString idCard;  // 身份证号码
    QString phone;   // 联系电话
    QString mobile;  // 手机号码
    QString other;   // 其他联系方式
    QString remark;  // 备注
};

data::ResultSet LoadStaffList(data::Database& db);

// A new staff form with the next code ("ZY" + six digits).
StaffInput NewStaffInput(data::Database& db);
// The staff member with this code, for the edit form; blank when there is none.
StaffInput LoadStaff(data::Database& db, const QString& code);

// Adds a staff member; the name must be given and not be taken. A code taken meanwhile is
// replaced by the next free one (returned as `code`).
basedata::EntryResult AddStaff(data::Database& db, const StaffInput& input);
// Writes an edited staff member; the name must be given (it may equal another's).
basedata::EntryResult EditStaff(data::Database& db, const StaffInput& input);

// A staff member who handled a sales line cannot be deleted: the refusal, or an empty text.
QString CheckStaffDeletion(data::Database& db, const QString& code);
basedata::Question DeleteStaffQuestion(const QString& code, const QString& name);
// Deletes the staff member and its login in one transaction. Payments, refunds and purchases
// keep the old code.
basedata::EntryResult DeleteStaff(data::Database& db, const QString& code);

}  // namespace users
