// kvcal: fills one month into the calendar drawing the host left in xch_temp.txt and writes it to
// temp.txt. Usage: kvcal [data-directory]; kvcal --help and kvcal --version answer without
// touching a file. Exit statuses are those of run().
#include <iostream>
#include <string>
#include <vector>

#include "app/run.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/disk_file_system.h"
#include "platform/stream_console.h"
#include "platform/ui_language.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = kvcal::program_arguments(argc, argv);
  kvcal::guard_outputs();
  kvcal::set_message_language(kvcal::console_message_language(kvcal::language_of_environment()));
  kvcal::disk_file_system disk;
  kvcal::stream_console out(std::cout), errors(std::cerr);
  int status = kvcal::run(args, kvcal::today(), disk, out, errors);
  std::cout.flush();
  return status;
}
