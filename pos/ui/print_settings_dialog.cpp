// The print settings: how the till prints at checkout, on which printer, with which heading
// and footer lines.
#include "pos/ui/print_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/till_settings.h"
#include "pos/ui/cash_box_dialog.h"
#include "widgets/messages.h"

namespace pos::ui {

namespace {

// The object name is taken as Latin-1, which fits the ASCII names passed here.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The group box takes over the layout, so the caller must not reuse it.
QGroupBox* group(QWidget* parent, const QString& title, QLayout* content) {
    auto* box = new QGroupBox(title, parent);
    box->setLayout(content);
    return box;
}

}  // namespace

Tpos_set_frm::Tpos_set_frm(const QString& shopFolder, const QStringList& printers, QWidget* parent)
    : QDialog(parent), shopFolder_(shopFolder) {
    setObjectName(QStringLiteral("Tpos_set_frm"));
    setWindowTitle(QStringLiteral("POS打印设置"));
    const PrintSettings s = LoadPrintSettings(shopFolder_);

    printPos_ = new QCheckBox(QStringLiteral("打印小票样式"), this);
    printPos_->setObjectName(QStringLiteral("printPos"));
    printPos_->setChecked(s.PrintPos);
    printAsInvoice_ = new QCheckBox(QStringLiteral("打印单据样式"), this);
    printAsInvoice_->setObjectName(QStringLiteral("printAsInvoice"));
    printAsInvoice_->setChecked(s.PrintAsInvoice);
    auto* note = new QLabel(QStringLiteral("提示：只能选择一个打印方式"), this);
    note->setStyleSheet(QStringLiteral("color: #a00000;"));

    // The installed queues; a receipt printer on a device path (/dev/usb/lp0) is typed in.
    printer_ = new QComboBox(this);
    printer_->setObjectName(QStringLiteral("printer"));
    printer_->setEditable(true);
    printer_->setInsertPolicy(QComboBox::NoInsert);
    printer_->addItems(printers);
    printer_->setToolTip(QStringLiteral("可直接输入设备路径，例如 /dev/usb/lp0"));
    // An empty stored printer keeps the first queue selected, if there is one. A stored name that
    // is not among the queues, such as a device path, is shown as the edit text so it is saved
    // back unchanged.
    if (!s.xpdyjset.isEmpty()) {
        const int row = printer_->findText(s.xpdyjset);
        if (row >= 0)
            printer_->setCurrentIndex(row);
        else
            printer_->setEditText(s.xpdyjset);
    }
    auto* printerLayout = new QVBoxLayout;
    printerLayout->addWidget(printer_);
    // The gray note appears only when no queue was passed in, and the field then holds whatever is
    // typed or was stored.
    if (printers.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("没有找到已安装的打印机 (CUPS)"), this);
        none->setObjectName(QStringLiteral("noPrinters"));
        none->setStyleSheet(QStringLiteral("color: gray;"));
        printerLayout->addWidget(none);
    }

    t1_ = lineEdit(this, "T1", s.T1);
    t2_ = lineEdit(this, "T2", s.T2);
    zj1_ = lineEdit(this, "zj1", s.zj1);
    zj2_ = lineEdit(this, "zj2", s.zj2);
    auto* titles = new QFormLayout;
    titles->addRow(QStringLiteral("标题1："), t1_);
    titles->addRow(QStringLiteral("标题2："), t2_);
    auto* footers = new QFormLayout;
    footers->addRow(QStringLiteral("注脚1："), zj1_);
    footers->addRow(QStringLiteral("注脚2："), zj2_);

    auto* cashBox = new QPushButton(QStringLiteral("钱箱设置"), this);
    cashBox->setObjectName(QStringLiteral("cashBox"));
    // The cash drawer dialog loads and saves CashBox.INI on its own. What it saves stays saved
    // even if this dialog is then cancelled.
    connect(cashBox, &QPushButton::clicked, this, [this] {
        TfrmCashBoxSetting dialog(shopFolder_, this);
        dialog.exec();
    });
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // autoDefault is off so that Enter in a line edit does not press OK or open the drawer
    // settings.
    for (QPushButton* b : {cashBox, ok, cancel}) b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Tpos_set_frm::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* modes = new QHBoxLayout;
    modes->addWidget(printPos_);
    modes->addWidget(printAsInvoice_);
    modes->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cashBox);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addWidget(note);
    layout->addWidget(group(this, QStringLiteral("选择小票打印机："), printerLayout));
    layout->addWidget(group(this, QStringLiteral("小票标题："), titles));
    layout->addWidget(group(this, QStringLiteral("小票底部："), footers));
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

void Tpos_set_frm::save() {
    // Starting from the file's current values means any field not taken from the widgets below
    // keeps its loaded value.
    PrintSettings s = LoadPrintSettings(shopFolder_);
    // The printer name is trimmed, and an empty box stores an empty xpdyjset.
    s.xpdyjset = printer_->currentText().trimmed();
    s.PrintPos = printPos_->isChecked();
    s.PrintAsInvoice = printAsInvoice_->isChecked();
    s.T1 = t1_->text();
    s.T2 = t2_->text();
    s.zj1 = zj1_->text();
    s.zj2 = zj2_->text();
    // When RunShowingErrors reports a failure, the confirmation and accept are skipped, so the
    // dialog stays open with the entries intact.
    if (!widgets::RunShowingErrors(this, QStringLiteral("保存打印设置失败"),
                                   [&] { SavePrintSettings(shopFolder_, s); }))
        return;
    widgets::ShowMessage(this, QStringLiteral("小票打印机设置完毕。"));
    accept();
}

}  // namespace pos::ui
