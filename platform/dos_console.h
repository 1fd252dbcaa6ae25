// The DOS program's consoles: a DOS handle (1 standard output, 2 standard error), each LF given as
// CR LF as DOS consoles and files have it, held in a small buffer until flush().
#ifndef KVCAL_PLATFORM_DOS_CONSOLE_H_
#define KVCAL_PLATFORM_DOS_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace kvcal {

class dos_console : public console {
 public:
  explicit dos_console(std::uint16_t handle) : handle_(handle) {}
  ~dos_console() override;
  void put(std::string_view text) override;
  bool flush(std::string* error) override;

 private:
  void drain();

  std::uint16_t handle_;
  char buf_[128];
  std::size_t size_ = 0;
  std::string failure_;  // the first write that failed, if any
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_DOS_CONSOLE_H_
