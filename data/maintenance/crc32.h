// CRC-32 (the zlib / PNG / zip checksum) of a backup's bytes, by carry-less multiplication where
// the processor has it: the same values as zlib's crc32, about ten times as fast, so that checking
// a large backup costs little beside compressing it.
#pragma once

#include <QtGlobal>

namespace data::ttk {

// Continues `crc` (0 to start) over `size` bytes, as zlib's crc32(crc, data, size) does.
quint32 Crc32(quint32 crc, const char* data, qint64 size);

}  // namespace data::ttk
