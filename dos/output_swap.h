// Putting a finished output in place of its target on DOS, which renames onto no existing file,
// so that at no moment neither the older target nor the new file is there under some name: the
// older target is renamed to a name of the run's own, the new file (closed and committed) onto
// the target, then the older one deleted. A stop at any point (Ctrl-C, Ctrl-Break) leaves the
// older target or the new one whole under the target's name: undo_swap is what the break handler
// of dos/start.cc does, in the same calls: while the new file is not in place, the older one is
// put back.
#ifndef KVCAL_DOS_OUTPUT_SWAP_H_
#define KVCAL_DOS_OUTPUT_SWAP_H_

#include <cstdint>
#include <functional>
#include <string>

namespace kvcal::dos {

// The names the steps and a stop share, each an empty string while it names nothing: the new
// file's temporary name (until it is the target), the older target's name of the run's own
// (while it has one) and the target. In the program they are the ones the break handler reads.
struct swap_names {
  char* temporary;
  char* older;
  char* target;
  std::size_t size;  // of each buffer
};

// The DOS calls the steps make (int 21h, 56h and 41h in the program, a simulation in the tests);
// each says whether DOS did it, with DOS's code in *code when not.
class swap_calls {
 public:
  virtual bool rename(const char* from, const char* to, std::uint16_t* code) = 0;
  virtual bool remove(const char* path, std::uint16_t* code) = 0;

 protected:
  ~swap_calls() = default;
};

// The steps, for a target that stands there (target_exists) or not; the older target's names are
// folder followed by names() (another is tried while DOS says one is taken). False with DOS's
// code when the new file could not be put in place: the target is then the older one again.
bool swap_in(const swap_names& n, bool target_exists, const std::string& folder,
             const std::function<std::string()>& names, swap_calls& calls, std::uint16_t* code);

// What a stop does at any point of swap_in: the new file under its temporary name removed, the
// older one put back onto the target, or, where the new one stands there already, removed.
void undo_swap(const swap_names& n, swap_calls& calls);

}  // namespace kvcal::dos

#endif  // KVCAL_DOS_OUTPUT_SWAP_H_
