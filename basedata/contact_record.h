// The record customers and suppliers share: code, name, pinyin initials, phone, mobile, other
// contact and remark. Each table names its own name and pinyin columns.
#pragma once

#include "data/database.h"

namespace basedata {

struct ContactInput {
    QString code;  // 编号
    QString name;  // 客户名称 / 供货商名称
    QString pinyin;
    QString phone;   // 联系电话
    QString mobile;  // 手机号码
    QString other;   // 其他联系方式 (the customer screens label it "地址")
    QString remark;  // 备注
};

// A record filled from rows[row]; an empty record for a row outside the rows.
ContactInput ContactFromRow(const data::ResultSet& rows, int row, QStringView nameColumn,
                            QStringView pinyinColumn);

// The values the insert and update statements bind, all trimmed: :bh (the given code), the
// name under `nameParam`, :py, :lxdh, :sjhm, :qtlxfs and :bz.
data::Params ContactParams(const ContactInput& in, const QString& code, const QString& nameParam);

}  // namespace basedata
