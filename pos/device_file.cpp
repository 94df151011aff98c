// Plain POSIX writes: a device may be a character device, where QFile's buffering and
// seeking assumptions do not hold.
#include "pos/device_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "pos/till_error.h"

namespace pos {
namespace {

QString reason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

DeviceFile::~DeviceFile() {
    if (fd_ >= 0) ::close(fd_);
}

void DeviceFile::open(const QString& path, const QString& failureText) {
    path_ = path;
    // A missing device is an unplugged printer or drawer, never a file to create in /dev.
    // O_NOCTTY: a serial port must not become the program's controlling terminal.
    const bool device = path.startsWith(QLatin1String("/dev/"));
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (device ? 0 : O_CREAT | O_TRUNC);
    fd_ = ::open(QFile::encodeName(path).constData(), flags, 0644);
    if (fd_ < 0) throw TillError(failureText + QStringLiteral(" (%1: %2)").arg(path, reason()));
}

void DeviceFile::write(const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw TillError(QStringLiteral("写入 %1 失败: %2").arg(path_, reason()));
        p += n;
        left -= n;
    }
}

void DeviceFile::close() {
    const int fd = fd_;
    fd_ = -1;
    struct stat st {};
    // Plain files are synced so that what was written survives a power cut; devices are not.
    const bool failed = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0);
    if (::close(fd) != 0 || failed)
        throw TillError(QStringLiteral("写入 %1 失败: %2").arg(path_, reason()));
}

void DeviceFile::WriteAll(const QString& path, const QByteArray& bytes,
                          const QString& failureText) {
    DeviceFile f;
    f.open(path, failureText);
    f.write(bytes);
    f.close();
}

}  // namespace pos
