// DeviceFile: raw bytes to a device path (/dev/usb/lp0, /dev/ttyS0) or any file, the way the
// till writes to a receipt printer or a cash drawer port.
#pragma once

#include <QByteArray>
#include <QString>

namespace pos {

class DeviceFile {
  public:
    DeviceFile() = default;
    ~DeviceFile();
    DeviceFile(const DeviceFile&) = delete;
    DeviceFile& operator=(const DeviceFile&) = delete;

    // Opens for writing, creating or emptying a plain file; a path under /dev/ must exist.
    // Failure throws TillError with
    // `failureText` followed by the system's reason.
    void open(const QString& path, const QString& failureText);
    // Writes every byte; a short or failed write throws TillError naming the device.
    void write(const QByteArray& bytes);
    // Flushes and closes; failures throw as write does.
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // open, write and close in one.
    static void WriteAll(const QString& path, const QByteArray& bytes, const QString& failureText);

  private:
    int fd_ = -1;
    QString path_;
};

}  // namespace pos
