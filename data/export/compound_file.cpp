// Compound file writer: header, stream sectors, directory, FAT and, for big files, DIFAT.
#include "data/export/compound_file.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace data {
namespace {

constexpr int kSector = 512;
constexpr int kEntriesPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;  // FAT sector numbers the header holds
constexpr int kMiniStreamCutoff = 4096;
constexpr quint32 kFree = 0xFFFFFFFF;  // also "no stream" in the directory
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;

void put16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

int sectorsFor(qint64 bytes) {
    return int((bytes + kSector - 1) / kSector);
}

// One 128-byte directory entry.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray e(128, '\0');
    if (type != 0) {
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i) put16(e, 2 * i, n[i].unicode());
        put16(e, 64, quint16(2 * (n.size() + 1)));  // length in bytes with the final null
        e[66] = char(type);
        e[67] = 1;  // black: a tree of one node per level is a valid red-black tree
    }
    put32(e, 68, kFree);  // left sibling
    put32(e, 72, kFree);  // right sibling
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

}  // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& stream) {
    QByteArray content = stream;
    if (content.size() < kMiniStreamCutoff)
        content.append(kMiniStreamCutoff - content.size(), '\0');
    const int streamSectors = sectorsFor(content.size());
    const int dirSector = streamSectors;

    // The FAT must describe every sector, its own included: grow it until it does.
    int fatSectors = 0, difatSectors = 0;
    for (;;) {
        const int total = streamSectors + 1 + fatSectors + difatSectors;
        const int needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const int needDifat =
            needFat > kHeaderDifat
                ? (needFat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1)
                : 0;
        if (needFat == fatSectors && needDifat == difatSectors) break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const int firstFat = dirSector + 1;
    const int firstDifat = firstFat + fatSectors;

    std::vector<quint32> fat(size_t(fatSectors) * kEntriesPerSector, kFree);
    for (int i = 0; i < streamSectors; ++i) fat[i] = i + 1 < streamSectors ? i + 1 : kEndOfChain;
    fat[dirSector] = kEndOfChain;
    for (int i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
    for (int i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

    QByteArray header(kSector, '\0');
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, sizeof signature);
    put16(header, 24, 0x003E);  // minor version
    put16(header, 26, 0x0003);  // major version 3: 512-byte sectors
    put16(header, 28, 0xFFFE);  // little-endian
    put16(header, 30, 9);       // sector size 2^9
    put16(header, 32, 6);       // mini sector size 2^6
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, quint32(dirSector));
    put32(header, 56, kMiniStreamCutoff);
    put32(header, 60, kEndOfChain);  // no mini FAT
    put32(header, 68, difatSectors ? quint32(firstDifat) : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + 4 * i, i < fatSectors ? quint32(firstFat + i) : kFree);

    QByteArray out = header;
    out += content;
    out.append(streamSectors * kSector - content.size(), '\0');

    out += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    out += directoryEntry(streamName, 2, kFree, 0, quint32(content.size()));
    out += directoryEntry({}, 0, kFree, 0, 0);
    out += directoryEntry({}, 0, kFree, 0, 0);

    QByteArray fatBytes(int(fat.size()) * 4, '\0');
    for (size_t i = 0; i < fat.size(); ++i) put32(fatBytes, int(i) * 4, fat[i]);
    out += fatBytes;

    // Each DIFAT sector lists 127 more FAT sectors and ends with the next DIFAT sector.
    for (int d = 0; d < difatSectors; ++d) {
        QByteArray sector(kSector, '\0');
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            const int fatIndex = kHeaderDifat + d * (kEntriesPerSector - 1) + i;
            put32(sector, 4 * i, fatIndex < fatSectors ? quint32(firstFat + fatIndex) : kFree);
        }
        put32(sector, kSector - 4,
              d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kEndOfChain);
        out += sector;
    }
    return out;
}

}  // namespace data
