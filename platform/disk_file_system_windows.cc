// Windows side of the disk: drive letters, both separators and case-insensitive names are the
// system's own, so a DOS path goes to it as it is; only a relative path is placed under the base
// directory when one is set.
#include <process.h>

#include "platform/disk_file_system.h"

namespace kvcal {
namespace {

bool is_relative(const std::string& p) {
  bool drive = p.size() >= 2 && p[1] == ':';
  bool rooted = !p.empty() && (p[0] == '\\' || p[0] == '/');
  return !drive && !rooted;
}

}  // namespace

std::string disk_file_system::native_path(const std::string& dos_path) const {
  if (base_.empty() || !is_relative(dos_path)) return dos_path;
  return base_ + "\\" + dos_path;
}

long process_id() {
  return static_cast<long>(_getpid());
}

void keep_running_past_file_size_limit() {}

}  // namespace kvcal
