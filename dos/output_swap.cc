#include "dos/output_swap.h"

#include <cstring>

namespace kvcal::dos {
namespace {

// Sets a shared name that is empty: its first byte last, so that it reads empty until it is
// whole.
void set_name(char* to, const std::string& name) {
  std::memcpy(to + 1, name.c_str() + 1, name.size());
  to[0] = name[0];
}

}  // namespace

bool swap_in(const swap_names& n, bool target_exists, const std::string& folder,
             const std::function<std::string()>& names, swap_calls& calls, std::uint16_t* code) {
  std::uint16_t ignored = 0;
  for (int attempt = 0; target_exists; ++attempt) {
    std::string aside = folder + names();
    if (attempt == 100 || aside.size() >= n.size) {
      *code = 0x05;
      return false;
    }
    // Named once renamed, with no DOS call in between, where no stop can come: a stop before the
    // rename finds no name and leaves the target as it is, and the name is never a file of
    // someone else's.
    if (calls.rename(n.target, aside.c_str(), code)) {
      set_name(n.older, aside);
      break;
    }
    if (*code != 0x05) return false;  // 05h: the name is taken (or the target may not move)
  }
  if (!calls.rename(n.temporary, n.target, code)) {
    if (n.older[0] != '\0' && calls.rename(n.older, n.target, &ignored)) n.older[0] = '\0';
    return false;
  }
  n.temporary[0] = '\0';
  if (n.older[0] != '\0') {
    calls.remove(n.older, &ignored);
    n.older[0] = '\0';
  }
  return true;
}

void undo_swap(const swap_names& n, swap_calls& calls) {
  std::uint16_t ignored = 0;
  if (n.temporary[0] != '\0') calls.remove(n.temporary, &ignored);
  if (n.older[0] != '\0' && !calls.rename(n.older, n.target, &ignored)) {
    calls.remove(n.older, &ignored);
  }
}

}  // namespace kvcal::dos
