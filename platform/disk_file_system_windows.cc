// Windows side of the disk: drive letters, both separators and case-insensitive names are the
// system's own, so a DOS path goes to it as it is; only a relative path is placed under the base
// directory when one is set. Paths stay narrow bytes throughout, read in the ANSI code page as
// fopen reads them, so Shift_JIS names on a Japanese system name the same files everywhere.
//
// An output's temporary file is opened for writing with no sharing at all, so that no other
// process can open it while it is written, and marked for deletion at once: should the process
// end in any way before the rename, the system removes the file as its handle closes. The mark
// is cleared just before the file is renamed onto its target through that same handle.
#define _CRT_RAND_S  // rand_s, the system's random source, from stdlib.h
#include <process.h>
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// After windows.h: the C++ library's own headers define NOMINMAX as well.
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/disk_file_system.h"
#include "platform/disk_file_system_side.h"
#include "platform/shift_jis.h"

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

// Where the file name of a native path starts: after its last separator or its drive, read as
// Shift_JIS so that a 0x5C inside a double-byte character is no separator.
std::size_t name_start(const std::string& path) {
  std::size_t start = path.size() >= 2 && path[1] == ':' ? 2 : 0;
  for (std::size_t i = start; i < path.size(); i = sjis_char_end(path, i)) {
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
  }
  return start;
}

// The full path of a native path in the form the system's own file calls take ("\\??\\C:\\..."),
// as a rename through a handle needs it; empty when the path has none.
std::wstring system_full_path(const std::string& path) {
  int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), n);
  DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return {};
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (size == 0 || size >= full.size()) return {};
  full.resize(size);
  if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) {
    return L"\\??\\" + full.substr(4);
  }
  if (full.rfind(L"\\\\", 0) == 0) return L"\\??\\UNC\\" + full.substr(2);
  return L"\\??\\" + full;
}

// The temporary files being written, for the console handler to remove. The handler runs on a
// thread of its own, so the table is guarded; once the process is stopping no rename happens.
SRWLOCK live_guard = SRWLOCK_INIT;
HANDLE live[4] = {};
bool stopping = false;

void enter_live(HANDLE h) {
  AcquireSRWLockExclusive(&live_guard);
  for (HANDLE& slot : live) {
    if (slot == nullptr) {
      slot = h;
      break;
    }
  }
  ReleaseSRWLockExclusive(&live_guard);
}

void leave_live(HANDLE h) {
  for (HANDLE& slot : live) {
    if (slot == h) slot = nullptr;
  }
}

// Marks the file of h to be removed when its last handle closes, or clears that mark.
bool remove_on_close(HANDLE h, bool remove = true) {
  FILE_DISPOSITION_INFO disposition = {};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition);
}

bool complete = false;  // the run's last word is out: a stop changes nothing

BOOL WINAPI remove_live_and_stop(DWORD) {
  AcquireSRWLockExclusive(&live_guard);
  if (complete) {
    ReleaseSRWLockExclusive(&live_guard);
    return TRUE;  // taken, and the run ends as it would have
  }
  stopping = true;
  for (HANDLE h : live) {
    if (h != nullptr) remove_on_close(h);
  }
  ReleaseSRWLockExclusive(&live_guard);
  return FALSE;  // the system's own handling follows: the process ends and its handles close
}

class windows_sink : public byte_sink {
 public:
  windows_sink(HANDLE h, std::string temp, std::wstring target, std::string flush_failure)
      : h_(h),
        temp_(std::move(temp)),
        target_(std::move(target)),
        flush_failure_(std::move(flush_failure)) {
    enter_live(h_);
  }
  ~windows_sink() override {
    if (h_ == INVALID_HANDLE_VALUE) return;
    AcquireSRWLockExclusive(&live_guard);
    leave_live(h_);
    ReleaseSRWLockExclusive(&live_guard);
    bool marked = remove_on_close(h_);
    CloseHandle(h_);
    if (!marked) DeleteFileA(temp_.c_str());
  }
  bool write(const char* buf, std::size_t n, std::string* error) override {
    while (n > 0) {
      DWORD part = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
      DWORD done = 0;
      if (!WriteFile(h_, buf, part, &done, nullptr) || done == 0) {
        *error = system_reason(GetLastError());
        return false;
      }
      buf += done;
      n -= done;
    }
    return true;
  }
  bool commit(std::string* error) override {
    if (!FlushFileBuffers(h_)) {
      *error = system_reason(GetLastError());
      return false;
    }
    // Renamed through the handle, so that nobody can take the file between its last write and
    // the rename.
    std::vector<char> info_bytes(sizeof(FILE_RENAME_INFO) + sizeof(WCHAR) * target_.size());
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(info_bytes.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(sizeof(WCHAR) * target_.size());
    std::memcpy(info->FileName, target_.c_str(), sizeof(WCHAR) * (target_.size() + 1));
    AcquireSRWLockExclusive(&live_guard);
    bool renamed =
        !stopping && remove_on_close(h_, false) &&
        SetFileInformationByHandle(h_, FileRenameInfo, info, static_cast<DWORD>(info_bytes.size()));
    DWORD code = renamed ? 0 : stopping ? ERROR_OPERATION_ABORTED : GetLastError();
    if (renamed) {
      leave_live(h_);
    } else if (!stopping) {
      remove_on_close(h_);
    }
    ReleaseSRWLockExclusive(&live_guard);
    if (!renamed) {
      *error = system_reason(code);
      return false;
    }
    CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    // The folder is kept by the system's own journal; only a test's failure is said here.
    *error = flush_failure_;
    return error->empty();
  }

 private:
  HANDLE h_;
  std::string temp_;
  std::wstring target_;  // the full path in the system's own form
  std::string flush_failure_;
};

// The names the system keeps for its devices, in any folder and with any extension.
bool is_device_name(std::string name) {
  name = name.substr(0, name.find('.'));
  while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
  for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* d : devices) {
    if (name == d) return true;
  }
  return name.size() == 4 && (name.rfind("COM", 0) == 0 || name.rfind("LPT", 0) == 0) &&
         name[3] >= '0' && name[3] <= '9';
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

bool system_random(unsigned char* buf, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    unsigned int value;
    if (rand_s(&value) != 0) return false;
    buf[i] = static_cast<unsigned char>(value);
  }
  return true;
}

std::unique_ptr<byte_sink> create_beside(const std::string& target, const output_options& options,
                                         std::string* error) {
  std::size_t start = name_start(target);
  std::string dir = target.substr(0, start);
  std::wstring full = system_full_path(target);
  if (full.empty()) {
    *error = system_reason(GetLastError());
    return nullptr;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = dir + options.names();
    // CREATE_NEW fails for any name that exists, and the reparse point flag keeps a link there
    // from being followed.
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      *error = system_reason(code);
      return nullptr;
    }
    // Marked at once; a file system that takes no such mark leaves the file to the console
    // handler and the sink.
    remove_on_close(h);
    return std::make_unique<windows_sink>(h, std::move(temp), std::move(full),
                                          options.folder_flush_failure);
  }
  *error = "no free temporary name";
  return nullptr;
}

// Device names (NUL, CON) are the system's own business; nothing else stands at a path.
bool is_device(const std::string&) {
  return false;
}

bool seek_from_end(std::FILE* f, std::size_t n, std::uint64_t* at) {
  if (_fseeki64(f, 0, SEEK_END) != 0) return false;
  __int64 end = _ftelli64(f);
  __int64 from = end - static_cast<__int64>(std::min<std::uint64_t>(n, end < 0 ? 0 : end));
  if (end < 0 || _fseeki64(f, from, SEEK_SET) != 0) {
    std::rewind(f);
    return false;
  }
  *at = static_cast<std::uint64_t>(from);
  return true;
}

void guard_outputs() {
  SetConsoleCtrlHandler(remove_live_and_stop, TRUE);
}

// The console handler runs on a thread of its own and takes the guard: nothing waits here.
last_word_guard::last_word_guard() {}

last_word_guard::~last_word_guard() {}

void last_word_guard::printed() {
  AcquireSRWLockExclusive(&live_guard);
  complete = !stopping;
  ReleaseSRWLockExclusive(&live_guard);
}

std::string path_as_written(const std::string& base, const std::string& path) {
  if (base.empty() || !is_relative(path)) return path;
  return base + "\\" + path;
}

std::string refusal_to_replace(const std::string& native_path) {
  if (is_device_name(native_path.substr(name_start(native_path)))) return "Not a regular file";
  DWORD attributes = GetFileAttributesA(native_path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "";
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return "";  // a link: replaced, not followed
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return system_reason(ERROR_DIRECTORY);
  return "";
}

std::string full_native_path(const std::string& native_path) {
  char buf[MAX_PATH * 4];
  DWORD n = GetFullPathNameA(native_path.c_str(), sizeof buf, buf, nullptr);
  if (n == 0 || n >= sizeof buf) return native_path;
  return std::string(buf, n);
}

std::optional<file_identity> identity_native(const std::string& native_path) {
  // Opened for its attributes only, sharing everything, so that a file another program holds
  // open is still told; links are followed to the file they reach.
  HANDLE h = CreateFileA(native_path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  bool file = GetFileInformationByHandle(h, &info) &&
              !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
              GetFileType(h) == FILE_TYPE_DISK;
  CloseHandle(h);
  if (!file) return std::nullopt;
  return file_identity{info.dwVolumeSerialNumber,
                       std::uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

bool is_link(const std::string& native_path) {
  DWORD attributes = GetFileAttributesA(native_path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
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

}  // namespace kvcal
