// INI files of the till, read and written as sections and keys (booleans as 1 and 0).
#include "pos/till_settings.h"

#include <QDir>
#include <QSettings>

#include "pos/till_error.h"

namespace pos {
namespace {

// QDir::filePath puts a relative file name under the shop folder, so "dyjsys.ini" becomes
// "<shopFolder>/dyjsys.ini"; an absolute file name would be returned as it is.
QString iniPath(const QString& shopFolder, const QString& file) {
    return QDir(shopFolder).filePath(file);
}

// Accepts "true" and "false" in any case and with surrounding spaces, or else an integer where any
// non-zero value is true: "1" and " TRUE " give true, "0" gives false. A missing key or a text
// such as "yes" gives the fallback.
bool readBool(const QSettings& ini, const QString& key, bool fallback) {
    const QVariant v = ini.value(key);
    if (!v.isValid()) return fallback;
    const QString s = v.toString().trimmed().toLower();
    if (s == u"true") return true;
    if (s == u"false") return false;
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok ? n != 0 : fallback;
}

// The list is rejoined with ", ", so a stored text "a,b" reads back as "a, b". A missing key gives
// the fallback, which is empty unless the caller passes one.
QString readText(const QSettings& ini, const QString& key, const QString& fallback = {}) {
    const QVariant v = ini.value(key);
    // A value with a comma reads back as a list; it was one text when written.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.isValid() ? v.toString() : fallback;
}

// Writes the text "1" or "0" rather than QSettings' own "true" and "false". readBool accepts both
// forms, so files written either way load.
void writeBool(QSettings& ini, const QString& key, bool value) {
    ini.setValue(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// sync() must come before status(), because write errors only show up when the file is flushed. On
// any status other than NoError this throws a TillError naming the file, and the caller's new
// values are not on disk.
void finish(QSettings& ini) {
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw TillError(QStringLiteral("无法保存设置文件: %1").arg(ini.fileName()));
}

}  // namespace

// Each field's default in PrintSettings is passed as its fallback, so a missing file or key keeps
// that default. The texts without a passed fallback read as empty.
PrintSettings LoadPrintSettings(const QString& shopFolder) {
    const QSettings ini(iniPath(shopFolder, PrintSettingsFile), QSettings::IniFormat);
    PrintSettings s;
    s.PrintPos = readBool(ini, QStringLiteral("PrintAble/PrintPos"), s.PrintPos);
    s.PrintAsInvoice = readBool(ini, QStringLiteral("PrintAble/PrintAsInvoice"), s.PrintAsInvoice);
    s.xpdyjset = readText(ini, QStringLiteral("xpdyjset_b/xpdyjset"));
    s.T1 = readText(ini, QStringLiteral("TitleSetting/T1"));
    s.T2 = readText(ini, QStringLiteral("TitleSetting/T2"));
    s.zj1 = readText(ini, QStringLiteral("zj1_b/zj1"));
    s.zj2 = readText(ini, QStringLiteral("zj2_b/zj2"));
    s.dyChecked = readBool(ini, QStringLiteral("dyChecked_b/dyChecked"), s.dyChecked);
    s.historyFormat = readText(ini, QStringLiteral("Format/POS_HISTORY_RPT_FMT"), s.historyFormat);
    return s;
}

// QSettings keeps the keys it read from the file, so keys not set here stay as they were,
// POS_HISTORY_RPT_FMT among them. dyChecked takes the value of PrintPos, not of s.dyChecked.
void SavePrintSettings(const QString& shopFolder, const PrintSettings& s) {
    QSettings ini(iniPath(shopFolder, PrintSettingsFile), QSettings::IniFormat);
    ini.setValue(QStringLiteral("xpdyjset_b/xpdyjset"), s.xpdyjset);
    writeBool(ini, QStringLiteral("dyChecked_b/dyChecked"), s.PrintPos);
    ini.setValue(QStringLiteral("zj1_b/zj1"), s.zj1);
    ini.setValue(QStringLiteral("zj2_b/zj2"), s.zj2);
    ini.setValue(QStringLiteral("TitleSetting/T1"), s.T1);
    ini.setValue(QStringLiteral("TitleSetting/T2"), s.T2);
    writeBool(ini, QStringLiteral("PrintAble/PrintPos"), s.PrintPos);
    writeBool(ini, QStringLiteral("PrintAble/PrintAsInvoice"), s.PrintAsInvoice);
    finish(ini);
}

// A missing file gives Avaiable false, port "LPT1" and the EPSON type, which are the struct's
// defaults.
CashBoxSettings LoadCashBoxSettings(const QString& shopFolder) {
    const QSettings ini(iniPath(shopFolder, CashBoxSettingsFile), QSettings::IniFormat);
    CashBoxSettings s;
    s.Avaiable = readBool(ini, QStringLiteral("CashBoxSetting/Avaiable"), s.Avaiable);
    s.Port = readText(ini, QStringLiteral("CashBoxSetting/Port"), s.Port);
    s.PrinterType = readText(ini, QStringLiteral("CashBoxSetting/PrinterType"), s.PrinterType);
    return s;
}

void SaveCashBoxSettings(const QString& shopFolder, const CashBoxSettings& s) {
    QSettings ini(iniPath(shopFolder, CashBoxSettingsFile), QSettings::IniFormat);
    writeBool(ini, QStringLiteral("CashBoxSetting/Avaiable"), s.Avaiable);
    ini.setValue(QStringLiteral("CashBoxSetting/Port"), s.Port);
    ini.setValue(QStringLiteral("CashBoxSetting/PrinterType"), s.PrinterType);
    finish(ini);
}

}  // namespace pos
