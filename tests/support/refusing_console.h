// A console that takes nothing, as a closed or full standard output: every write to a stream
// over it fails. For the tests of what a run does when its messages cannot be shown.
#ifndef KVCAL_TESTS_SUPPORT_REFUSING_CONSOLE_H_
#define KVCAL_TESTS_SUPPORT_REFUSING_CONSOLE_H_

#include <streambuf>

namespace kvcal {

class refusing_console : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace kvcal

#endif  // KVCAL_TESTS_SUPPORT_REFUSING_CONSOLE_H_
