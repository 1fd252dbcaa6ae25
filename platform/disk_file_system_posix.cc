// POSIX side of the disk: DOS paths are resolved component by component, so that the 8.3 names
// the host and the user write in any case find the files as a DOS file system would.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <system_error>

#include "platform/disk_file_system.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

namespace fs = std::filesystem;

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

bool replace_file(const std::string& from, const std::string& to, std::string* error) {
  std::error_code ec;
  fs::rename(fs::path(from), fs::path(to), ec);
  if (ec) *error = ec.message();
  return !ec;
}

bool is_device(const std::string& native_path) {
  std::error_code ec;
  fs::file_type type = fs::status(fs::path(native_path), ec).type();
  return !ec && type != fs::file_type::regular && type != fs::file_type::directory &&
         type != fs::file_type::not_found;
}

// A C library without SIGXFSZ (KVCAL_HAVE_SIGXFSZ, tried by the build) has no such signal to
// end the process.
void keep_running_past_file_size_limit() {
#if KVCAL_HAVE_SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace kvcal
