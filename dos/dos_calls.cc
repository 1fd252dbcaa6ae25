/*
 * Wraps the int 21h calls in functions that load a regs, issue the interrupt through int21() and
 * turn a set carry flag into false, with DOS's code left in AX for error_text(). The temporary
 * file being written is tracked in the dos_live_* variables, which the break handler shares, so
 * the order in which they are set and cleared matters. A file passes from enter_live() through
 * live_closed() to swap_live_in(), or to remove_live() when the run fails.
 */
#include "dos/dos_calls.h"

#include <cstring>

#include "dos/output_swap.h"

extern "C" {
extern std::uint16_t dos_live_handle;
extern char dos_live_temporary[128];
extern char dos_live_older[128];
extern char dos_live_target[128];
extern std::uint8_t dos_run_complete;
extern std::uint16_t dos_critical_error;
extern char dos_command_tail[128];
extern std::uint16_t dos_has_coprocessor;
void dos_break_handler();
void dos_critical_handler();
}

namespace kvcal::dos {
namespace {

// Points interrupt vector n at a handler of the code segment (int 21h, 25h).
void set_vector(std::uint8_t n, void (*handler)()) {
  std::uint16_t ax = static_cast<std::uint16_t>(0x2500 | n);
  std::uint16_t dx = offset_of(reinterpret_cast<const void*>(handler));
  // DOS takes the handler's address in DS:DX, so DS holds the code segment for this one call and
  // is restored from the stack.
  asm volatile("pushw %%ds\n\tpushw %%cs\n\tpopw %%ds\n\tint $0x21\n\tpopw %%ds"
               : "+a"(ax)
               : "d"(dx)
               : "memory", "cc");
}

struct code_text {
  std::uint8_t code;
  const char* text;
};

// DOS's error codes, and the critical errors' (int 24h) after them.
constexpr code_text errors[] = {
    {0x01, "invalid function"},
    {0x02, "file not found"},
    {0x03, "path not found"},
    {0x04, "too many open files"},
    {0x05, "access denied"},
    {0x06, "invalid handle"},
    {0x08, "not enough memory"},
    {0x0F, "invalid drive"},
    {0x11, "not the same drive"},
    {0x12, "no more files"},
    {0x13, "disk write-protected"},
    {0x15, "drive not ready"},
    {0x1D, "write fault"},
    {0x1E, "read fault"},
    {0x1F, "general failure"},
    {0x20, "sharing violation"},
    {0x21, "lock violation"},
    {0x50, "file exists"},
    {0x52, "cannot make directory entry"},
};
// Int 24h counts from 0 the conditions that the table above lists from 0x13: 0x02 here and 0x15
// there are both "drive not ready".
constexpr code_text critical_errors[] = {
    {0x00, "disk write-protected"}, {0x01, "unknown unit"},        {0x02, "drive not ready"},
    {0x04, "data error"},           {0x06, "seek error"},          {0x07, "unknown media type"},
    {0x08, "sector not found"},     {0x0A, "write fault"},         {0x0B, "read fault"},
    {0x0C, "general failure"},      {0x0F, "invalid disk change"},
};

// A code missing from the table is shown as two hex digits of its low byte: 0x57 gives "DOS error
// 57h".
std::string text_of(const code_text* table, std::size_t n, std::uint16_t code) {
  for (std::size_t i = 0; i < n; ++i) {
    if (table[i].code == code) return table[i].text;
  }
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string s = "DOS error ";
  s += hex[(code >> 4) & 15];
  s += hex[code & 15];
  return s + "h";
}

}  // namespace

// All six registers are written back to r, so results, or the error code in AX, replace what the
// caller loaded. The memory clobber makes buffers current before the call and reread after it.
bool int21(regs& r) {
  bool carry;
  asm volatile("pushw %%ds\n\tpushw %%es\n\tint $0x21\n\tpopw %%es\n\tpopw %%ds"
               : "+a"(r.ax), "+b"(r.bx), "+c"(r.cx), "+d"(r.dx), "+S"(r.si), "+D"(r.di),
                 "=@ccc"(carry)
               :
               : "memory");
  return !carry;
}

std::string error_text(std::uint16_t code) {
  if (code == 0x53) {
    return text_of(critical_errors, std::size(critical_errors), dos_critical_error & 0xFF);
  }
  return text_of(errors, std::size(errors), code);
}

bool write_handle(std::uint16_t handle, const char* bytes, std::size_t n, std::string* error) {
  while (n > 0) {
    regs r;
    r.ax = 0x4000;
    r.bx = handle;
    // CX is 16 bits wide, so a longer buffer goes out in pieces: 0x9000 bytes as 0x8000 and then
    // 0x1000.
    r.cx = static_cast<std::uint16_t>(n > 0x8000 ? 0x8000 : n);
    r.dx = offset_of(bytes);
    if (!int21(r)) {
      *error = error_text(r.ax);
      return false;
    }
    // DOS reports a full disk as a success that wrote nothing; without this test the loop would
    // never end.
    if (r.ax == 0) {
      *error = "disk full";
      return false;
    }
    bytes += r.ax;
    n -= r.ax;
  }
  return true;
}

void exit_process(int status) {
  asm volatile("int $0x21" : : "a"(static_cast<std::uint16_t>(0x4C00 | (status & 0xFF))));
  __builtin_unreachable();
}

// The first byte is the length and the text follows it. The result is a view into
// dos_command_tail, not a copy.
std::string_view command_tail() {
  std::size_t n = static_cast<unsigned char>(dos_command_tail[0]);
  if (n > 126) n = 126;
  std::string_view tail(dos_command_tail + 1, n);
  std::size_t cr = tail.find('\r');
  return cr == std::string_view::npos ? tail : tail.substr(0, cr);
}

// The handle is entered after the name, and the name taken back after the handle, so that the
// break handler never closes a handle without the name of its file.
void enter_live(std::uint16_t handle, const std::string& path) {
  // A path that does not fit with its terminator (128 characters or more) is not entered at all,
  // neither name nor handle.
  std::size_t n = path.size() < sizeof dos_live_temporary ? path.size() : 0;
  std::memcpy(dos_live_temporary, path.data(), n);
  dos_live_temporary[n] = '\0';
  dos_live_handle = n > 0 ? handle : 0;
}

// The name stays, so the file can still be removed, but the handle must go: DOS may give its
// number to another file.
void live_closed() {
  dos_live_handle = 0;
}

void leave_live() {
  dos_live_handle = 0;
  dos_live_temporary[0] = '\0';
}

// Closes before deleting, and clears each entry once dealt with, so a second call does nothing.
// DOS's answers are ignored.
void remove_live() {
  regs r;
  if (dos_live_handle != 0) {
    r.ax = 0x3E00;
    r.bx = dos_live_handle;
    int21(r);
    dos_live_handle = 0;
  }
  if (dos_live_temporary[0] != '\0') {
    // The close wrote its results into r, so it starts afresh.
    r = {};
    r.ax = 0x4100;
    r.dx = offset_of(dos_live_temporary);
    int21(r);
    dos_live_temporary[0] = '\0';
  }
}

namespace {

// The swap's calls as DOS makes them.
class int21_swap_calls final : public swap_calls {
 public:
  bool rename(const char* from, const char* to, std::uint16_t* code) override {
    regs r;
    r.ax = 0x5600;
    r.dx = offset_of(from);
    r.di = offset_of(to);  // ES is the data segment
    if (int21(r)) return true;
    *code = r.ax;
    return false;
  }
  bool remove(const char* path, std::uint16_t* code) override {
    regs r;
    r.ax = 0x4100;
    r.dx = offset_of(path);
    if (int21(r)) return true;
    *code = r.ax;
    return false;
  }
};

}  // namespace

bool swap_live_in(const std::string& target, const std::string& folder, bool target_exists,
                  const std::function<std::string()>& names, std::uint16_t* code) {
  if (target.size() >= sizeof dos_live_target) {
    *code = 0x03;
    return false;
  }
  std::memcpy(dos_live_target, target.c_str(), target.size() + 1);
  int21_swap_calls calls;
  // The swap works directly on the shared buffers. On success it empties the temporary name; on
  // failure that name stays for remove_live().
  swap_names n{dos_live_temporary, dos_live_older, dos_live_target, sizeof dos_live_target};
  bool done = swap_in(n, target_exists, folder, names, calls, code);
  dos_live_target[0] = '\0';
  return done;
}

std::uint32_t free_bytes(const std::string& path) {
  regs r;
  r.ax = 0x3600;
  bool drive = path.size() >= 2 && path[1] == ':';
  // DOS counts drives from 1, with 0 for the current one: "C:" and "c:" both give 3.
  r.dx = drive ? static_cast<std::uint16_t>((path[0] | 0x20) - 'a' + 1) : 0;
  int21(r);
  if (r.ax == 0xFFFF) return 0;
  // Sectors per cluster, free clusters and bytes per sector, multiplied in 32 bits: 4 * 1000 * 512
  // is 2048000.
  return std::uint32_t{r.ax} * r.bx * r.cx;
}

bool has_coprocessor() {
  return dos_has_coprocessor != 0;
}

// DOS restores vectors 23h and 24h itself when the program ends, so nothing here puts them back.
void remove_live_when_stopped() {
  set_vector(0x23, dos_break_handler);
}

void stops_change_nothing() {
  dos_run_complete = 1;
}

void answer_critical_errors() {
  set_vector(0x24, dos_critical_handler);
}

}  // namespace kvcal::dos
