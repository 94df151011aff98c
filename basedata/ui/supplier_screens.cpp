// The supplier screens: their columns, fields and logic calls, and the list's entry point.
#include "basedata/ui/supplier_screens.h"

#include "basedata/customers.h"
#include "basedata/ui/contact_screens.h"

namespace basedata::ui {

namespace {

// One name serves as the form column, the grid column and the list's nameColumn, so the delete
// question shows the supplier's name.
const QString NameColumn = QStringLiteral("供货商名称");

// The bindings are built once on first use and shared by the form layout, the form's initial
// values and the save call.
const std::vector<BoundField<SupplierInput>>& supplierFields() {
    static const std::vector<BoundField<SupplierInput>> fields = {
        {{"编号：", "编号", false, false, true}, &SupplierInput::code},
        {{"供货商名称：", NameColumn, true}, &SupplierInput::name},
        {{"名称拼音间码：", "名称拼音间码"}, &SupplierInput::pinyin},
        {{"联系电话：", "联系电话"}, &SupplierInput::phone},
        {{"手机号码：", "手机号码"}, &SupplierInput::mobile},
        {{"其他联系方式：", "其他联系方式"}, &SupplierInput::other},
        {{"备注：", "备注", false, true}, &SupplierInput::remark},
    };
    return fields;
}

// A new supplier gets the hint on company contacts; an edited one the note on its code.
RecordFormSetup supplierForm(data::Database& db, bool adding) {
    RecordFormSetup setup = BoundFormSetup<SupplierInput>(
        QStringLiteral("供货商资料"), supplierFields(), [&db, adding](const SupplierInput& in) {
            // One dialog layout serves both uses; adding picks which logic call receives the input
            // built from the fields.
            return adding ? AddSupplier(db, in) : EditSupplier(db, in);
        });
    setup.nameColumn = NameColumn;
    setup.pinyinColumn = QStringLiteral("名称拼音间码");
    // A new supplier gets the contact hint under the fields, and an edited one gets the note
    // beside its code, never both.
    if (adding)
        setup.statusText = CustomerHint;
    else
        setup.readOnlyNote = QStringLiteral("（编号不能修改）");
    return setup;
}

}  // namespace

SupplierDialog::SupplierDialog(data::Database& db, QWidget* parent)
    : RecordForm(supplierForm(db, true), BoundValues(NewSupplierInput(db), supplierFields()),
                 parent) {}

SupplierDialog::SupplierDialog(data::Database& db, const QString& code, QWidget* parent)
    : RecordForm(supplierForm(db, false), BoundValues(LoadSupplier(db, code), supplierFields()),
                 parent) {}

Tghs_frm::Tghs_frm(data::Database& db, QWidget* parent)
    : RecordListWindow(
          db,
          {.caption = QStringLiteral("供货商资料"),
           .title = QStringLiteral("供货商资料管理"),
           .columns =
               {
                   {.field = "编号", .width = 90, .footer = widgets::FooterKind::Count},
                   {.field = NameColumn, .width = 200, .footer = widgets::FooterKind::Label},
                   {.field = "名称拼音间码", .width = 130},
                   {.field = "联系电话", .width = 120},
                   {.field = "手机号码", .width = 120},
                   {.field = "联系电话", .width = 120},
                   {.field = "其他联系方式", .width = 240},
                   {.field = "备注", .width = 200},
               },
           .nameColumn = NameColumn,
           .load = &LoadSupplierList,
           .add = [&db](QWidget* p) { return SupplierDialog(db, p).run(); },
           .edit = [&db](QWidget* p,
                         const QString& code) { return SupplierDialog(db, code, p).run(); },
           .remove = DeleteSteps{&CheckSupplierDeletion, &DeleteSupplierQuestion, &DeleteSupplier}},
          parent) {}

void openSupplierList(app::ActionContext& ctx) {
    // The list is modal and returns when it closes.
    Tghs_frm list(ctx.db, ctx.parent);
    list.exec();
}

}  // namespace basedata::ui
