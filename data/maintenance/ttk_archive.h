// The ".ttk" backup file: a header naming the format version, then the database and the shop's
// note and picture files, each compressed, each with its own checksum and the whole payload with
// one more, so that a damaged, truncated or foreign file is refused before anything is replaced.
//
// Layout (numbers little-endian):
//   header, 32 bytes: magic "INKTTK\x1a\n", format version u32, entry count u32,
//                     payload size u64, payload CRC-32 u32, CRC-32 of the 28 bytes before it u32
//   payload, entry after entry:
//     kind u8 (1 database, 2 file, 3 folder), 0 u8, name length u16, name (UTF-8, "/"-separated,
//     relative to the shop folder), the content as one zstd frame,
//     content size u64, stored (compressed) size u64, content CRC-32 u32
//   (a folder entry is its kind and name alone).
// The magic and the version keep their place in every later version, so that an older program
// can tell "not a backup" from "a backup of a newer format".
#pragma once

#include <QString>
#include <functional>

class QIODevice;

namespace data::ttk {

inline constexpr quint32 FormatVersion = 1;

enum class EntryKind : quint8 { Database = 1, File = 2, Folder = 3 };

// Bytes of content packed since the last call, for progress bars.
using ByteProgress = std::function<void(qint64 bytes)>;
// Bytes of the backup file read so far, of all its bytes.
using ReadProgress = std::function<void(qint64 done, qint64 total)>;

// Writes a backup file. Content is read and compressed in pieces, never held whole in memory.
// Failures raise SqlError naming the file.
class Writer {
  public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void addFile(EntryKind kind, const QString& name, const QString& sourcePath,
                 const ByteProgress& progress = {});
    // Reads up to `size` bytes of an entry's content into `buffer`; fewer only at its end, 0 when
    // nothing is left. Failures raise SqlError.
    using ContentSource = std::function<qint64(char* buffer, qint64 size)>;
    // `describe` names the content in messages.
    void addContent(EntryKind kind, const QString& name, const QString& describe,
                    const ContentSource& source, const ByteProgress& progress = {});
    void addFolder(const QString& name);
    // Writes the header and forces everything to the disk.
    void finish();

  private:
    struct Impl;
    Impl* d_;
};

struct Entry {
    EntryKind kind;
    QString name;
};

// Where the reader puts an entry's content: a device open for writing, or nullptr for a folder.
using EntrySink = std::function<QIODevice*(const Entry& entry)>;
// Called after an entry's content is complete and its checksum matched.
using EntryDone = std::function<void(const Entry& entry)>;

// Reads a whole backup file and checks it: header, version, sizes and every checksum. Content
// goes to the sinks as it is unpacked; a failure anywhere raises SqlError with a message for the
// shop owner, and whatever the sinks received must then be thrown away.
void Read(const QString& path, const EntrySink& sink, const EntryDone& done,
          const ReadProgress& progress = {});

}  // namespace data::ttk
