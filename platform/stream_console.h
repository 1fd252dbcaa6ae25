// A console over a standard stream (std::cout, or a string stream in tests), for the systems with
// a C++ standard library of streams; the stream gives line ends as its platform has them.
#ifndef KVCAL_PLATFORM_STREAM_CONSOLE_H_
#define KVCAL_PLATFORM_STREAM_CONSOLE_H_

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace kvcal {

class stream_console : public console {
 public:
  explicit stream_console(std::ostream& out) : out_(out) {}
  void put(std::string_view text) override {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  bool flush(std::string* error) override {
    errno = 0;
    out_.flush();
    if (out_) return true;
    *error = errno ? std::strerror(errno) : "write error";
    return false;
  }

 private:
  std::ostream& out_;
};

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_STREAM_CONSOLE_H_
