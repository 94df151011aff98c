// Filling and binding the record customers and suppliers share.
#include "basedata/contact_record.h"

namespace basedata {

ContactInput ContactFromRow(const data::ResultSet& rows, int row, QStringView nameColumn,
                            QStringView pinyinColumn) {
    // Any row of an empty result falls outside, so LoadCustomer gives a blank record for an
    // unknown code.
    if (row < 0 || row >= rows.rowCount()) return {};
    return {rows.text(row, u"编号"),      rows.text(row, nameColumn),
            rows.text(row, pinyinColumn), rows.text(row, u"联系电话"),
            rows.text(row, u"手机号码"),  rows.text(row, u"其他联系方式"),
            rows.text(row, u"备注")};
}

// The code is bound as given, not trimmed; the customer operations pass it already trimmed or
// freshly generated.
data::Params ContactParams(const ContactInput& in, const QString& code, const QString& nameParam) {
    return {{"bh", code},
            {nameParam, in.name.trimmed()},
            {"py", in.pinyin.trimmed()},
            {"lxdh", in.phone.trimmed()},
            {"sjhm", in.mobile.trimmed()},
            {"qtlxfs", in.other.trimmed()},
            {"bz", in.remark.trimmed()}};
}

}  // namespace basedata
