// File failures in a build with exceptions: thrown to the run's handler.
#include "platform/file_system.h"

namespace kvcal {

void raise_file_error(const std::string& name, const std::string& reason) {
  throw file_error(name, reason);
}

}  // namespace kvcal
