// Drawer kicks: the command bytes written to the port's device in one write.
#include "pos/cash_drawer.h"

#include "pos/device_file.h"
#include "pos/till_error.h"

namespace pos {
namespace {

// Maps the port setting to a device, then opens it, writes the command and closes it. An
// unrecognised port throws from PortDevicePath before any device is opened.
void kick(const QString& port, const QByteArray& command) {
    const QString path = PortDevicePath(port);
    DeviceFile::WriteAll(path, command, QStringLiteral("无法打开钱箱端口 %1").arg(port));
}

}  // namespace

QByteArray DrawerCommand(const QString& printerType) {
    if (printerType == QStringLiteral("STAR系列兼容")) return QByteArray("\x1bp\x07", 3);
    // Any other type, including an empty one, gets the fixed command.
    return FixedDrawerCommand;
}

QString PortDevicePath(const QString& port) {
    const QString p = port.trimmed();
    if (p.compare(u"LPT1", Qt::CaseInsensitive) == 0) return QStringLiteral("/dev/lp0");
    // The match ignores case, so "com3" maps to /dev/ttyS2 (n − 1).
    for (int n = 1; n <= 4; ++n)
        if (p.compare(QStringLiteral("COM%1").arg(n), Qt::CaseInsensitive) == 0)
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    // A setting starting with "/" is used as written, after trimming.
    if (p.startsWith(u'/')) return p;
    throw TillError(
        QStringLiteral("钱箱端口\"%1\"不正确: 请选择 LPT1、COM1 至 COM4 或设备路径").arg(port));
}

void KickDrawerFixed(const QString& shopFolder) {
    // The Avaiable flag is ignored here, unlike in KickDrawer.
    kick(LoadCashBoxSettings(shopFolder).Port, FixedDrawerCommand);
}

void KickDrawer(const QString& shopFolder) {
    const CashBoxSettings s = LoadCashBoxSettings(shopFolder);
    // When the drawer is disabled nothing is opened, so even a bad port setting raises no error.
    if (s.Avaiable) kick(s.Port, DrawerCommand(s.PrinterType));
}

void KickDrawerTest() {
    kick(QStringLiteral("LPT1"), FixedDrawerCommand);
}

}  // namespace pos
