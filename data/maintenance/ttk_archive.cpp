// The ".ttk" backup file: streaming zstd compression with CRC-32 checks.
#include "data/maintenance/ttk_archive.h"

#include <unistd.h>
#include <zstd.h>

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <memory>
#include <vector>

#include "data/maintenance/crc32.h"
#include "data/sql_error.h"

namespace data::ttk {

namespace {

constexpr char kMagic[8] = {'I', 'N', 'K', 'T', 'T', 'K', '\x1a', '\n'};
// The header is 32 bytes: 8 of magic, 4 version, 4 entry count, 8 payload size, 4 payload CRC and
// 4 for the CRC of the 28 bytes before it; Writer::finish and Read both rely on these offsets.
constexpr int kHeaderSize = 32;
// One megabyte: the piece the writer reads and compresses at a time, and the size of the reader's
// buffer.
constexpr qint64 kChunk = 1 << 20;
// zstd's first fast level (below level 1), on two worker threads where the library has them: a
// backup of a large shop should take about as long as copying its database file. A shop's pages
// still shrink to about a fifth; level 1 made them a tenth smaller again at a tenth more time.
constexpr int kLevel = -1;
constexpr int kWorkers = 2;

// A running CRC-32: pass 0 for a fresh checksum, or the previous result to continue it over the
// next piece, so a stream read in pieces gets the same value as one read whole.
quint32 crcOf(quint32 crc, const char* data, qint64 size) {
    return Crc32(crc, data, size);
}

// Appends the value's bytes in little-endian order whatever the host's byte order is, as the
// layout requires.
template <typename T>
void put(QByteArray& out, T value) {
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Reads a little-endian value from raw bytes; the caller must make sure sizeof(T) bytes are there.
template <typename T>
T get(const char* data) {
    return qFromLittleEndian<T>(data);
}

// Read raises this one for a wrong magic or a version of 0, truncated for a file shorter than its
// header says, and damaged for every other mismatch.
QString notBackup(const QString& path) {
    return QStringLiteral("所选文件不是本系统的备份文件: %1").arg(path);
}
QString truncated(const QString& path) {
    return QStringLiteral("备份文件不完整，可能没有复制完: %1").arg(path);
}
QString damaged(const QString& path) {
    return QStringLiteral("备份文件已损坏，无法恢复: %1").arg(path);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writer

struct Writer::Impl {
    // Only bytes written through write() count into entries, payloadSize and payloadCrc, so the
    // blank header written by the constructor stays out of the payload figures.
    QFile file;
    quint32 entries = 0;
    quint64 payloadSize = 0;
    quint32 payloadCrc = 0;

    [[noreturn]] void failWrite() const {
        throw SqlError(
            QStringLiteral("无法写入备份文件 %1: %2").arg(file.fileName(), file.errorString()));
    }

    // The checksum and size grow only after the bytes are written in full; an empty piece is
    // skipped.
    void write(const char* data, qint64 size) {
        if (size == 0) return;
        if (file.write(data, size) != size) failWrite();
        payloadCrc = crcOf(payloadCrc, data, size);
        payloadSize += quint64(size);
    }

    // The name's length is stored as a u16, so its UTF-8 must be 1 to 65535 bytes. The second byte
    // is always 0, which Read demands. Folders and files alike count as entries here.
    void entryHeader(EntryKind kind, const QString& name) {
        const QByteArray utf8 = name.toUtf8();
        if (utf8.isEmpty() || utf8.size() > 0xffff)
            throw SqlError(QStringLiteral("文件名不能放进备份: %1").arg(name));
        QByteArray head;
        put<quint8>(head, quint8(kind));
        put<quint8>(head, 0);
        put<quint16>(head, quint16(utf8.size()));
        head.append(utf8);
        write(head.constData(), head.size());
        ++entries;
    }
};

// Unbuffered, so each write goes straight to the operating system and the fsync in finish covers
// it. When the constructor throws, the destructor never runs, so d_ is deleted by hand before each
// throw.
Writer::Writer(const QString& path) : d_(new Impl) {
    d_->file.setFileName(path);
    if (!d_->file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QString error = d_->file.errorString();
        delete d_;
        throw SqlError(QStringLiteral("无法创建备份文件 %1: %2").arg(path, error));
    }
    // The header is written last, when the sizes and checksums are known.
    const QByteArray blank(kHeaderSize, '\0');
    // Reserves the header's place; until finish overwrites it, the file starts with zeros, so Read
    // refuses an unfinished backup as not a backup because the magic does not match.
    if (d_->file.write(blank) != kHeaderSize) {
        const QString error = d_->file.errorString();
        delete d_;
        throw SqlError(QStringLiteral("无法写入备份文件 %1: %2").arg(path, error));
    }
}

Writer::~Writer() {
    delete d_;
}

// A folder entry is its header alone: no zstd frame and no trailer, matching Read, which unpacks
// nothing for a Folder.
void Writer::addFolder(const QString& name) {
    d_->entryHeader(EntryKind::Folder, name);
}

void Writer::addFile(EntryKind kind, const QString& name, const QString& sourcePath,
                     const ByteProgress& progress) {
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw SqlError(QStringLiteral("无法读取文件 %1: %2").arg(sourcePath, source.errorString()));
    // Turns the file into a ContentSource: a read error raises SqlError, and 0 at the end of the
    // file ends the content.
    const auto read = [&](char* buffer, qint64 size) {
        const qint64 got = source.read(buffer, size);
        if (got < 0)
            throw SqlError(
                QStringLiteral("无法读取文件 %1: %2").arg(sourcePath, source.errorString()));
        return got;
    };
    addContent(kind, name, sourcePath, read, progress);
}

// Each entry gets a fresh compression context and becomes one complete zstd frame followed by its
// 20-byte trailer.
void Writer::addContent(EntryKind kind, const QString& name, const QString& describe,
                        const ContentSource& source, const ByteProgress& progress) {
    d_->entryHeader(kind, name);
    struct FreeCCtx {
        void operator()(ZSTD_CCtx* c) const { ZSTD_freeCCtx(c); }
    };
    std::unique_ptr<ZSTD_CCtx, FreeCCtx> z(ZSTD_createCCtx());
    if (!z) throw SqlError(QStringLiteral("压缩程序无法启动"));
    ZSTD_CCtx_setParameter(z.get(), ZSTD_c_compressionLevel, kLevel);
    // Fails harmlessly on a library built without threads: it then compresses on this thread.
    ZSTD_CCtx_setParameter(z.get(), ZSTD_c_nbWorkers, kWorkers);
    // The output buffer has the size zstd suggests for one flush, so a single call seldom has more
    // to hand back than fits.
    std::vector<char> in(kChunk), out(ZSTD_CStreamOutSize());
    quint64 contentSize = 0, storedSize = 0;
    quint32 contentCrc = 0;
    bool end = false;
    while (!end) {
        // A short piece ends the content.
        qint64 got = 0;
        // A source may return fewer bytes than asked before its end, and a short piece would end
        // the content, so reads repeat until the piece is full or the source returns 0. For
        // content of exactly 2 MB, two full pieces go in and a third pass gets 0 bytes, which
        // still ends the frame with empty input.
        while (got < kChunk) {
            const qint64 step = source(in.data() + got, kChunk - got);
            if (step <= 0) break;
            got += step;
        }
        end = got < kChunk;
        contentCrc = crcOf(contentCrc, in.data(), got);
        contentSize += quint64(got);
        ZSTD_inBuffer input{in.data(), size_t(got), 0};
        // Only the last piece asks zstd to close the frame; earlier ones let it keep data buffered
        // between calls.
        const ZSTD_EndDirective mode = end ? ZSTD_e_end : ZSTD_e_continue;
        size_t remaining = 0;
        // With ZSTD_e_continue the loop runs until all input is taken; with ZSTD_e_end it runs
        // until zstd reports nothing left to flush, so the frame is complete before the trailer.
        do {
            ZSTD_outBuffer output{out.data(), out.size(), 0};
            remaining = ZSTD_compressStream2(z.get(), &output, &input, mode);
            if (ZSTD_isError(remaining))
                throw SqlError(QStringLiteral("压缩出错: %1: %2")
                                   .arg(describe, QString::fromUtf8(ZSTD_getErrorName(remaining))));
            d_->write(out.data(), qint64(output.pos));
            storedSize += quint64(output.pos);
        } while (end ? remaining != 0 : input.pos < input.size);
        // Progress gets the uncompressed bytes of this piece.
        if (progress) progress(got);
    }
    // 8 + 8 + 4 bytes, checked by checkTrailer after the reader unpacks the frame.
    QByteArray trailer;
    put<quint64>(trailer, contentSize);
    put<quint64>(trailer, storedSize);
    put<quint32>(trailer, contentCrc);
    d_->write(trailer.constData(), trailer.size());
}

// The header's own CRC covers the 28 bytes before it. The header goes over the blank one at offset
// 0, then fsync forces data and header to the disk before the file is closed.
void Writer::finish() {
    QByteArray header(kMagic, sizeof kMagic);
    put<quint32>(header, FormatVersion);
    put<quint32>(header, d_->entries);
    put<quint64>(header, d_->payloadSize);
    put<quint32>(header, d_->payloadCrc);
    put<quint32>(header, crcOf(0, header.constData(), header.size()));
    if (!d_->file.seek(0) || d_->file.write(header) != kHeaderSize) d_->failWrite();
    if (::fsync(d_->file.handle()) != 0) d_->failWrite();
    d_->file.close();
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// Reads the payload in large pieces; every byte read counts into the payload checksum, and the
// decompressor works straight on the buffer.
class Input {
  public:
    // Read has already taken the header, so everything this class reads, checksums and counts is
    // payload.
    Input(QFile& file, const QString& path) : file_(file), path_(path), buffer_(kChunk) {}

    // Makes at least one byte available; false at the end of the file.
    bool fill() {
        // Reads only once the buffer is used up, and every byte read goes into crc_ and total_ at
        // that moment, whether or not it is consumed later.
        if (pos_ < len_) return true;
        const qint64 got = file_.read(buffer_.data(), kChunk);
        if (got < 0)
            throw SqlError(
                QStringLiteral("无法读取备份文件 %1: %2").arg(path_, file_.errorString()));
        crc_ = crcOf(crc_, buffer_.data(), got);
        total_ += got;
        pos_ = 0;
        len_ = got;
        return got > 0;
    }

    // Gathers n bytes across refills. The end of the file before n bytes means the payload is cut
    // short, so the file counts as damaged.
    QByteArray take(qint64 n) {
        QByteArray out;
        out.reserve(n);
        while (out.size() < n) {
            if (!fill()) throw SqlError(damaged(path_));
            const qint64 step = qMin(n - out.size(), len_ - pos_);
            out.append(buffer_.data() + pos_, step);
            pos_ += step;
        }
        return out;
    }

    char* data() { return buffer_.data() + pos_; }
    qint64 available() const { return len_ - pos_; }
    void consume(qint64 n) { pos_ += n; }
    // True only when nothing unconsumed is left and one more read returns nothing.
    bool exhausted() { return !fill(); }
    quint32 crc() const { return crc_; }
    qint64 total() const { return total_; }

  private:
    QFile& file_;
    QString path_;
    std::vector<char> buffer_;
    qint64 pos_ = 0, len_ = 0, total_ = 0;
    quint32 crc_ = 0;
};

// A stored name must stay inside the shop folder: relative, no "." or ".." parts, no empty parts.
bool safeName(const QString& name) {
    // A backslash or a NUL is refused outright. Splitting on "/" also catches "/x" (a leading
    // empty part), "a//b" and a trailing "/".
    if (name.isEmpty() || name.contains(u'\\') || name.contains(QChar(0))) return false;
    for (const QString& part : name.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..") return false;
    return true;
}

// The sizes and checksum after an entry's stream must match what was unpacked.
void checkTrailer(Input& in, const QString& path, quint64 contentSize, quint64 storedSize,
                  quint32 contentCrc) {
    // 20 bytes: content size u64, stored size u64, content CRC u32.
    const QByteArray trailer = in.take(20);
    if (get<quint64>(trailer.constData()) != contentSize ||
        get<quint64>(trailer.constData() + 8) != storedSize ||
        get<quint32>(trailer.constData() + 16) != contentCrc)
        throw SqlError(damaged(path));
}

// Hands unpacked bytes to the entry's sink and counts them into its size and checksum.
struct Unpacked {
    QIODevice* sink;
    const Entry& entry;
    quint64 size = 0;
    quint32 crc = 0;

    void put(const char* data, qint64 n) {
        if (n == 0) return;
        crc = crcOf(crc, data, n);
        size += quint64(n);
        // With no sink the bytes are still counted, so the trailer is checked either way.
        if (sink && sink->write(data, n) != n)
            throw SqlError(QStringLiteral("无法写入 %1: %2").arg(entry.name, sink->errorString()));
    }
};

// An entry's content: one zstd frame.
void unzstdEntry(Input& in, QIODevice* sink, const QString& path, const Entry& entry,
                 const std::function<void()>& progress) {
    struct FreeDCtx {
        void operator()(ZSTD_DCtx* d) const { ZSTD_freeDCtx(d); }
    };
    std::unique_ptr<ZSTD_DCtx, FreeDCtx> z(ZSTD_createDCtx());
    if (!z) throw SqlError(QStringLiteral("解压程序无法启动"));
    std::vector<char> out(ZSTD_DStreamOutSize());
    Unpacked unpacked{sink, entry};
    quint64 storedSize = 0;
    size_t pending = 1;  // 0 once the frame is complete and flushed
    while (pending != 0) {
        // The file ending before zstd reports the frame complete means the backup is damaged.
        if (!in.fill()) throw SqlError(damaged(path));
        ZSTD_inBuffer input{in.data(), size_t(in.available()), 0};
        // Stop at the frame's end: what follows is the entry's trailer.
        while (input.pos < input.size && pending != 0) {
            ZSTD_outBuffer output{out.data(), out.size(), 0};
            // zstd stops taking input at the frame's end and returns 0, so the trailer's bytes
            // stay in the buffer.
            pending = ZSTD_decompressStream(z.get(), &output, &input);
            if (ZSTD_isError(pending)) throw SqlError(damaged(path));
            unpacked.put(out.data(), qint64(output.pos));
        }
        // A full output buffer may hold back more of the frame without needing input.
        while (pending != 0 && input.pos == input.size) {
            ZSTD_outBuffer output{out.data(), out.size(), 0};
            pending = ZSTD_decompressStream(z.get(), &output, &input);
            if (ZSTD_isError(pending)) throw SqlError(damaged(path));
            unpacked.put(out.data(), qint64(output.pos));
            // Output that did not fill the buffer means the decoder has nothing more to give until
            // it gets input.
            if (output.pos < output.size) break;
        }
        // Only the bytes zstd took are consumed; storedSize counts exactly those compressed bytes
        // for the trailer check.
        in.consume(qint64(input.pos));
        storedSize += quint64(input.pos);
        if (progress) progress();
    }
    checkTrailer(in, path, unpacked.size, storedSize, unpacked.crc);
}

}  // namespace

// The header is checked in a set order: magic, then version, then full length, then the header
// CRC, then the file size.
void Read(const QString& path, const EntrySink& sink, const EntryDone& done,
          const ReadProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw SqlError(QStringLiteral("无法读取备份文件 %1: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    const QByteArray header = file.read(kHeaderSize);
    // Twelve bytes are enough for the magic and the version, so a short file of a newer format
    // still gets the version message rather than "truncated".
    if (header.size() < 12 || memcmp(header.constData(), kMagic, sizeof kMagic) != 0)
        throw SqlError(notBackup(path));
    const quint32 version = get<quint32>(header.constData() + 8);
    if (version == 0) throw SqlError(notBackup(path));
    if (version > FormatVersion)
        throw SqlError(
            QStringLiteral("备份文件 %1 的格式版本是 %2，本程序只能恢复第 %3 版及以前的备份，"
                           "请用新版本的程序恢复。")
                .arg(path)
                .arg(version)
                .arg(FormatVersion));
    if (header.size() < kHeaderSize) throw SqlError(truncated(path));
    // The header CRC covers bytes 0 to 27 and is stored at byte 28.
    if (get<quint32>(header.constData() + 28) != crcOf(0, header.constData(), 28))
        throw SqlError(damaged(path));
    const quint32 entries = get<quint32>(header.constData() + 12);
    const quint64 payloadSize = get<quint64>(header.constData() + 16);
    const quint32 payloadCrc = get<quint32>(header.constData() + 24);
    // The file must be exactly header plus payload. With a payload of 1000 bytes, a 1020-byte file
    // is truncated, and a 1040-byte file is damaged.
    if (quint64(size) < kHeaderSize + payloadSize) throw SqlError(truncated(path));
    if (quint64(size) > kHeaderSize + payloadSize) throw SqlError(damaged(path));

    Input in(file, path);
    // Starts at -1 so the first call always reports; later calls report only when Input has read
    // more of the file. The header's 32 bytes are added so that done can reach total.
    qint64 reported = -1;
    const auto report = [&] {
        if (!progress || in.total() == reported) return;
        reported = in.total();
        progress(kHeaderSize + reported, size);
    };
    // Each name is decoded on its own, and a name the decoder flags as bad UTF-8 refuses the file.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (quint32 i = 0; i < entries; ++i) {
        const QByteArray head = in.take(4);
        const quint8 kind = quint8(head[0]);
        // Only kinds 1 to 3 are known, and the byte after the kind must be 0.
        if (kind < 1 || kind > 3 || head[1] != 0) throw SqlError(damaged(path));
        const QByteArray rawName = in.take(get<quint16>(head.constData() + 2));
        Entry entry{EntryKind(kind), utf8.decode(rawName)};
        if (utf8.hasError() || !safeName(entry.name)) throw SqlError(damaged(path));
        // The sink is asked for every entry, folders too; for a folder its device goes unused.
        QIODevice* target = sink(entry);
        if (entry.kind != EntryKind::Folder) unzstdEntry(in, target, path, entry, report);
        // done is called only after the entry's trailer matched.
        if (done) done(entry);
    }
    // After the last entry the file must have no bytes left, and the payload's size and CRC must
    // match the header.
    if (!in.exhausted() || quint64(in.total()) != payloadSize || in.crc() != payloadCrc)
        throw SqlError(damaged(path));
}

}  // namespace data::ttk
