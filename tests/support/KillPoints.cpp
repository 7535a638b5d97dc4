/*
 * Puts a copy of the default SQLite VFS in its place, with open and delete replaced, so that
 * changes to files are counted on their way to the disk. Open sets a File in front of the real
 * file's handle, and the functions in Methods forward to that handle; Write, Truncate and Sync on
 * a counted file, and Delete, call Step first. Step kills before the call is forwarded, so the
 * step that was armed never reaches the disk. Arm has to come before a database is opened, since a
 * connection keeps the VFS it was opened with.
 */
#include "KillPoints.h"

#include <csignal>
#include <sqlite3.h>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs counting;
int killAt = 0;
int steps = 0;

void Step()
{
    ++steps;
    // With killAt 3, two steps go through and the process dies on entering the third.
    if (killAt > 0 && steps >= killAt)
        std::raise(SIGKILL);
}

struct File {
    // Must stay the first member: SQLite holds only a sqlite3_file*, and the casts to File* rely
    // on both having the same address.
    sqlite3_file Base;
    sqlite3_file* Real;
    bool Counted; // a database, its journal or a super-journal; temporary files are not
};

sqlite3_file* RealOf(sqlite3_file* f)
{
    return reinterpret_cast<File*>(f)->Real;
}

int Close(sqlite3_file* f)
{
    return RealOf(f)->pMethods->xClose(RealOf(f));
}

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<File*>(f)->Counted)
        Step();
    return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (reinterpret_cast<File*>(f)->Counted)
        Step();
    return RealOf(f)->pMethods->xTruncate(RealOf(f), size);
}

int Sync(sqlite3_file* f, int flags)
{
    if (reinterpret_cast<File*>(f)->Counted)
        Step();
    return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return RealOf(f)->pMethods->xFileSize(RealOf(f), size);
}

int Lock(sqlite3_file* f, int level)
{
    return RealOf(f)->pMethods->xLock(RealOf(f), level);
}

int Unlock(sqlite3_file* f, int level)
{
    return RealOf(f)->pMethods->xUnlock(RealOf(f), level);
}

int CheckReservedLock(sqlite3_file* f, int* out)
{
    return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out);
}

int FileControl(sqlite3_file* f, int op, void* arg)
{
    return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg);
}

int SectorSize(sqlite3_file* f)
{
    return RealOf(f)->pMethods->xSectorSize(RealOf(f));
}

int DeviceCharacteristics(sqlite3_file* f)
{
    return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f));
}

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}

int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}

void ShmBarrier(sqlite3_file* f)
{
    RealOf(f)->pMethods->xShmBarrier(RealOf(f));
}

int ShmUnmap(sqlite3_file* f, int deleteFlag)
{
    return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag);
}

int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return RealOf(f)->pMethods->xFetch(RealOf(f), offset, amount, out);
}

int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return RealOf(f)->pMethods->xUnfetch(RealOf(f), offset, page);
}

const sqlite3_io_methods Methods { 3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    Fetch, Unfetch };

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    file->Base.pMethods = nullptr;
    // The real handle lies right behind this struct in the memory SQLite allocates, which szOsFile
    // in Arm makes large enough for both.
    file->Real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->Counted
        = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0;
    const int rc = real->xOpen(real, name, file->Real, flags, outFlags);
    // SQLite closes a file whose pMethods is set even when the open failed, so ours is set only if
    // the real one is; otherwise Close would call through a null table.
    if (file->Real->pMethods)
        file->Base.pMethods = &Methods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir)
{
    // A removal comes with a name and no open flags, so it counts whatever the file is.
    Step();
    return real->xDelete(real, name, syncDir);
}

} // namespace

namespace KillPoints {

void Arm(int step)
{
    // Later calls only reset the numbers: by then the default VFS is the wrapper itself, and
    // taking it as the real one would make Open call itself.
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        counting = *real;
        counting.zName = "killpoints";
        counting.szOsFile = int(sizeof(File)) + real->szOsFile;
        counting.xOpen = Open;
        counting.xDelete = Delete;
        counting.pNext = nullptr;
        sqlite3_vfs_register(&counting, 1);
    }
    killAt = step;
    steps = 0;
}

int Steps()
{
    return steps;
}

} // namespace KillPoints
