// A file that breaks while it is read, as a failing disk or a lost network share does: it
// delivers its bytes, no more than a read asks for, and then fails every read with
// "Input/output error". For the tests of what a read error does to the readers of a drawing.
#ifndef KVCAL_TESTS_SUPPORT_FAILING_SOURCE_H_
#define KVCAL_TESTS_SUPPORT_FAILING_SOURCE_H_

#include <cstddef>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace kvcal {

class failing_source : public byte_source {
 public:
  explicit failing_source(std::string bytes) : bytes_(std::move(bytes)) {}
  long read(char* buf, std::size_t n, std::string* error) override;

 private:
  std::string bytes_;
  std::size_t at_ = 0;
};

}  // namespace kvcal

#endif  // KVCAL_TESTS_SUPPORT_FAILING_SOURCE_H_
