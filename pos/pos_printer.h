// TwoxPOSPrinter: one receipt print job, sent as raw bytes in GBK to a CUPS queue, or written
// to a device path (any name starting with "/": /dev/usb/lp0, a serial port, a file).
#pragma once

#include <QString>
#include <QStringList>

#include "pos/device_file.h"

namespace pos {

class TwoxPOSPrinter {
  public:
    enum Mode { Direct = 0, Buffer = 1 };
    // The job name the print queue shows.
    static inline const QString DocumentName = QStringLiteral("Inkstone 小票");

    explicit TwoxPOSPrinter(QString printerName, Mode mode = Direct);
    // Cancels a job that was begun and not ended (an error ended the print).
    ~TwoxPOSPrinter();
    TwoxPOSPrinter(const TwoxPOSPrinter&) = delete;
    TwoxPOSPrinter& operator=(const TwoxPOSPrinter&) = delete;

    const QString& printerName() const { return name_; }
    Mode mode() const { return mode_; }
    bool isActive() const { return active_; }

    // Direct: opens the queue or device and starts a raw job; a printer that cannot be
    // reached throws TillError "无法连接打印机"<name>", 请检查打印机是否正常工作!".
    // Buffer: empties the buffer. Both become active.
    void BeginPrint();
    // While active: direct mode sends the text and a line feed at once (a refused write
    // throws TillError); buffer mode keeps the text as one entry. Ignored while inactive.
    void PrintLine(const QString& text);
    // PrintLine(" ") n times: a single space so that the printer advances a line.
    void FeedLines(int n);
    // Becomes inactive; direct mode finishes the job (a refused job throws TillError).
    void EndPrint();

    const QStringList& lines() const { return lines_; }

    static QString CannotConnectText(const QString& printerName);

  private:
    void send(const QByteArray& bytes);
    bool isDevice() const { return name_.startsWith(u'/'); }

    QString name_;
    Mode mode_;
    bool active_ = false;
    int job_ = 0;  // the CUPS job of a direct print to a queue
    DeviceFile device_;
    QStringList lines_;
};

// The print queues CUPS offers, for the printer settings' list (empty when CUPS is not running).
QStringList InstalledPrinters();

}  // namespace pos
