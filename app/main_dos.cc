// kvcal for DOS: the run of app/main.cc on DOS's own interfaces. The arguments are the words of
// the PSP's command tail, as DOS passes what follows the program's name; the run's output and
// errors go to DOS's standard output and standard error with CR LF line ends. A data folder that
// is not there (or that DOS cannot reach: a path over its 64 bytes, a long name) gets the one
// line the other systems give on standard error; the run is the same.
#include <string>
#include <vector>

#include "almanac/almanac_facts.h"
#include "app/data_folder_doubt.h"
#include "app/run.h"
#include "dos/dos_calls.h"
#include "dos/runtime.h"
#include "platform/clock.h"
#include "platform/core_messages.h"
#include "platform/disk_file_system.h"
#include "platform/dos_console.h"
#include "platform/dos_names.h"
#include "platform/failed_run.h"
#include "platform/ui_language.h"

int main() {
  kvcal::dos::set_failed_run_end(&kvcal::end_failed_run);
  kvcal::dos_console out(1), errors(2);
  kvcal::set_message_language(kvcal::console_message_language(kvcal::language_of_environment()));
  kvcal::dos::regs version;
  version.ax = 0x3000;
  kvcal::dos::int21(version);
  if (!kvcal::dos::has_file_commit(version.ax)) {
    errors.put("kvcal: " + kvcal::say(kvcal::core_msg::needs_dos_3_3) + "\n");
    return kvcal::run_file_failure;
  }
  // Without a coprocessor the almanac comes from its table, the same days and ages.
  kvcal::almanac::use_almanac_table(!kvcal::dos::has_coprocessor());
  kvcal::dos::answer_critical_errors();
  kvcal::dos::remove_live_when_stopped();
  std::vector<std::string> args = kvcal::dos::command_words(kvcal::dos::command_tail());
  kvcal::disk_file_system disk;
  std::string ignored;
  if (std::string doubt = kvcal::data_folder_doubt(args, disk); !doubt.empty()) {
    errors.put(doubt);
    errors.flush(&ignored);  // before the run's own words, as the other systems show it
  }
  int status = kvcal::run(args, kvcal::today(), disk, out, errors);
  out.flush(&ignored);
  return status;
}
