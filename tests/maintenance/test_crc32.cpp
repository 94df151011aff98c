// The backup checksum against zlib's crc32: every length around the 16- and 64-byte steps of the
// fast path, unaligned starts, and a checksum continued piece by piece.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QByteArray>
#include <QRandomGenerator>

#include "data/maintenance/crc32.h"

namespace {

quint32 zlibCrc(quint32 crc, const char* data, qint64 size) {
    return quint32(crc32_z(crc, reinterpret_cast<const Bytef*>(data), size_t(size)));
}

QByteArray randomBytes(int size) {
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator gen(11);
    for (char& c : b) c = char(gen.bounded(256));
    return b;
}

}  // namespace

TEST(BackupChecksum, MatchesZlibForEveryLengthAndStart) {
    const QByteArray bytes = randomBytes(4096 + 64);
    for (int start : {0, 1, 7, 15}) {
        for (int size = 0; size <= 300; ++size)
            ASSERT_EQ(data::ttk::Crc32(0, bytes.constData() + start, size),
                      zlibCrc(0, bytes.constData() + start, size))
                << "start " << start << " size " << size;
        ASSERT_EQ(data::ttk::Crc32(0, bytes.constData() + start, 4096),
                  zlibCrc(0, bytes.constData() + start, 4096));
    }
    // The known value of the standard check string.
    EXPECT_EQ(data::ttk::Crc32(0, "123456789", 9), 0xCBF43926u);
    const QByteArray zeros(1000, '\0');
    EXPECT_EQ(data::ttk::Crc32(0, zeros.constData(), zeros.size()),
              zlibCrc(0, zeros.constData(), zeros.size()));
}

TEST(BackupChecksum, ContinuedOverPiecesEqualsTheWhole) {
    const QByteArray bytes = randomBytes((1 << 20) + 333);
    const quint32 whole = zlibCrc(0, bytes.constData(), bytes.size());
    for (int piece : {1, 63, 64, 100, 4096, 65537}) {
        quint32 crc = 0;
        for (int at = 0; at < bytes.size(); at += piece)
            crc =
                data::ttk::Crc32(crc, bytes.constData() + at, qMin(piece, int(bytes.size()) - at));
        EXPECT_EQ(crc, whole) << "pieces of " << piece;
    }
}
