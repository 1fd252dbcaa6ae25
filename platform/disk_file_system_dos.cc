// DOS side of the disk, over int 21h: DOS itself finds 8.3 names in any case, so a DOS path goes
// to DOS as it is, its separators made single backslashes. An output is written to a temporary
// file created new (5Bh) in its target's folder, committed to the disk (68h) and closed, then put
// in place of the older target (which DOS cannot rename onto) as dos/output_swap.h does.
// A read-only target is refused, as DOS's delete would. Ctrl-C and Ctrl-Break remove the
// temporary file; one left by a run ended by a reset or a power cut stays for its owner to
// remove, as no other file is ever removed. Critical errors (a write-protected disk, a drive not
// ready) fail the call that met them, with their own text.
#include <cstdint>
#include <string>

#include "dos/dos_calls.h"
#include "platform/core_messages.h"
#include "platform/disk_file_system.h"
#include "platform/dos_names.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

using dos::int21;
using dos::offset_of;
using dos::regs;

constexpr std::uint16_t read_only = 0x01, directory = 0x10;

// The attributes of the entry at path (int 21h, 4300h); false with DOS's error code in *code.
bool attributes(const std::string& path, std::uint16_t* attr, std::uint16_t* code) {
  regs r;
  r.ax = 0x4300;
  r.dx = offset_of(path.c_str());
  if (!int21(r)) {
    *code = r.ax;
    return false;
  }
  *attr = r.cx;
  return true;
}

bool is_directory(const std::string& path) {
  std::uint16_t attr = 0, code = 0;
  return attributes(path, &attr, &code) && (attr & directory);
}

// The path from the root as DOS resolves it (int 21h, 60h), or the path itself when DOS cannot.
std::string true_name(const std::string& path) {
  char full[128] = {};
  regs r;
  r.ax = 0x6000;
  r.si = offset_of(path.c_str());
  r.di = offset_of(full);  // ES is the data segment
  if (!int21(r)) return path;
  return full;
}

bool close_handle(std::uint16_t handle, std::string* error) {
  regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  if (int21(r)) return true;
  *error = dos::error_text(r.ax);
  return false;
}

// The first entry that matches pattern (int 21h, 4Eh, with the disk transfer area set by 1Ah):
// its attribute byte and its name, as DOS keeps them at bytes 15h and 1Eh of the area.
struct found_entry {
  std::uint8_t attr = 0;
  std::string name;
};

bool find_first(const std::string& pattern, std::uint16_t attrs, found_entry* found) {
  char area[128] = {};
  regs r;
  r.ax = 0x1A00;
  r.dx = offset_of(area);
  int21(r);
  r = {};
  r.ax = 0x4E00;
  r.cx = attrs;
  r.dx = offset_of(pattern.c_str());
  if (!int21(r)) return false;
  area[0x1E + 12] = '\0';
  found->attr = static_cast<std::uint8_t>(area[0x15]);
  found->name = area + 0x1E;
  return true;
}

class dos_source : public byte_source {
 public:
  explicit dos_source(std::uint16_t handle) : handle_(handle) {}
  ~dos_source() override {
    std::string ignored;
    close_handle(handle_, &ignored);
  }
  long read(char* buf, std::size_t n, std::string* error) override {
    regs r;
    r.ax = 0x3F00;
    r.bx = handle_;
    r.cx = static_cast<std::uint16_t>(n > 0x8000 ? 0x8000 : n);
    r.dx = offset_of(buf);
    if (!int21(r)) {
      *error = dos::error_text(r.ax);
      return -1;
    }
    return r.ax;
  }

 private:
  std::uint16_t handle_;
};

class dos_sink : public byte_sink {
 public:
  dos_sink(std::uint16_t handle, std::string temporary, std::string target, temporary_names names)
      : handle_(handle),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        names_(std::move(names)) {
    dos::enter_live(handle_, temporary_);
  }
  ~dos_sink() override {
    if (!committed_) dos::remove_live();
  }
  // A full disk is told with the room the output had: it needs more than that, beside an older
  // target, which is kept.
  bool write(const char* buf, std::size_t n, std::string* error) override {
    if (dos::write_handle(handle_, buf, n, error)) {
      written_ += n;
      return true;
    }
    if (*error == "disk full") {
      std::uint16_t attr = 0, code = 0;
      *error = say(attributes(target_, &attr, &code) ? core_msg::disk_full_room_beside
                                                     : core_msg::disk_full_room,
                   {std::to_string(written_ + dos::free_bytes(target_))});
    }
    return false;
  }
  bool commit(std::string* error) override {
    regs r;
    r.ax = 0x6800;
    r.bx = handle_;
    if (!int21(r) && r.ax != 0x01) {  // 01h: a DOS that keeps nothing to commit
      *error = dos::error_text(r.ax);
      return false;
    }
    if (!close_handle(handle_, error)) return false;
    dos::live_closed();
    std::uint16_t attr = 0, code = 0;
    bool exists = attributes(target_, &attr, &code);
    if (exists && (attr & directory)) {
      *error = "is a directory";
      return false;
    }
    if (exists && (attr & read_only)) {
      *error = "access denied (read-only)";
      return false;
    }
    if (!dos::swap_live_in(target_, dos::folder_prefix(target_), exists, names_, &code)) {
      *error = dos::error_text(code);
      return false;
    }
    committed_ = true;
    dos::leave_live();
    return true;
  }

 private:
  std::uint16_t handle_;
  std::string temporary_;
  std::string target_;
  temporary_names names_;  // for the older target's name of the run's own
  std::uint32_t written_ = 0;
  bool committed_ = false;
};

// Fresh names from a generator seeded by DOS's clock.
std::string fresh_name() {
  static std::uint32_t seed = 0;
  if (seed == 0) {
    regs r;
    r.ax = 0x2C00;
    int21(r);
    seed = (std::uint32_t{r.cx} << 16 | r.dx) ^ 0x9E3779B9u;
    if (seed == 0) seed = 1;
  }
  return dos::temporary_name(&seed);
}

}  // namespace

disk_file_system::disk_file_system(std::string base, output_options options)
    : base_(std::move(base)), options_(std::move(options)) {
  if (!options_.names) options_.names = fresh_name;
}

std::string disk_file_system::native_path(const std::string& dos_path) const {
  bool absolute = !dos_path.empty() && (dos_path[0] == '\\' || dos_path[0] == '/' ||
                                        (dos_path.size() >= 2 && dos_path[1] == ':'));
  if (base_.empty() || absolute) return dos::native_path(dos_path);
  return dos::native_path(base_ + "\\" + dos_path);
}

path_entry disk_file_system::look_up(const std::string& dos_path) const {
  std::string path = native_path(dos_path);
  found_entry found;
  path_entry e;
  if (!find_first(path, 0x16, &found)) return e;  // hidden, system and directories too
  e.kind = found.attr & directory ? path_entry::directory : path_entry::file;
  e.name = found.name;
  return e;
}

std::unique_ptr<byte_source> disk_file_system::open(const std::string& dos_path,
                                                    open_failure* failure) {
  std::string path = native_path(dos_path);
  if (is_directory(path)) {
    *failure = {"is a directory", true};
    return nullptr;
  }
  regs r;
  r.ax = 0x3D00;
  r.dx = offset_of(path.c_str());
  if (!int21(r)) {
    // Nothing there, no such folder, no such drive: no file of that name.
    *failure = {dos::error_text(r.ax), r.ax == 0x02 || r.ax == 0x03 || r.ax == 0x0F};
    return nullptr;
  }
  std::uint16_t handle = r.ax;
  r = {};
  r.ax = 0x4400;
  r.bx = handle;
  if (int21(r) && (r.dx & 0x80)) {  // a device (CON, NUL, AUX ...), not a file
    std::string ignored;
    close_handle(handle, &ignored);
    *failure = {"not a regular file", true};
    return nullptr;
  }
  return std::make_unique<dos_source>(handle);
}

std::unique_ptr<byte_sink> disk_file_system::create(const std::string& dos_path,
                                                    std::string* error) {
  std::string target = native_path(dos_path);
  if (is_directory(target)) {
    *error = "is a directory";
    return nullptr;
  }
  std::string folder = dos::folder_prefix(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = folder + options_.names();
    regs r;
    r.ax = 0x5B00;
    r.cx = 0;
    r.dx = offset_of(temporary.c_str());
    if (int21(r)) {
      return std::make_unique<dos_sink>(r.ax, std::move(temporary), target, options_.names);
    }
    if (r.ax == 0x50) continue;  // the name is taken
    *error = dos::error_text(r.ax);
    return nullptr;
  }
  *error = "no free temporary name";
  return nullptr;
}

std::unique_ptr<byte_sink> disk_file_system::create_named(const std::string& path,
                                                          create_failure* failure) {
  if (path.empty() || path.back() == '/' || ends_in_backslash(path)) {
    *failure = {"names a folder, not a file", true};
    return nullptr;
  }
  if (is_directory(native_path(path))) {
    *failure = {"is a directory", true};
    return nullptr;
  }
  std::unique_ptr<byte_sink> sink = create(path, &failure->reason);
  failure->refused = false;
  return sink;
}

bool disk_file_system::same_name(const std::string& a, const std::string& b) const {
  return equal_ignoring_ascii_case(true_name(native_path(a)), true_name(native_path(b)));
}

// kvcheck, the one caller of these, has no DOS program: DOS tells its files apart by name alone.
std::optional<file_identity> disk_file_system::identity(const std::string&) const {
  return std::nullopt;
}

named_entry disk_file_system::look_up_named(const std::string&) const {
  return {};
}

std::unique_ptr<byte_source> disk_file_system::open_named(const std::string& path,
                                                          open_failure* failure) {
  return open(path, failure);
}

// Ctrl-C reaches the program only inside DOS's calls: one while "end" is written stops the run
// before it is out; after it, the break handler lets DOS go on.
last_word_guard::last_word_guard() {}

last_word_guard::~last_word_guard() {}

void last_word_guard::printed() {
  dos::stops_change_nothing();
}

// DOS has no signals and no file size limit: what remains is Ctrl-C and Ctrl-Break.
void guard_outputs() {
  dos::remove_live_when_stopped();
}

}  // namespace kvcal
