// Helpers of the fuzz targets: one input cut into the several texts a target needs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzing {

// The input cut at each 0x01 byte into at most `parts` pieces (the last keeps the rest); missing
// pieces are empty, so that a target can always read `parts` of them.
inline QList<QByteArray> Pieces(const std::uint8_t* bytes, std::size_t size, int parts) {
    const QByteArray all(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QList<QByteArray> out;
    qsizetype from = 0;
    while (out.size() + 1 < parts) {
        const qsizetype cut = all.indexOf('\x01', from);
        if (cut < 0) break;
        out << all.mid(from, cut - from);
        from = cut + 1;
    }
    out << all.mid(from);
    while (out.size() < parts) out << QByteArray();
    return out;
}

inline QString Text(const QByteArray& piece) {
    return QString::fromUtf8(piece);
}

// A small whole number from a piece: its first bytes, folded into [low, high].
inline int Number(const QByteArray& piece, int low, int high) {
    unsigned value = 0;
    for (qsizetype i = 0; i < piece.size() && i < 4; ++i) value = value * 256 + quint8(piece[i]);
    return low + int(value % unsigned(high - low + 1));
}

}  // namespace fuzzing
