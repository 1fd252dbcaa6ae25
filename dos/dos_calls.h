// The DOS system calls the DOS program makes (int 21h), and what its start-up code leaves for the
// rest of the program: the command tail, the temporary file that Ctrl-C, Ctrl-Break or a failed
// run must remove, and the code of the last critical error (int 24h, which this program answers
// with "fail" instead of DOS's question to the user).
//
// The program's model: an MZ program with its code in one 64 KB segment and its data, heap and
// stack in another (DS = ES = SS), so that every data address is a 16-bit offset and the program
// runs alike in real mode and in virtual 8086 mode (EMM386, the DOS box of Windows).
#ifndef KVCAL_DOS_DOS_CALLS_H_
#define KVCAL_DOS_DOS_CALLS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kvcal::dos {

// The registers of a call, in and out.
struct regs {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0;
};

// Calls int 21h with r; true when DOS returned with the carry flag clear. DS and ES (the data
// segment) are kept whatever the call does to them.
bool int21(regs& r);

// Addresses of the data segment as DOS takes them in DX, DI or SI.
inline std::uint16_t offset_of(const void* p) {
  return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Whether the version that int 21h, 30h gives in AX (AL the major number, AH the minor one in
// hundredths: DOS 3.30 is AL 3, AH 30) is 3.30 or later, the first DOS with the commit of a file
// (int 21h, 68h) that a finished output needs.
constexpr bool has_file_commit(std::uint16_t version_ax) {
  return (version_ax & 0xFF) * 100 + (version_ax >> 8) >= 330;
}

// A DOS error code in words; 0x53 (failed through int 24h) as the critical error it was.
std::string error_text(std::uint16_t code);

// Writes bytes to a handle (1 standard output, 2 standard error); false with the reason when it
// took fewer.
bool write_handle(std::uint16_t handle, const char* bytes, std::size_t n, std::string* error);

// Ends the process with status (int 21h, 4Ch).
[[noreturn]] void exit_process(int status);

// The command tail of the program's PSP: what followed the program's name, without its CR.
std::string_view command_tail();

// The temporary file being written: its handle and its name, until leave_live(). The break
// handler (int 23h) and a failed run close it (unless live_closed() says it is closed already)
// and remove it.
void enter_live(std::uint16_t handle, const std::string& path);
void live_closed();
void leave_live();
void remove_live();

// Puts the live temporary file, closed, in place of target (in folder, its folder part) as
// dos/output_swap.h does, with the break handler watching the same names; false with DOS's code
// when it could not.
bool swap_live_in(const std::string& target, const std::string& folder, bool target_exists,
                  const std::function<std::string()>& names, std::uint16_t* code);

// The bytes free on the drive of path (int 21h, 36h); 0 when DOS cannot say.
std::uint32_t free_bytes(const std::string& path);

// Makes a critical error (int 24h) fail the call that met it, with its code kept for
// error_text(), instead of asking the user to abort, retry or fail.
void answer_critical_errors();

// Makes Ctrl-C and Ctrl-Break remove the live temporary file and end the run with status 3.
void remove_live_when_stopped();

// From now on they change nothing: the run is complete ("end" is out).
void stops_change_nothing();

// Whether the machine has a math coprocessor (a 387, a 486DX or later), as _start found it.
bool has_coprocessor();

// The bytes of free memory left in the data segment between the heap's blocks and the stack.
std::size_t heap_free();

}  // namespace kvcal::dos

#endif  // KVCAL_DOS_DOS_CALLS_H_
