// POSIX side of the disk: DOS paths are resolved component by component, so that the 8.3 names
// the host and the user write in any case find the files as a DOS file system would. An output's
// temporary file is made and renamed relative to its directory and held open by descriptor;
// where the system can, it has no name until the moment before its rename.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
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

// How a stop signal (SIGTERM, SIGINT, SIGHUP) ends a run. While no temporary file has a name
// there is nothing to remove, and the signals keep their default action: the system ends the
// process when the signal is sent, by the first one that reaches it, however many follow, in
// whatever order it would deliver them, whichever thread it is sent to. Only while a temporary
// file has a name (a named temporary file while it is written, an unnamed one for the instant of
// its rename) is the stop handler in place, which removes that file first and then ends the
// process with the first signal it took, on whichever thread it runs. A thread inside a held
// region (stop_signals_held: a name being given, a rename) is never stopped midway: a signal
// taken meanwhile on another thread waits for the region's end. Once the run is complete
// (last_word_guard::printed), stop signals change nothing.

// The temporary files with a name, for the stop handler to remove: a handler may only read what
// it finds here, so each is a directory descriptor (-1: free, -2: being filled) and a name.
struct live_temporary {
  std::atomic<int> dir{-1};
  char name[16] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
live_temporary live[4];

constexpr int stop_signals[] = {SIGTERM, SIGINT, SIGHUP};
// Which of them guard_outputs() took over (those the caller did not ignore); none in a process
// that never called it, such as a test's.
std::atomic<bool> guarded[3] = {};
std::atomic<int> first_stop{0};  // the first stop signal the handler took
std::atomic<int> holding{0};     // threads inside a held region
std::atomic<int> stopper{0};     // set by the one thread that ends the process
std::atomic<bool> complete{false};

extern "C" void remove_live_and_stop(int sig);

// Gives the stop signals guard_outputs() took the handler, or their default action back.
void set_stop_action(bool handler) {
  for (int i = 0; i < 3; ++i) {
    if (!guarded[i].load() || complete.load()) continue;
    struct sigaction action = {};
    action.sa_handler = handler ? remove_live_and_stop : SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int other : stop_signals) sigaddset(&action.sa_mask, other);
    sigaction(stop_signals[i], &action, nullptr);
  }
}

bool any_live() {
  for (const live_temporary& t : live) {
    if (t.dir.load() != -1) return true;
  }
  return false;
}

// Removes the named temporary files and ends the process by the first stop signal, as that
// signal itself would have: its default action, delivered at once. A second thread that comes
// here waits for the first to end the process.
[[noreturn]] void stop_now() {
  if (stopper.exchange(1) != 0) {
    for (;;) pause();
  }
  for (live_temporary& t : live) {
    int dir = t.dir.load();
    if (dir >= 0) unlinkat(dir, t.name, 0);
  }
  int sig = first_stop.load();
  struct sigaction fall = {};
  fall.sa_handler = SIG_DFL;
  sigemptyset(&fall.sa_mask);
  sigaction(sig, &fall, nullptr);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, sig);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  raise(sig);
  _exit(128 + sig);
}

extern "C" void remove_live_and_stop(int sig) {
  if (complete.load()) return;  // the run has ended well: nothing to stop
  int none = 0;
  first_stop.compare_exchange_strong(none, sig);
  if (holding.load() > 0) return;  // the held region ends the process when it ends
  stop_now();
}

// Enters a temporary file with a name, with the stop handler in place; its index, or -1 when
// every entry is taken (the file is then left behind, should the process be stopped).
int enter_live(int dir, const std::string& name) {
  if (name.size() >= sizeof live[0].name) return -1;
  for (int i = 0; i < static_cast<int>(std::size(live)); ++i) {
    int free = -1;
    if (!live[i].dir.compare_exchange_strong(free, -2)) continue;
    std::memcpy(live[i].name, name.c_str(), name.size() + 1);
    live[i].dir.store(dir);
    set_stop_action(true);
    return i;
  }
  return -1;
}

// Leaves it; with no named temporary file left, the stop signals' default action comes back.
void leave_live(int& index) {
  if (index >= 0) live[index].dir.store(-1);
  index = -1;
  if (!any_live()) set_stop_action(false);
}

// A held region for its lifetime: the stop signals blocked on this thread and the handler in
// place, so that a temporary file never has a name without being entered among the live ones,
// and a rename is never half-done when the handler looks. A stop signal taken on another thread
// meanwhile ends the process at the region's end (or at its start, when it came first). A build
// without threads needs no thread library for it: the mask is the one thread's.
class stop_signals_held {
 public:
  stop_signals_held() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int sig : stop_signals) sigaddset(&stops, sig);
    sigprocmask(SIG_BLOCK, &stops, &old_);
    set_stop_action(true);
    holding.fetch_add(1);
    if (first_stop.load() != 0) stop_now();
  }
  ~stop_signals_held() {
    if (holding.fetch_sub(1) == 1 && first_stop.load() != 0) stop_now();
    if (!any_live()) set_stop_action(false);
    sigprocmask(SIG_SETMASK, &old_, nullptr);
  }
  stop_signals_held(const stop_signals_held&) = delete;
  stop_signals_held& operator=(const stop_signals_held&) = delete;

 private:
  sigset_t old_;
};

mode_t process_umask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

// Opens an unnamed file in dir, or -1 where the system or the file system has none.
int open_unnamed(int dir) {
#ifdef O_TMPFILE
  return openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)dir;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the unnamed file fd the name in dir; false with errno set (EEXIST: the name is taken).
bool link_unnamed(int fd, int dir, const std::string& name) {
#ifdef O_TMPFILE
  if (linkat(fd, "", dir, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  // Without the privilege that linking by descriptor asks on some systems, the same file through
  // the process's own table of descriptors.
  std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), dir, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
#else
  (void)fd, (void)dir, (void)name;
  errno = EOPNOTSUPP;
  return false;
#endif
}

// Flushes the folder dir to the disk, so that the rename is there too; the reason it failed, or
// empty. A folder opened only as a path (one that may be written but not listed), or a file
// system that keeps nothing to flush, has nothing to say.
std::string flush_folder(int dir, const output_options& options) {
  if (!options.folder_flush_failure.empty()) return options.folder_flush_failure;
  if (fsync(dir) == 0 || errno == EINVAL || errno == EBADF) return "";
  return reason(errno);
}

class posix_sink : public byte_sink {
 public:
  // name is empty for an unnamed file, which gets its name from options.names at commit.
  posix_sink(int dir, int fd, std::string name, std::string target, mode_t umask,
             const output_options& options)
      : dir_(dir),
        fd_(fd),
        name_(std::move(name)),
        target_(std::move(target)),
        umask_(umask),
        options_(options) {
    if (!name_.empty()) live_ = enter_live(dir_, name_);
  }
  ~posix_sink() override {
    if (!committed_ && !name_.empty()) {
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
      written_ += static_cast<std::uint64_t>(done);
    }
    start_writeback();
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
    {
      stop_signals_held held;
      if (name_.empty() && !give_name(error)) return false;
      if (renameat(dir_, name_.c_str(), dir_, target_.c_str()) != 0) {
        *error = reason(errno);
        return false;
      }
      committed_ = true;
      leave_live(live_);
    }
    *error = flush_folder(dir_, options_);
    return error->empty();
  }

 private:
  // Where the system can, the disk is given the file's bytes every writeback_step bytes while the
  // run goes on, without waiting for them, so that the flush at commit finds little left to
  // write: a large output is written to the disk beside the transformation rather than after it.
  // This asks for nothing more than the flush does, and what goes wrong is told by the flush.
  void start_writeback() {
#ifdef SYNC_FILE_RANGE_WRITE
    if (written_ - started_ < writeback_step) return;
    sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                    SYNC_FILE_RANGE_WRITE);
    started_ = written_;
#endif
  }
  // 4 MiB: on ext4 a flushed 280 MB output took a fifth less time on two processors than with
  // the whole file left to the flush, and a tenth less on one (bench/run.sh); steps of 1 to
  // 16 MiB were alike.
  static constexpr std::uint64_t writeback_step = std::uint64_t{1} << 22;
  std::uint64_t written_ = 0;  // bytes written
  std::uint64_t started_ = 0;  // bytes handed to the disk's writeback

  // Links the unnamed file under the first free temporary name, entered among the live ones.
  bool give_name(std::string* error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = options_.names();
      if (link_unnamed(fd_, dir_, name)) {
        name_ = std::move(name);
        live_ = enter_live(dir_, name_);
        return true;
      }
      if (errno != EEXIST) {
        *error = reason(errno);
        return false;
      }
    }
    *error = "no free temporary name";
    return false;
  }

  int dir_;
  int fd_;
  std::string name_;
  std::string target_;  // the name within dir_
  mode_t umask_;
  output_options options_;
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

std::unique_ptr<byte_sink> create_beside(const std::string& target, const output_options& options,
                                         std::string* error) {
  fs::path path(target);
  std::string dir_path = path.parent_path().empty() ? "." : path.parent_path().string();
  int dir = open(dir_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  // A directory that may be written but not listed: the rest works by this descriptor.
  if (dir < 0 && errno == EACCES) dir = open(dir_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  if (dir < 0) {
    *error = reason(errno);
    return nullptr;
  }
  mode_t umask = process_umask();
  std::string target_name = path.filename().string();
  if (!options.named_temporary) {
    int fd = open_unnamed(dir);
    if (fd >= 0) return std::make_unique<posix_sink>(dir, fd, "", target_name, umask, options);
    // Any refusal here (a file system without unnamed files, an old system) is left to the named
    // file below, which fails with the reason that matters when the folder takes no file at all.
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = options.names();
    stop_signals_held held;
    int fd = openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      *error = reason(errno);
      close(dir);
      return nullptr;
    }
    return std::make_unique<posix_sink>(dir, fd, std::move(name), target_name, umask, options);
  }
  close(dir);
  *error = "no free temporary name";
  return nullptr;
}

std::string path_as_written(const std::string& base, const std::string& path) {
  if (base.empty() || path.front() == '/') return path;
  return (fs::path(base) / path).string();
}

std::string refusal_to_replace(const std::string& native_path) {
  struct stat st;
  if (lstat(native_path.c_str(), &st) != 0) return "";  // nothing there, or the create will say
  if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) return "";
  if (S_ISDIR(st.st_mode)) return reason(EISDIR);
  return "Not a regular file";
}

std::string full_native_path(const std::string& native_path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(native_path), ec).lexically_normal();
  if (ec) return native_path;
  fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
  return ec ? p.string() : (folder / p.filename()).string();
}

bool is_device(const std::string& native_path) {
  std::error_code ec;
  fs::file_type type = fs::status(fs::path(native_path), ec).type();
  return !ec && type != fs::file_type::regular && type != fs::file_type::directory &&
         type != fs::file_type::not_found;
}

bool seek_from_end(std::FILE* f, std::size_t n, std::uint64_t* at) {
  if (fseeko(f, 0, SEEK_END) != 0) return false;
  off_t end = ftello(f);
  off_t from = end - static_cast<off_t>(std::min<std::uint64_t>(n, end < 0 ? 0 : end));
  if (end < 0 || fseeko(f, from, SEEK_SET) != 0) {
    std::rewind(f);
    return false;
  }
  *at = static_cast<std::uint64_t>(from);
  return true;
}

void guard_outputs() {
  // A standard stream closed at the start: its number taken by a descriptor open for reading
  // only, so that writes to it fail as before ("Bad file descriptor").
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null = open("/dev/null", (fd == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  // The stop signals keep their default action (set_stop_action) but while a temporary file has
  // a name; those the caller ignores stay ignored.
  for (int i = 0; i < 3; ++i) {
    struct sigaction now;
    if (sigaction(stop_signals[i], nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
    guarded[i].store(true);
  }
  set_stop_action(false);
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  // A C library without SIGXFSZ (KVCAL_HAVE_SIGXFSZ, tried by the build) has no such signal to
  // end the process.
#if KVCAL_HAVE_SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

std::optional<file_identity> identity_native(const std::string& native_path) {
  struct stat st;
  if (stat(native_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return file_identity{static_cast<std::uint64_t>(st.st_dev),
                       static_cast<std::uint64_t>(st.st_ino)};
}

bool is_link(const std::string& native_path) {
  struct stat st;
  return lstat(native_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

last_word_guard::last_word_guard() {
  sigset_t stops, old;
  sigemptyset(&stops);
  for (int sig : stop_signals) sigaddset(&stops, sig);
  sigprocmask(SIG_BLOCK, &stops, &old);
  for (int i = 0; i < 3; ++i) {
    if (!sigismember(&old, stop_signals[i])) held_ |= 1u << i;
  }
}

last_word_guard::~last_word_guard() {
  sigset_t held;
  sigemptyset(&held);
  for (int i = 0; i < 3; ++i) {
    if (held_ & (1u << i)) sigaddset(&held, stop_signals[i]);
  }
  sigprocmask(SIG_UNBLOCK, &held, nullptr);
}

void last_word_guard::printed() {
  // Ignoring a signal drops it where it waits blocked, so that a stop signal sent while the last
  // word was printed goes with those after it.
  for (int i = 0; i < 3; ++i) {
    if (!guarded[i].load()) continue;
    complete.store(true);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(stop_signals[i], &ignore, nullptr);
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

}  // namespace kvcal
