// Windows side of the disk: drive letters, both separators and case-insensitive names are the
// system's own, so a DOS path goes to it as it is; only a relative path is placed under the base
// directory when one is set. Paths stay narrow bytes throughout, read in the ANSI code page as
// fopen reads them, so Shift_JIS names on a Japanese system name the same files everywhere.
#include <process.h>
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "platform/disk_file_system.h"

namespace kvcal {
namespace {

bool is_relative(const std::string& p) {
  bool drive = p.size() >= 2 && p[1] == ':';
  bool rooted = !p.empty() && (p[0] == '\\' || p[0] == '/');
  return !drive && !rooted;
}

// The system's text for an error code, without its closing period and line end.
std::string system_reason(DWORD code) {
  char buf[256];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, buf, sizeof buf, nullptr);
  while (n > 0 &&
         (buf[n - 1] == '\r' || buf[n - 1] == '\n' || buf[n - 1] == ' ' || buf[n - 1] == '.')) {
    --n;
  }
  if (n == 0) return "system error " + std::to_string(code);
  return std::string(buf, n);
}

}  // namespace

std::string disk_file_system::native_path(const std::string& dos_path) const {
  if (base_.empty() || !is_relative(dos_path)) return dos_path;
  return base_ + "\\" + dos_path;
}

long process_id() {
  return static_cast<long>(_getpid());
}

bool is_directory(const std::string& native_path) {
  DWORD attributes = GetFileAttributesA(native_path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool replace_file(const std::string& from, const std::string& to, std::string* error) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  *error = system_reason(GetLastError());
  return false;
}

// Device names (NUL, CON) are the system's own business; nothing else stands at a path.
bool is_device(const std::string&) {
  return false;
}

path_entry look_up_native(const std::string& path) {
  // A directory named with a separator at its end is found without it.
  std::string native_path = path;
  while (native_path.size() > 1 && (native_path.back() == '\\' || native_path.back() == '/')) {
    native_path.pop_back();
  }
  path_entry e;
  DWORD attributes = GetFileAttributesA(native_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return e;
  e.kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? path_entry::directory : path_entry::file;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(native_path.c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    e.name = found.cFileName;
    FindClose(h);
  } else {
    std::size_t cut = native_path.find_last_of("\\/:");
    e.name = cut == std::string::npos ? native_path : native_path.substr(cut + 1);
  }
  return e;
}

void keep_running_past_file_size_limit() {}

}  // namespace kvcal
