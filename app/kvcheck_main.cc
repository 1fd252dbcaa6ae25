// kvcheck: explains the drawing in xch_temp.txt and the data files as kvcal reads them, and shows
// the month as kvcal fills it. Usage and exit statuses are those of check_run().
#include <iostream>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "check/text_conversion.h"
#include "platform/clock.h"
#include "platform/disk_file_system.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  kvcal::guard_outputs();
  kvcal::disk_file_system disk;
  kvcal::check_conversions conv{kvcal::console_converter(), kvcal::sjis_to_utf8};
  int status = kvcal::check_run(args, kvcal::today(), disk, std::cout, std::cerr, conv);
  std::cout.flush();
  return status;
}
