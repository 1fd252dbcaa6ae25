/*
 * Carries out the file calls by making a native path first and then handing it to shared helpers.
 * DOS paths go through native_path, while the calls for named files use path_as_written with
 * base_. Reading ends in open_native, which wraps the open file in a disk_source; writing ends in
 * create_beside, which gets options_ with the name source the constructor made sure of.
 */
#include "platform/disk_file_system.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/disk_file_system_side.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

std::string reason() {
  return std::strerror(errno);
}

// Owns the open FILE from construction on and closes it in the destructor.
class disk_source : public byte_source {
 public:
  explicit disk_source(std::FILE* f) : f_(f) {}
  ~disk_source() override { std::fclose(f_); }
  long read(char* buf, std::size_t n, std::string* error) override {
    // Cleared because fread need not set errno: a failure that leaves it 0 is told as "read
    // error", not with a stale reason.
    errno = 0;
    std::size_t got = std::fread(buf, 1, n, f_);
    // Bytes that did arrive are delivered even when an error cut the read short; only an empty
    // read has to tell the end of the file (0) from a failure (-1).
    if (got == 0 && std::ferror(f_)) {
      *error = errno ? reason() : "read error";
      return -1;
    }
    return static_cast<long>(got);
  }
  bool seek_to_last(std::size_t n, std::uint64_t* at) override { return seek_from_end(f_, n, at); }

 private:
  std::FILE* f_;
};

// Opens the file at a native path for reading; null with *failure filled when it cannot.
std::unique_ptr<byte_source> open_native(const std::string& path, open_failure* failure) {
  // On POSIX fopen can open a directory for reading and fail only at the first read, so it is
  // turned away here. The true counts it as no file of that name, like the absent case below.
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

}  // namespace

disk_file_system::disk_file_system(std::string base, output_options options)
    : base_(std::move(base)), options_(std::move(options)) {
  if (!options_.names) options_.names = fresh_temporary_name;
}

path_entry disk_file_system::look_up(const std::string& dos_path) const {
  return look_up_native(native_path(dos_path));
}

std::unique_ptr<byte_source> disk_file_system::open(const std::string& dos_path,
                                                    open_failure* failure) {
  return open_native(native_path(dos_path), failure);
}

std::optional<file_identity> disk_file_system::identity(const std::string& dos_path) const {
  return identity_native(native_path(dos_path));
}

named_entry disk_file_system::look_up_named(const std::string& path) const {
  if (path.empty()) return {};
  std::string target = path_as_written(base_, path);
  return {is_link(target), identity_native(target)};
}

std::unique_ptr<byte_source> disk_file_system::open_named(const std::string& path,
                                                          open_failure* failure) {
  return open_native(path_as_written(base_, path), failure);
}

std::unique_ptr<byte_sink> disk_file_system::create(const std::string& dos_path,
                                                    std::string* error) {
  std::string target = native_path(dos_path);
  // Checked before create_beside, so that a directory in the target's place is told before any
  // output is started.
  if (is_directory(target)) {
    *error = std::strerror(EISDIR);
    return nullptr;
  }
  return create_beside(target, options_, error);
}

std::unique_ptr<byte_sink> disk_file_system::create_named(const std::string& path,
                                                          create_failure* failure) {
  if (path.empty() || path.back() == '/' || ends_in_backslash(path)) {
    *failure = {"names a folder, not a file", true};
    return nullptr;
  }
  std::string target = path_as_written(base_, path);
  if (std::string refusal = refusal_to_replace(target); !refusal.empty()) {
    *failure = {std::move(refusal), true};
    return nullptr;
  }
  // The reason goes straight into failure. Past the checks above, a failure comes from making the
  // file and not from the name asked for, so refused is cleared.
  std::unique_ptr<byte_sink> sink = create_beside(target, options_, &failure->reason);
  failure->refused = false;
  return sink;
}

bool disk_file_system::same_name(const std::string& a, const std::string& b) const {
  // Both paths are made full first, so a relative and an absolute spelling of one file can compare
  // equal.
  return equal_ignoring_ascii_case(full_native_path(native_path(a)),
                                   full_native_path(native_path(b)));
}

std::string fresh_temporary_name() {
  static constexpr char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  unsigned char bytes[6];
  if (!system_random(bytes, sizeof bytes)) {
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  std::string name = "kv";
  // Each byte picks one of 36 characters: 200 % 36 is 20, which gives 'k'. Six of them after "kv"
  // fill the eight places of an 8.3 name.
  for (unsigned char b : bytes) name += alphabet[b % 36];
  return name + ".tmp";
}

}  // namespace kvcal
