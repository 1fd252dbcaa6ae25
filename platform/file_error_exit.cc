// File failures in a build without exceptions: the run ends where the failure happens, with the
// line and the status the run's handler would have given.
#include "platform/failed_run.h"
#include "platform/file_system.h"

namespace kvcal {

void raise_file_error(const std::string& name, const std::string& reason) {
  end_failed_run("kvcal: " + name + ": " + reason + "\n");
}

}  // namespace kvcal
