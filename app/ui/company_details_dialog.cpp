// The company details dialog.
#include "app/ui/company_details_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/company_details.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace app::ui {

Tuser_unit_frm::Tuser_unit_frm(data::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
    setWindowTitle(QStringLiteral("请输入本软件使用单位的名称"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* form = new QFormLayout(page);
    form->setContentsMargins(18, 18, 18, 18);
    form->setVerticalSpacing(12);
    name_ = new QLineEdit(page);
    address_ = new QLineEdit(page);
    phone_ = new QLineEdit(page);
    contact_ = new QLineEdit(page);
    // A minimum width keeps all four fields equally wide.
    for (QLineEdit* field : {name_, address_, phone_, contact_}) field->setMinimumWidth(320);
    // Address, phone and contact are capped at 50 characters; the name gets no cap here.
    for (QLineEdit* field : {address_, phone_, contact_}) field->setMaxLength(50);
    form->addRow(QStringLiteral("公司名称:"), name_);
    form->addRow(QStringLiteral("联系地址:"), address_);
    form->addRow(QStringLiteral("电话:"), phone_);
    form->addRow(QStringLiteral("联系人:"), contact_);
    tabs->addTab(page, QStringLiteral("公司信息"));
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Auto-default is off on both buttons, so a focused button is not pressed by Enter.
    ok_ = new QPushButton(QStringLiteral("确定(&Y)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    ok_->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &Tuser_unit_frm::save);
    connect(cancel, &QPushButton::clicked, this, &Tuser_unit_frm::reject);

    // The fields start from the stored details, so the dialog also serves to change existing ones.
    const CompanyDetails current = ReadCompanyDetails(db_);
    name_->setText(current.name);
    address_->setText(current.address);
    phone_->setText(current.phone);
    contact_->setText(current.contact);
    widgets::EnterMovesFocus::install(this, ok_);
    // Fixed at the size hint, taken after the fields and buttons exist, so the dialog cannot be
    // resized.
    setFixedSize(sizeHint());
}

void Tuser_unit_frm::save() {
    widgets::RunShowingErrors(this, QStringLiteral("保存公司资料失败"), [&] {
        // The braced values follow the order name, address, phone, contact; an exception while
        // saving is shown by RunShowingErrors and leaves the dialog open.
        const QString message = SaveCompanyDetails(
            db_, {name_->text(), address_->text(), phone_->text(), contact_->text()});
        widgets::ShowMessage(this, message);
        // Success is recognised only by the returned text equalling CompanyDetailsSavedText; any
        // other text is shown as a refusal, and focus goes back to the name so it can be
        // corrected.
        if (message == CompanyDetailsSavedText)
            accept();
        else
            name_->setFocus();
    });
}

}  // namespace app::ui
