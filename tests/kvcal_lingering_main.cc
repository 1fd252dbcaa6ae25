// kvcal that lingers after its run: once run() has printed "end" it waits until a file named
// "resume" appears in the current directory (at most 20 s), so that a test can send stop signals
// to a run that is complete and see that they change nothing.
#include <unistd.h>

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
  kvcal::disk_file_system disk;
  kvcal::stream_console out(std::cout), errors(std::cerr);
  int status = kvcal::run(args, kvcal::today(), disk, out, errors);
  std::cout.flush();
  for (int i = 0; i < 2000 && access("resume", F_OK) != 0; ++i) usleep(10000);
  return status;
}
