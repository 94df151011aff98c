// Reading the branding file: a Qt binary resource mapped under a private root while it is read.
#include "app/branding.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

namespace app {

namespace {

// The branding file's resources are mounted under this root, so each one is read from
// ":/winresn/<name>"; ABOUT, for example, is read from ":/winresn/ABOUT".
const QString kMapRoot = QStringLiteral("/winresn");

QByteArray readResource(const QString& name) {
    QFile f(QStringLiteral(":") + kMapRoot + u'/' + name);
    if (!f.open(QIODevice::ReadOnly))
        throw BrandingError(QStringLiteral("Resource %1 Not find").arg(name));
    const QByteArray data = f.readAll();
    // An empty resource is refused as well, so every Branding field holds data.
    if (data.isEmpty()) throw BrandingError(QStringLiteral("Resource %1 is empty").arg(name));
    return data;
}

// Unregisters the branding file when reading ends, whether it succeeded or not.
class MappedResource {
  public:
    // The registration result is kept so that the destructor unregisters only what was registered.
    // Because the object lives in loadBranding's scope, the file stays mapped through all five
    // reads and is unmapped even when one of them throws.
    explicit MappedResource(const QString& path) : path_(path) {
        loaded_ = QResource::registerResource(path_, kMapRoot);
    }
    ~MappedResource() {
        if (loaded_) QResource::unregisterResource(path_, kMapRoot);
    }
    bool loaded() const { return loaded_; }

  private:
    QString path_;
    bool loaded_ = false;
};

}  // namespace

QString brandingPath(const QString& home) {
    return home + QStringLiteral("/winresn.rcc");
}

QMap<QString, QString> parseOemInfo(const QString& text) {
    QMap<QString, QString> values;
    for (QString line : text.split(u'\n')) {
        // Lines split from CRLF text end in '\r', which would otherwise stay in the value.
        if (line.endsWith(u'\r')) line.chop(1);
        const qsizetype eq = line.indexOf(u'=');
        // The test eq <= 0 skips lines with no '=' (indexOf gives -1) and lines with an empty key,
        // such as "=x".
        if (eq <= 0) continue;
        const QString key = line.left(eq);
        // The first occurrence of a key wins: "softname=A" followed by "softname=B" yields A.
        if (!values.contains(key)) values.insert(key, line.mid(eq + 1));
    }
    return values;
}

Branding loadBranding(const QString& rccPath) {
    // This is checked before mapping, so a missing file gets its own message rather than "Can Not
    // Load".
    if (!QFileInfo(rccPath).isFile()) throw BrandingError(QStringLiteral("Resource file Not find"));
    MappedResource mapped(rccPath);
    if (!mapped.loaded()) throw BrandingError(QStringLiteral("Can Not Load ") + rccPath);
    Branding b;
    b.about = readResource(QStringLiteral("ABOUT"));
    b.pass = readResource(QStringLiteral("PASS"));
    b.left = readResource(QStringLiteral("left"));
    b.top = readResource(QStringLiteral("top"));
    b.oemInfo = parseOemInfo(QString::fromUtf8(readResource(QStringLiteral("OEMINFO"))));
    return b;
}

QString brandingFatalText(const QString& error) {
    return QStringLiteral("致命错误(34)：\"%1\", 程序将退出！").arg(error);
}

}  // namespace app
