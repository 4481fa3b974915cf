#pragma once
// FaultVfs: an SQLite VFS for tests that passes everything to the system's VFS and makes a
// chosen call fail, as a flaky or full disk would. While it lives it is SQLite's default VFS,
// so code under test uses it without knowing.
//
//   FaultVfs vfs;
//   vfs.Arm(FaultOp::Write, 3, SQLITE_FULL, /*lasting=*/true);   // the 3rd write on, disk full
//   ...                                                           // code under test
//   vfs.Heal();                                                   // space again
//
// Counts cover every file SQLite opens through it (database, WAL, journals).
#include <sqlite3.h>

#include <array>

namespace fp::test {

enum class FaultOp { Write, Sync, Truncate, ShmMap };

class FaultVfs {
 public:
  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // From now on, the `nth` call of `op` (1 = the next one) fails with `error`; with `lasting`,
  // every later one fails too, until Heal. Resets the counts.
  void Arm(FaultOp op, int nth, int error, bool lasting = false);
  // No call fails any more; counting goes on.
  void Heal();
  // Calls of `op` since the last Arm (or since creation).
  int Calls(FaultOp op) const { return calls_[Index(op)]; }
  // Calls made to fail since the last Arm.
  int Failures() const { return failures_; }

  // The system VFS, for a reader that must not see the faults.
  static const char* SystemName();

 private:
  struct File;
  static const int kFileHeader;
  static constexpr int Index(FaultOp op) { return static_cast<int>(op); }
  // Counts a call and returns the error it must give, or SQLITE_OK.
  int Check(FaultOp op);

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);

  sqlite3_vfs* system_;
  sqlite3_vfs vfs_{};
  std::array<int, 4> calls_{};
  bool armed_ = false;
  FaultOp op_ = FaultOp::Write;
  int nth_ = 0;
  int error_ = SQLITE_OK;
  bool lasting_ = false;
  int failures_ = 0;
};

}  // namespace fp::test
