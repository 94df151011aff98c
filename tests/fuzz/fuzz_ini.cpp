// libFuzzer entry point: the till's INI files (dyjsys.ini and CashBox.INI) as any bytes, read
// as the till reads them, and the drawer command and port they name.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_input.h"
#include "pos/cash_drawer.h"
#include "pos/till_error.h"
#include "pos/till_settings.h"

namespace {

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir folder;
    const QList<QByteArray> pieces = fuzzing::Pieces(bytes, size, 2);
    write(QDir(folder.path()).filePath(pos::PrintSettingsFile), pieces[0]);
    write(QDir(folder.path()).filePath(pos::CashBoxSettingsFile), pieces[1]);
    pos::LoadPrintSettings(folder.path());
    const pos::CashBoxSettings box = pos::LoadCashBoxSettings(folder.path());
    pos::DrawerCommand(box.PrinterType);
    try {
        pos::PortDevicePath(box.Port);
    } catch (const pos::TillError&) {
    }
    return 0;
}
