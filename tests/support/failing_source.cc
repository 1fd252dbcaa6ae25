/*
 * Hands out the stored bytes in order, then fails the next read instead of reporting an end.
 */
#include "tests/support/failing_source.h"

namespace kvcal {

long failing_source::read(char* buf, std::size_t n, std::string* error) {
  if (at_ == bytes_.size()) {
    *error = "Input/output error";
    return -1;
  }
  std::size_t k = bytes_.copy(buf, n, at_);
  at_ += k;
  return static_cast<long>(k);
}

}  // namespace kvcal
