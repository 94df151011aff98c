// The cash drawer on the receipt printer's drawer port, opened with the ESC/POS pulse command.
#pragma once

#include <QByteArray>
#include <QString>

#include "pos/till_settings.h"

namespace pos {

// ESC p 0 60 255, the pulse every ESC/POS printer knows.
inline const QByteArray FixedDrawerCommand = QByteArray("\x1bp\x00\x3c\xff", 5);
// The command of a printer type: ESC p 7 for "STAR系列兼容", the fixed command for any other.
QByteArray DrawerCommand(const QString& printerType);
// The device a port setting names: LPT1 is /dev/lp0, COM1…COM4 are /dev/ttyS0…/dev/ttyS3, and
// an absolute path is taken as it stands. Anything else throws TillError.
QString PortDevicePath(const QString& port);

// Kick A (the checkout's confirmation): the fixed command to the configured port, whether the
// drawer is enabled or not. Errors throw TillError.
void KickDrawerFixed(const QString& shopFolder);
// Kick B (the print step, the checkout's "打开钱箱"): the configured command to the configured
// port when the drawer is enabled; nothing when it is not.
void KickDrawer(const QString& shopFolder);
// The main menu's "开钱箱": the fixed command to LPT1, whatever CashBox.INI says.
void KickDrawerTest();

}  // namespace pos
