// The fault VFS: a file object that forwards to the unix VFS's file, and the faults it plays.
#include "fault_vfs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace trials {
namespace {

constexpr sqlite3_int64 kSector = 512;

struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    std::mutex mutex;
    long writes = 0;
    long cutAt = 0;  // 0: no cut armed
    unsigned seed = 0;
    long fullAt = -1;  // the write count from which writes fail; -1: never
    std::string readOnlyPath;
    // Each sector written since its file's last sync, by file and sector number: its content
    // before the first of those writes and which of its bytes they wrote.
    struct Sector {
        std::vector<char> before;
        std::vector<bool> written;
    };
    std::map<std::pair<std::string, sqlite3_int64>, Sector> unsynced;
};

State& state() {
    static State s;
    return s;
}

struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;  // lives right after this struct
    std::string path;    // empty for temporary files, which no cut concerns
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->real;
}

std::string canonical(const char* path) {
    const QString name = QString::fromUtf8(path);
    const QFileInfo info(name);
    const QString c = info.canonicalFilePath();
    return (c.isEmpty() ? info.absoluteFilePath() : c).toStdString();
}

// The power goes: the bytes written to each unsynced sector are kept, lost, torn or garbage, then
// the process ends without closing anything. Bytes the writes did not touch stay as they were:
// the disk overwrites safely, as the unix VFS tells the engine it does.
[[noreturn]] void cutPower(State& s) {
    std::mt19937 rng(s.seed);
    std::map<std::string, int> fds;
    for (const auto& [key, unsynced] : s.unsynced) {
        const auto& [before, written] = unsynced;
        const auto& [path, sector] = key;
        int& fd = fds[path];
        if (fd == 0) fd = ::open(path.c_str(), O_RDWR);
        if (fd < 0) continue;  // deleted since: nothing to leave behind
        std::vector<char> now(kSector, 0);
        const ssize_t got = ::pread(fd, now.data(), kSector, sector * kSector);
        if (got < 0) continue;
        std::vector<char> left = now;
        switch (rng() % 4) {
            case 0:  // written
                continue;
            case 1:  // lost
                left = before;
                break;
            case 2: {  // torn: the first part written, the rest as before
                const size_t split = 1 + rng() % (kSector - 1);
                std::copy(before.begin() + split, before.end(), left.begin() + split);
                break;
            }
            default:  // garbage
                for (char& c : left) c = char(rng());
        }
        for (size_t i = 0; i < size_t(kSector); ++i)
            if (!written[i]) left[i] = now[i];
        // The file keeps the length the writes gave it; a lost sector past the old end reads as
        // zeros, as a disk that allocated the space but never filled it.
        if (got > 0) (void)!::pwrite(fd, left.data(), size_t(got), sector * kSector);
    }
    for (const auto& [path, fd] : fds)
        if (fd > 0) ::close(fd);
    ::_exit(kPowerCutExit);
}

int xClose(sqlite3_file* f) {
    auto* file = reinterpret_cast<ShimFile*>(f);
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    file->path.~basic_string();
    return rc;
}

int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    State& s = state();
    auto* file = reinterpret_cast<ShimFile*>(f);
    std::lock_guard lock(s.mutex);
    if (s.fullAt >= 0 && s.writes >= s.fullAt) return SQLITE_FULL;
    ++s.writes;
    if (s.cutAt > 0 && !file->path.empty()) {
        for (sqlite3_int64 sector = offset / kSector; sector * kSector < offset + amount;
             ++sector) {
            const auto key = std::make_pair(file->path, sector);
            auto it = s.unsynced.find(key);
            if (it == s.unsynced.end()) {
                State::Sector fresh{std::vector<char>(kSector, 0), std::vector<bool>(kSector)};
                // A short read fills the rest with zeros: the part beyond the end of the file.
                const int rc = file->real->pMethods->xRead(file->real, fresh.before.data(),
                                                           int(kSector), sector * kSector);
                if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
                it = s.unsynced.emplace(key, std::move(fresh)).first;
            }
            const sqlite3_int64 from = std::max(offset, sector * kSector);
            const sqlite3_int64 to = std::min(offset + amount, (sector + 1) * kSector);
            for (sqlite3_int64 b = from; b < to; ++b)
                it->second.written[b - sector * kSector] = true;
        }
    }
    const int rc = file->real->pMethods->xWrite(file->real, buf, amount, offset);
    if (s.cutAt > 0 && s.writes >= s.cutAt) cutPower(s);
    return rc;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}

int xSync(sqlite3_file* f, int flags) {
    State& s = state();
    auto* file = reinterpret_cast<ShimFile*>(f);
    if (s.cutAt > 0) {
        // The sync is what the shim keeps: the file's writes are safe from now on.
        std::lock_guard lock(s.mutex);
        auto it = s.unsynced.lower_bound({file->path, 0});
        while (it != s.unsynced.end() && it->first.first == file->path) it = s.unsynced.erase(it);
        return SQLITE_OK;
    }
    return file->real->pMethods->xSync(file->real, flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int xLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int xUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int xSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// No memory-mapped reads: every page comes through xRead, past the shim.
int xFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int xUnfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    xFetch,
    xUnfetch,
};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    auto* file = reinterpret_cast<ShimFile*>(f);
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    new (&file->path) std::string(name ? canonical(name) : std::string());
    if (name && (flags & SQLITE_OPEN_MAIN_DB) && !s.readOnlyPath.empty() &&
        file->path == s.readOnlyPath)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK || !file->real->pMethods) {
        file->path.~basic_string();
        return rc;
    }
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        const std::string path = canonical(name);
        auto it = s.unsynced.lower_bound({path, 0});
        while (it != s.unsynced.end() && it->first.first == path) it = s.unsynced.erase(it);
    }
    return s.real->xDelete(s.real, name, syncDir);
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state().real->xFullPathname(state().real, name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) {
    return state().real->xRandomness(state().real, size, out);
}
int xSleep(sqlite3_vfs*, int micro) {
    return state().real->xSleep(state().real, micro);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return state().real->xCurrentTime(state().real, out);
}
int xGetLastError(sqlite3_vfs*, int size, char* out) {
    return state().real->xGetLastError(state().real, size, out);
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return state().real->xCurrentTimeInt64(state().real, out);
}

}  // namespace

void InstallFaultVfs() {
    State& s = state();
    if (s.real) return;
    sqlite3_initialize();
    s.real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs& v = s.vfs;
    v.iVersion = 2;
    v.szOsFile = int(sizeof(ShimFile)) + s.real->szOsFile;
    v.mxPathname = s.real->mxPathname;
    v.zName = "inkstone-trials";
    v.xOpen = xOpen;
    v.xDelete = xDelete;
    v.xAccess = xAccess;
    v.xFullPathname = xFullPathname;
    v.xRandomness = xRandomness;
    v.xSleep = xSleep;
    v.xCurrentTime = xCurrentTime;
    v.xGetLastError = xGetLastError;
    v.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&v, 1);
}

void ArmPowerCut(long atWrite, unsigned seed) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.cutAt = s.writes + atWrite;
    s.seed = seed;
}

void FailWritesAfter(long writes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.fullAt = writes < 0 ? -1 : s.writes + writes;
}

void SetReadOnlyFile(const QString& path) {
    State& s = state();
    s.readOnlyPath = path.isEmpty() ? std::string() : canonical(path.toUtf8().constData());
}

long WritesSoFar() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.writes;
}

}  // namespace trials
