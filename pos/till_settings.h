// The till's settings files in the shop folder: dyjsys.ini (receipt printer and texts) and
// CashBox.INI (cash drawer). Absent files or keys give the defaults.
#pragma once

#include <QString>
#include <QStringList>

namespace pos {

inline const QString PrintSettingsFile = QStringLiteral("dyjsys.ini");
inline const QString CashBoxSettingsFile = QStringLiteral("CashBox.INI");

// dyjsys.ini.
struct PrintSettings {
    bool PrintPos = true;         // [PrintAble] PrintPos: print at checkout ("打印小票样式")
    bool PrintAsInvoice = false;  // [PrintAble] PrintAsInvoice: document style ("打印单据样式")
    QString xpdyjset;             // [xpdyjset_b] xpdyjset: the receipt printer
    QString T1, T2;               // [TitleSetting]: the heading lines
    QString zj1;                  // [zj1_b] zj1: first footer line
    QString zj2;                  // [zj2_b] zj2: second footer line
    bool dyChecked = false;       // [dyChecked_b] dyChecked: kept equal to PrintPos
    QString historyFormat = QStringLiteral("%-12s%5s%7s%7s");  // [Format] POS_HISTORY_RPT_FMT
};
PrintSettings LoadPrintSettings(const QString& shopFolder);
// Writes what the print settings dialog writes, in its order: xpdyjset, dyChecked (= PrintPos),
// zj1, zj2, T1, T2, PrintPos, PrintAsInvoice. The line format is only read.
void SavePrintSettings(const QString& shopFolder, const PrintSettings& settings);

// CashBox.INI, section [CashBoxSetting].
struct CashBoxSettings {
    bool Avaiable = false;                  // "启用钱箱"
    QString Port = QStringLiteral("LPT1");  // a port name or a device path
    QString PrinterType = QStringLiteral("EPSON及POS58兼容");
};
inline const QStringList CashBoxPorts = {"LPT1", "COM1", "COM2", "COM3", "COM4"};
inline const QStringList CashBoxPrinterTypes = {QStringLiteral("STAR系列兼容"),
                                                QStringLiteral("EPSON及POS58兼容")};
CashBoxSettings LoadCashBoxSettings(const QString& shopFolder);
void SaveCashBoxSettings(const QString& shopFolder, const CashBoxSettings& settings);

}  // namespace pos
