// The drawer settings: the port is one of the old port names or a device path typed in.
#include "pos/ui/cash_box_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/cash_drawer.h"
#include "pos/till_settings.h"
#include "widgets/messages.h"

namespace pos::ui {

TfrmCashBoxSetting::TfrmCashBoxSetting(const QString& shopFolder, QWidget* parent)
    : QDialog(parent), shopFolder_(shopFolder) {
    setObjectName(QStringLiteral("TfrmCashBoxSetting"));
    setWindowTitle(QStringLiteral("钱箱设置"));

    enabled_ = new QCheckBox(QStringLiteral("启用钱箱"), this);
    enabled_->setObjectName(QStringLiteral("enabled"));
    port_ = new QComboBox(this);
    port_->setObjectName(QStringLiteral("port"));
    // LPT1 and COM1 to COM4 stand for /dev/lp0 and /dev/ttyS0 to /dev/ttyS3; a drawer on a USB
    // printer is reached by its device path, typed in.
    port_->setEditable(true);
    port_->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& p : CashBoxPorts)
        port_->addItem(p + QStringLiteral("  (") + PortDevicePath(p) + u')', p);
    port_->setToolTip(QStringLiteral("可直接输入设备路径，例如 /dev/usb/lp0"));
    printerType_ = new QComboBox(this);
    printerType_->setObjectName(QStringLiteral("printerType"));
    printerType_->addItems(CashBoxPrinterTypes);

    const CashBoxSettings s = LoadCashBoxSettings(shopFolder_);
    enabled_->setChecked(s.Avaiable);
    // A stored value that is not in the list selects the list's first entry; a device path is
    // shown as it is.
    const int portRow = port_->findData(s.Port.trimmed().toUpper());
    if (portRow >= 0)
        port_->setCurrentIndex(portRow);
    else if (s.Port.trimmed().startsWith(u'/'))
        port_->setEditText(s.Port.trimmed());
    else
        port_->setCurrentIndex(0);
    printerType_->setCurrentIndex(std::max(0, printerType_->findText(s.PrinterType)));

    auto* form = new QFormLayout;
    form->addRow(enabled_);
    form->addRow(QStringLiteral("端口"), port_);
    form->addRow(QStringLiteral("打印机类型"), printerType_);

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmCashBoxSetting::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void TfrmCashBoxSetting::save() {
    CashBoxSettings s;
    s.Avaiable = enabled_->isChecked();
    // The list's entries carry the port name; a typed text is the port as typed.
    const int row = port_->findText(port_->currentText());
    s.Port = row >= 0 ? port_->itemData(row).toString() : port_->currentText().trimmed();
    s.PrinterType = printerType_->currentText();
    if (widgets::RunShowingErrors(this, QStringLiteral("保存钱箱设置失败"), [&] {
            PortDevicePath(s.Port);  // refuses a port that names no device
            SaveCashBoxSettings(shopFolder_, s);
        }))
        accept();
}

}  // namespace pos::ui
