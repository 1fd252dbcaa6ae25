// A slip as kvcheck tells it: what the text does, and the fix that follows in the same sentence,
// each worded from a catalogue message of its own. A finding that gives a better fix (the nearest
// form's) keeps the slip's words and drops its fix, in every language alike.
#ifndef KVCAL_CHECK_SLIP_H_
#define KVCAL_CHECK_SLIP_H_

#include <string>

namespace kvcal {

struct slip {
  bool warning = true;  // false: a hint
  std::string what;     // what the text does, without its fix
  std::string fix;      // the fix as its message words it, with its own joint ("; write ...");
                        // empty when it gives none
  std::string whole() const { return what + fix; }
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_SLIP_H_
