// kvcheck: explains the drawing in xch_temp.txt and the data files as kvcal reads them, and shows
// the month as kvcal fills it. Usage and exit statuses are those of check_run().
#include <iostream>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "check/text_conversion.h"
#include "platform/clock.h"
#include "platform/command_line.h"
#include "platform/disk_file_system.h"
#include "platform/ui_language.h"

int main(int argc, char** argv) {
  std::vector<std::string> args = kvcal::program_arguments(argc, argv);
  kvcal::guard_outputs();
  // Japanese for a Japanese environment, in Shift_JIS as the report holds the files' texts; the
  // console converter shows it as the console has it.
  if (kvcal::language_of_environment().japanese) {
    kvcal::set_message_language(kvcal::message_language::japanese_sjis);
  }
  kvcal::disk_file_system disk;
  kvcal::check_conversions conv{kvcal::console_converter(), kvcal::sjis_to_utf8};
  int status = kvcal::check_run(args, kvcal::today(), disk, std::cout, std::cerr, conv);
  std::cout.flush();
  return status;
}
