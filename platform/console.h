// Where a run prints: the text the host waits for ("end", "miss!", the usage) on one console,
// one-line errors for people on another. Text is put as the program writes it, with LF line ends;
// a console gives each line end as its device has it. A console may hold what is put until
// flush(), which says whether the device took it all.
#ifndef KVCAL_PLATFORM_CONSOLE_H_
#define KVCAL_PLATFORM_CONSOLE_H_

#include <string>
#include <string_view>

namespace kvcal {

class console {
 public:
  virtual ~console() = default;
  virtual void put(std::string_view text) = 0;
  // Hands everything put so far to the device; false with the reason in *error when it could not
  // take it all (closed, full), now or at an earlier put.
  virtual bool flush(std::string* error) = 0;
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_CONSOLE_H_
