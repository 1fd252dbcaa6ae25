#include "platform/disk_file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/ascii.h"
#include "platform/disk_file_system_side.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

std::string reason() {
  return std::strerror(errno);
}

class disk_source : public byte_source {
 public:
  explicit disk_source(std::FILE* f) : f_(f) {}
  ~disk_source() override { std::fclose(f_); }
  long read(char* buf, std::size_t n, std::string* error) override {
    errno = 0;
    std::size_t got = std::fread(buf, 1, n, f_);
    if (got == 0 && std::ferror(f_)) {
      *error = errno ? reason() : "read error";
      return -1;
    }
    return static_cast<long>(got);
  }

 private:
  std::FILE* f_;
};

}  // namespace

disk_file_system::disk_file_system(std::string base, temporary_names names)
    : base_(std::move(base)),
      names_(names ? std::move(names) : temporary_names(fresh_temporary_name)) {}

path_entry disk_file_system::look_up(const std::string& dos_path) const {
  return look_up_native(native_path(dos_path));
}

std::unique_ptr<byte_source> disk_file_system::open(const std::string& dos_path,
                                                    open_failure* failure) {
  std::string path = native_path(dos_path);
  if (is_directory(path)) {
    *failure = {std::strerror(EISDIR), true};
    return nullptr;
  }
  if (is_device(path)) {
    *failure = {"Not a regular file", true};
    return nullptr;
  }
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    // Nothing there, or a file where a folder of the path should be: no file of that name.
    bool absent = errno == ENOENT || errno == ENOTDIR;
    *failure = {errno ? reason() : "cannot open", absent};
    return nullptr;
  }
  return std::make_unique<disk_source>(f);
}

std::unique_ptr<byte_sink> disk_file_system::create(const std::string& dos_path,
                                                    std::string* error) {
  std::string target = native_path(dos_path);
  if (is_directory(target)) {
    *error = std::strerror(EISDIR);
    return nullptr;
  }
  return create_beside(target, names_, error);
}

std::string fresh_temporary_name() {
  static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned char bytes[6];
  if (!system_random(bytes, sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string name = "kv";
  for (unsigned char b : bytes) name += alphabet[b % 36];
  return name + ".tmp";
}

bool is_temporary_name(std::string_view name) {
  if (name.size() != 12) return false;
  for (std::size_t i = 2; i < 8; ++i) {
    if (!is_letter(name[i]) && !is_digit(name[i])) return false;
  }
  return equal_ignoring_ascii_case(name.substr(0, 2), "kv") &&
         equal_ignoring_ascii_case(name.substr(8), ".tmp");
}

}  // namespace kvcal
