// A SQLite VFS for the trials only, never the program's: it wraps the default unix VFS and can
// cut the power at a chosen write, fail writes as a full disk does, or open one database file
// read-only as read-only media would.
#pragma once

#include <QString>

namespace trials {

// The exit code of a process whose power was cut.
constexpr int kPowerCutExit = 77;

// Makes the shim the default VFS of this process (once; later calls do nothing). Until one of the
// faults below is set it passes everything through unchanged.
void InstallFaultVfs();

// At the `atWrite`-th write from now (1 = the next one) the power goes: the write is made, then
// every sector written since its file's last sync is, at random from `seed`, kept, lost (its
// content before the writes), torn (a part of it written) or garbage, and the process ends at once
// with kPowerCutExit. Syncs are not passed to the disk: what a sync promises is what the shim
// keeps, and the trials run at the speed of memory.
void ArmPowerCut(long atWrite, unsigned seed);

// The disk fills after `writes` more writes (0: at once): from then on every write fails with
// SQLITE_FULL, as on a full file system. A negative count frees the space again.
void FailWritesAfter(long writes);
inline void SetDiskFull(bool full) {
    FailWritesAfter(full ? 0 : -1);
}

// Files opened from now on at this path are opened read-only; empty: none.
void SetReadOnlyFile(const QString& path);

// Writes passed through since the shim was installed.
long WritesSoFar();

}  // namespace trials
