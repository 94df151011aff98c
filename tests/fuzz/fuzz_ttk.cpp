// libFuzzer entry point: any bytes as a ".ttk" backup file, read as a restore reads it. When the
// first byte is odd the header's checksums are set right first, so that the reader gets past
// them into the entries. A refusal (SqlError) is a correct answer.
#include <zlib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

#include "data/maintenance/ttk_archive.h"
#include "data/sql_error.h"
#include "fuzz_input.h"

namespace {

constexpr qsizetype kHeader = 32;

void putU32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

quint32 crc(const char* data, qsizetype size) {
    return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(data), size_t(size)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static QTemporaryDir folder;
    if (size == 0) return 0;
    QByteArray file(reinterpret_cast<const char*>(bytes) + 1, qsizetype(size) - 1);
    if ((bytes[0] & 1) && file.size() >= kHeader) {
        file.replace(0, 8, QByteArray("INKTTK\x1a\n", 8));
        // The payload size as it is, and both checksums right.
        const quint64 payload = quint64(file.size() - kHeader);
        for (int i = 0; i < 8; ++i) file[16 + i] = char((payload >> (8 * i)) & 0xff);
        putU32(file, 24, crc(file.constData() + kHeader, file.size() - kHeader));
        putU32(file, 28, crc(file.constData(), 28));
    }
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fuzz.ttk"));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        out.write(file);
    }
    std::vector<std::unique_ptr<QBuffer>> sinks;
    try {
        data::ttk::Read(
            path,
            [&](const data::ttk::Entry& entry) -> QIODevice* {
                if (entry.kind == data::ttk::EntryKind::Folder) return nullptr;
                sinks.push_back(std::make_unique<QBuffer>());
                sinks.back()->open(QIODevice::WriteOnly);
                return sinks.back().get();
            },
            [](const data::ttk::Entry&) {});
    } catch (const data::SqlError&) {
    }
    return 0;
}
