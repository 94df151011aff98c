// The staff screens: their columns, fields and logic calls, and the entry points.
#include "users/ui/staff_screens.h"

namespace users::ui {

namespace {

using basedata::ui::BoundField;

// Every place that names the staff name column reads this one constant: the name field, the form's
// nameColumn and the list's column and nameColumn. They therefore always agree.
const QString NameColumn = QStringLiteral("姓名");

// The list is built once, on the first call. The same vector both lays out the form and reads the
// starting values through BoundValues, so fields and values keep one order. Each entry pairs a
// field description with the StaffInput member it reads and writes.
const std::vector<BoundField<StaffInput>>& staffFields() {
    static const std::vector<BoundField<StaffInput>> fields = {
        {{"编号：", "编号", false, false, true}, &StaffInput::code},
        {{"姓名：", NameColumn, true}, &StaffInput::name},
        {{"姓名拼音间码：", "姓名拼音间码"}, &StaffInput::pinyin},
        {{"性别：", "性别", false, false, false, StaffSexes()}, &StaffInput::sex},
        {{"身份证号码：", "身份证号码"}, &StaffInput::idCard},
        {{"联系电话：", "联系电话"}, &StaffInput::phone},
        {{"手机号码：", "手机号码"}, &StaffInput::mobile},
        {{"其他联系方式：", "其他联系方式"}, &StaffInput::other},
        {{"备注：", "备注", false, true}, &StaffInput::remark},
    };
    return fields;
}

// Turns a plain save function into the form's save callback. The lambda captures db by reference,
// so the database must outlive the form. Only the caption, the read-only note and the save
// function differ between the new and edit dialogs.
basedata::ui::RecordFormSetup staffForm(data::Database& db, const QString& caption,
                                        const QString& codeNote,
                                        basedata::EntryResult (*save)(data::Database&,
                                                                      const StaffInput&)) {
    basedata::ui::RecordFormSetup setup = basedata::ui::BoundFormSetup<StaffInput>(
        caption, staffFields(), [&db, save](const StaffInput& in) { return save(db, in); });
    setup.nameColumn = NameColumn;
    setup.pinyinColumn = QStringLiteral("姓名拼音间码");
    setup.readOnlyNote = codeNote;
    return setup;
}

}  // namespace

// The new dialog starts from the values NewStaffInput gives, has no read-only note and stores
// through AddStaff.
Tnew_zy_frm::Tnew_zy_frm(data::Database& db, QWidget* parent)
    : RecordForm(staffForm(db, QStringLiteral("新增职员资料"), {}, &AddStaff),
                 BoundValues(NewStaffInput(db), staffFields()), parent) {}

// The edit dialog starts from the member LoadStaff finds for `code`, shows the note that the code
// cannot change, and stores through EditStaff.
Tedit_zy_frm::Tedit_zy_frm(data::Database& db, const QString& code, QWidget* parent)
    : RecordForm(
          staffForm(db, QStringLiteral("修改"), QStringLiteral("（编号不能修改）"), &EditStaff),
          BoundValues(LoadStaff(db, code), staffFields()), parent) {}

// 编号 carries the footer label and 姓名 the row count; 备注 is loaded but hidden. The add and edit
// lambdas capture db by reference and build and run a fresh modal form on each call. Removal runs
// the three steps in order: check, question, delete. The print template path is `home` joined with
// StaffListTemplate by '/'.
Tzhiyuan_frm::Tzhiyuan_frm(data::Database& db, const app::Session& session, const QString& home,
                           QWidget* parent)
    : RecordListWindow(
          db,
          {.caption = QStringLiteral("职员"),
           .title = QStringLiteral("职员资料管理"),
           .columns =
               {
                   {.field = "编号", .width = 90, .footer = widgets::FooterKind::Label},
                   {.field = NameColumn, .width = 120, .footer = widgets::FooterKind::Count},
                   {.field = "姓名拼音间码", .width = 110},
                   {.field = "性别", .width = 60},
                   {.field = "身份证号码", .width = 180},
                   {.field = "联系电话", .width = 120},
                   {.field = "手机号码", .width = 120},
                   {.field = "其他联系方式", .width = 200},
                   {.field = "备注", .hidden = true},
               },
           .nameColumn = NameColumn,
           .load = &LoadStaffList,
           .add = [&db](QWidget* p) { return Tnew_zy_frm(db, p).run(); },
           .edit = [&db](QWidget* p,
                         const QString& code) { return Tedit_zy_frm(db, code, p).run(); },
           .remove =
               basedata::ui::DeleteSteps{&CheckStaffDeletion, &DeleteStaffQuestion, &DeleteStaff},
           .print = basedata::ui::ListPrint{home + u'/' + StaffListTemplate, StaffListTitle,
                                            QStringLiteral("Memo16"), QStringLiteral("Memo17"),
                                            session.CompanyName}},
          parent) {}

// The list lives on the stack and is shown modally, so it is destroyed when exec returns.
void openStaffList(app::ActionContext& ctx) {
    Tzhiyuan_frm list(ctx.db, ctx.session, ctx.home, ctx.parent);
    list.exec();
}

// chooseFor is called before exec, so choose mode and the receiver are in place before the list
// appears.
void chooseStaff(app::ActionContext& ctx, const basedata::ChooserCall& call,
                 basedata::ui::HandoverReceiver receiver) {
    Tzhiyuan_frm list(ctx.db, ctx.session, ctx.home, ctx.parent);
    list.chooseFor(call, std::move(receiver));
    list.exec();
}

}  // namespace users::ui
