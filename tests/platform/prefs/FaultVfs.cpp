/*
 * Puts a SQLite VFS in front of the system's own and makes chosen file operations fail on demand.
 * Open wraps each real file in a File whose method table forwards to it; Write, Truncate, Sync and
 * ShmMap first ask Check whether this call should fail. Arm picks the operation, the call number
 * and the error code, and Heal ends the faults. The object registers itself as SQLite's default
 * VFS while it lives.
 */
#include "platform/prefs/FaultVfs.h"

#include <stdexcept>

namespace fp::test {

// SQLite allocates szOsFile bytes and sees only a sqlite3_file, so base must stay the first member
// for the casts in Of to hold. The real file's own structure lies in the same block, kFileHeader
// bytes further on.
struct FaultVfs::File {
  sqlite3_file base;
  FaultVfs* owner;
  sqlite3_file* real;  // the system VFS's file, allocated right after this one

  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }
  static int Fault(sqlite3_file* file, FaultOp op) { return Of(file)->owner->Check(op); }

  static int Close(sqlite3_file* file) {
    const int rc = Real(file)->pMethods->xClose(Real(file));
    // Marks the wrapper as closed, since SQLite takes a set pMethods for an open file.
    file->pMethods = nullptr;
    return rc;
  }
  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), out, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // An injected fault returns before the real call, so the file on disk is left as it was.
    if (const int rc = Fault(file, FaultOp::Write); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Fault(file, FaultOp::Truncate); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xTruncate(Real(file), size);
  }
  static int Sync(sqlite3_file* file, int flags) {
    if (const int rc = Fault(file, FaultOp::Sync); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xSync(Real(file), flags);
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
  }
  static int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* result) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
  }
  static int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
  }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
  }
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (const int rc = Fault(file, FaultOp::ShmMap); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
  }
  static int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
  }
  static int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
  }

  // The entries are positional and must keep the order of sqlite3_io_methods. Version 3 tells
  // SQLite that the table reaches as far as Fetch and Unfetch; the shared memory methods belong to
  // version 2.
  static constexpr sqlite3_io_methods kMethods = {
      3,         Close,        Read,         Write,     Truncate,   Sync,
      FileSize,  Lock,         Unlock,       CheckReservedLock,     FileControl,
      SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
      Fetch,     Unfetch,
  };
};

namespace {
constexpr const char* kName = "fp-fault";
}  // namespace

// The real file sits after ours, aligned as SQLite aligns its own allocations.
const int FaultVfs::kFileHeader = static_cast<int>((sizeof(FaultVfs::File) + 7) / 8 * 8);

// The system VFS has to be looked up before registration: afterwards the default is this object,
// and forwarding would call itself.
FaultVfs::FaultVfs() : system_(sqlite3_vfs_find(nullptr)) {
  if (system_ == nullptr) throw std::runtime_error("no SQLite VFS");
  // Starts as a copy, so entries not replaced below, such as those for randomness, sleep and time,
  // remain the system's.
  vfs_ = *system_;
  vfs_.iVersion = system_->iVersion;
  // Makes SQLite allocate room for both the wrapper and the system's file structure.
  vfs_.szOsFile = kFileHeader + system_->szOsFile;
  vfs_.zName = kName;
  vfs_.pAppData = this;
  vfs_.pNext = nullptr;
  vfs_.xOpen = Open;
  vfs_.xDelete = Delete;
  vfs_.xAccess = Access;
  vfs_.xFullPathname = FullPathname;
  if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register VFS");
}

// Connections opened through this VFS must be closed first, because their files point back to this
// object through owner.
FaultVfs::~FaultVfs() { sqlite3_vfs_unregister(&vfs_); }

const char* FaultVfs::SystemName() { return "unix"; }

void FaultVfs::Arm(FaultOp op, int nth, int error, bool lasting) {
  // Counting starts afresh here, so nth refers to calls made after Arm, with 1 as the first.
  calls_ = {};
  failures_ = 0;
  armed_ = true;
  op_ = op;
  nth_ = nth;
  error_ = error;
  lasting_ = lasting;
}

// Leaves the call and failure counts in place, so they can still be read after the fault has
// ended.
void FaultVfs::Heal() { armed_ = false; }

int FaultVfs::Check(FaultOp op) {
  // Counts every call, armed or not, separately for each operation. With nth 2, call 1 passes and
  // call 2 fails; call 3 passes again unless the fault is lasting, in which case it and later
  // calls fail until Heal.
  const int call = ++calls_[Index(op)];
  if (!armed_ || op != op_ || call < nth_ || (call > nth_ && !lasting_)) return SQLITE_OK;
  ++failures_;
  return error_;
}

int FaultVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                   int* outFlags) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  File* wrapper = File::Of(file);
  wrapper->owner = self;
  wrapper->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kFileHeader);
  // Cleared beforehand, so that if the system's xOpen fails without touching it, the test below
  // sees null and not leftover memory.
  wrapper->real->pMethods = nullptr;
  const int rc = self->system_->xOpen(self->system_, name, wrapper->real, flags, outFlags);
  // SQLite calls xClose only on files whose pMethods is set.
  file->pMethods = wrapper->real->pMethods != nullptr ? &File::kMethods : nullptr;
  return rc;
}

int FaultVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  // Passes system_ and not vfs: the system's function expects its own structure, while pAppData in
  // ours points to this object. Access and FullPathname do the same.
  return self->system_->xDelete(self->system_, name, syncDir);
}

int FaultVfs::Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  return self->system_->xAccess(self->system_, name, flags, result);
}

int FaultVfs::FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  auto* self = static_cast<FaultVfs*>(vfs->pAppData);
  return self->system_->xFullPathname(self->system_, name, size, out);
}

}  // namespace fp::test
