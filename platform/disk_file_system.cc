#include "platform/disk_file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

class disk_sink : public byte_sink {
 public:
  disk_sink(std::FILE* f, std::string temp, std::string target)
      : f_(f), temp_(std::move(temp)), target_(std::move(target)) {}
  ~disk_sink() override {
    if (f_) std::fclose(f_);
    if (!committed_) std::remove(temp_.c_str());
  }
  bool write(const char* buf, std::size_t n, std::string* error) override {
    errno = 0;
    if (std::fwrite(buf, 1, n, f_) == n) return true;
    *error = errno ? reason() : "write error";
    return false;
  }
  bool commit(std::string* error) override {
    errno = 0;
    bool flushed = std::fflush(f_) == 0;
    if (!flushed) *error = errno ? reason() : "write error";
    errno = 0;
    bool closed = std::fclose(f_) == 0;
    f_ = nullptr;
    if (flushed && !closed) *error = errno ? reason() : "write error";
    if (!flushed || !closed) return false;
    if (!replace_file(temp_, target_, error)) return false;
    committed_ = true;
    return true;
  }

 private:
  std::FILE* f_;
  std::string temp_;
  std::string target_;
  bool committed_ = false;
};

}  // namespace

path_entry disk_file_system::look_up(const std::string& dos_path) const {
  return look_up_native(native_path(dos_path));
}

std::unique_ptr<byte_source> disk_file_system::open(const std::string& dos_path,
                                                    std::string* error) {
  std::string path = native_path(dos_path);
  if (is_directory(path)) {
    *error = std::strerror(EISDIR);
    return nullptr;
  }
  if (is_device(path)) {
    *error = "Not a regular file";
    return nullptr;
  }
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = errno ? reason() : "cannot open";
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
  std::string temp = target + ".kvcal-" + std::to_string(process_id()) + ".tmp";
  errno = 0;
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    *error = errno ? reason() : "cannot create";
    return nullptr;
  }
  return std::make_unique<disk_sink>(f, std::move(temp), std::move(target));
}

}  // namespace kvcal
