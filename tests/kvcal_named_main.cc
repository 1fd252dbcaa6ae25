// kvcal as it runs on a file system that cannot make unnamed files: every output goes through a
// named temporary file, so that the disk tests can stop it at any moment and see that file go.
#include <iostream>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/clock.h"
#include "platform/disk_file_system.h"
#include "platform/stream_console.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  kvcal::guard_outputs();
  kvcal::output_options named;
  named.named_temporary = true;
  kvcal::disk_file_system disk("", named);
  kvcal::stream_console out(std::cout), errors(std::cerr);
  int status = kvcal::run(args, kvcal::today(), disk, out, errors);
  std::cout.flush();
  return status;
}
