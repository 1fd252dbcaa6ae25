// POSIX side of the disk: DOS paths are resolved component by component, so that the 8.3 names
// the host and the user write in any case find the files as a DOS file system would. An output's
// temporary file is made and renamed relative to its directory, held open by descriptor, with a
// flock() lock on it for as long as it is written.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/disk_file_system.h"
#include "platform/disk_file_system_side.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

std::string reason(int code) {
  return std::strerror(code);
}

// The temporary files being written, for the stop signals to remove: a handler may only read
// what it finds here, so each is a directory descriptor (-1: free, -2: being filled) and a name.
struct live_temporary {
  std::atomic<int> dir{-1};
  char name[16] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
live_temporary live[4];

// Enters a temporary file; its index, or -1 when every entry is taken (the file is then left to
// the next run's sweep, should the process be stopped).
int enter_live(int dir, const std::string& name) {
  if (name.size() >= sizeof live[0].name) return -1;
  for (int i = 0; i < static_cast<int>(std::size(live)); ++i) {
    int free = -1;
    if (!live[i].dir.compare_exchange_strong(free, -2)) continue;
    std::memcpy(live[i].name, name.c_str(), name.size() + 1);
    live[i].dir.store(dir);
    return i;
  }
  return -1;
}

void leave_live(int& index) {
  if (index >= 0) live[index].dir.store(-1);
  index = -1;
}

extern "C" void remove_live_and_stop(int sig) {
  int saved = errno;
  for (live_temporary& t : live) {
    int dir = t.dir.load();
    if (dir >= 0) unlinkat(dir, t.name, 0);
  }
  errno = saved;
  raise(sig);  // the handler was reset to the default, which ends the process once this returns
}

// Blocks the stop signals for its lifetime, so that a file is never created without being
// entered among the live ones. Output files are created before any worker thread starts, while
// the process has one thread, so the process's signal mask is that thread's (and a build without
// threads needs no thread library for it).
class stop_signals_held {
 public:
  stop_signals_held() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, sig);
    sigprocmask(SIG_BLOCK, &stops, &old_);
  }
  ~stop_signals_held() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

mode_t process_umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Removes the temporary file name of dir when it is stale: a regular file of this user's with no
// other link, that nobody holds locked. The lock taken here keeps a run that has just created
// the file from using it: that run sees its file unlinked and takes another name.
void remove_if_stale(int dir, const char* name) {
  struct stat named, held;
  // Only a regular file is opened at all (opening a device may do something).
  if (fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) return;
  int fd = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_nlink == 1 &&
      held.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino) {
    unlinkat(dir, name, 0);
  }
  close(fd);
}

void remove_stale_temporaries(int dir) {
  int listing = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* d = fdopendir(listing);
  if (!d) {
    close(listing);
    return;
  }
  while (const dirent* e = readdir(d)) {
    if (is_temporary_name(e->d_name)) remove_if_stale(dir, e->d_name);
  }
  closedir(d);
}

class posix_sink : public byte_sink {
 public:
  posix_sink(int dir, int fd, std::string name, std::string target, mode_t umask)
      : dir_(dir), fd_(fd), name_(std::move(name)), target_(std::move(target)), umask_(umask) {
    live_ = enter_live(dir_, name_);
  }
  ~posix_sink() override {
    if (!committed_) {
      unlinkat(dir_, name_.c_str(), 0);
      leave_live(live_);  // after the unlink, so that a stop signal in between finds it gone
    }
    close(fd_);
    close(dir_);
  }
  bool write(const char* buf, std::size_t n, std::string* error) override {
    while (n > 0) {
      ssize_t done = ::write(fd_, buf, n);
      if (done < 0 && errno == EINTR) continue;
      if (done <= 0) {
        *error = done < 0 ? reason(errno) : "write error";
        return false;
      }
      buf += done;
      n -= static_cast<std::size_t>(done);
    }
    return true;
  }
  bool commit(std::string* error) override {
    // The permission bits of the file replaced, else those a new file gets. A file system with
    // no such bits (FAT) may refuse them, which leaves the file as that file system has it.
    struct stat older, now;
    mode_t mode = 0666 & ~umask_;
    if (fstatat(dir_, target_.c_str(), &older, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(older.st_mode))
      mode = older.st_mode & 0777;
    if (fstat(fd_, &now) == 0 && (now.st_mode & 0777) != mode) fchmod(fd_, mode);
    if (fsync(fd_) != 0 && errno != EINVAL) {  // EINVAL: the file system keeps nothing to flush
      *error = reason(errno);
      return false;
    }
    if (renameat(dir_, name_.c_str(), dir_, target_.c_str()) != 0) {
      *error = reason(errno);
      return false;
    }
    committed_ = true;
    leave_live(live_);
    fsync(dir_);  // the rename itself on the disk, where the file system can say so
    return true;
  }

 private:
  int dir_;
  int fd_;
  std::string name_;
  std::string target_;  // the name within dir_
  mode_t umask_;
  int live_ = -1;
  bool committed_ = false;
};

// The entry of dir named part, as written when it exists, else its smallest case variant, else
// part as written (so that opening it fails with the system's reason).
fs::path find_entry(const fs::path& dir, const std::string& part) {
  std::error_code ec;
  fs::path exact = dir / part;
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  std::string best;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (equal_ignoring_ascii_case(name, part) && (best.empty() || name < best)) best = name;
  }
  return dir / (best.empty() ? part : best);
}

}  // namespace

std::string disk_file_system::native_path(const std::string& dos_path) const {
  dos_path_parts parsed = split_dos_path(dos_path);
  fs::path path = parsed.from_root ? fs::path("/") : fs::path(base_);
  for (const std::string& part : parsed.parts) path = find_entry(path, part);
  return path.string();
}

long process_id() {
  return static_cast<long>(getpid());
}

bool is_directory(const std::string& native_path) {
  std::error_code ec;
  return fs::is_directory(fs::path(native_path), ec);
}

bool system_random(unsigned char* buf, std::size_t n) {
  return getentropy(buf, n) == 0;
}

std::unique_ptr<byte_sink> create_beside(const std::string& target, const temporary_names& names,
                                         std::string* error) {
  fs::path path(target);
  std::string dir_path = path.parent_path().empty() ? "." : path.parent_path().string();
  int dir = open(dir_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  // A directory that may be written but not listed: no sweep, the rest works by this descriptor.
  if (dir < 0 && errno == EACCES) dir = open(dir_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  if (dir < 0) {
    *error = reason(errno);
    return nullptr;
  }
  remove_stale_temporaries(dir);
  mode_t umask = process_umask();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = names();
    stop_signals_held held;
    int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *error = reason(errno);
      close(dir);
      return nullptr;
    }
    // Held from here on; unless another run's sweep took the file before the lock was had.
    int locked;
    do locked = flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    struct stat st;
    if (locked == 0 && fstat(fd, &st) == 0 && st.st_nlink == 0) {
      close(fd);
      continue;
    }
    return std::make_unique<posix_sink>(dir, fd, std::move(name), path.filename().string(), umask);
  }
  close(dir);
  *error = "no free temporary name";
  return nullptr;
}

bool is_device(const std::string& native_path) {
  std::error_code ec;
  fs::file_type type = fs::status(fs::path(native_path), ec).type();
  return !ec && type != fs::file_type::regular && type != fs::file_type::directory &&
         type != fs::file_type::not_found;
}

void remove_temporaries_when_stopped() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    struct sigaction stop = {};
    stop.sa_handler = remove_live_and_stop;
    sigemptyset(&stop.sa_mask);
    for (int other : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stop.sa_mask, other);
    stop.sa_flags = SA_RESETHAND;
    sigaction(sig, &stop, nullptr);
  }
}

path_entry look_up_native(const std::string& native_path) {
  std::error_code ec;
  fs::path p(native_path);
  fs::file_type type = fs::status(p, ec).type();
  path_entry e;
  if (ec || type == fs::file_type::not_found) return e;
  e.kind = type == fs::file_type::regular     ? path_entry::file
           : type == fs::file_type::directory ? path_entry::directory
                                              : path_entry::other;
  e.name = p.filename().string();
  return e;
}

// A C library without SIGXFSZ (KVCAL_HAVE_SIGXFSZ, tried by the build) has no such signal to
// end the process.
void keep_running_past_file_size_limit() {
#if KVCAL_HAVE_SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace kvcal
