#include "app/run.h"

#include <optional>

#include "app/usage.h"
#include "exchange/exchange_files.h"
#include "platform/core_messages.h"
#include "platform/disk_file_system.h"
#include "platform/dos_path.h"
#include "platform/failure_guard.h"
#include "platform/ui_language.h"
#include "sequence/run_sequence.h"

namespace kvcal {
namespace {

// The steps of a run with the data directory dat_path, in the run's order (run_in_order), then
// the host's word.
int run_steps(const std::string& dat_path, local_date today, file_system& fs, console& out,
              console& errors) {
  run_request rq;
  rq.dat_path = dat_path;
  rq.today = today;
  cal_state st;
  run_outcome r = run_in_order(st, fs, rq);
  if (r.end == run_end::no_drawing) {
    out.put("miss!\n");
    errors.put(std::string("kvcal: ") + exchange_in + ": " + r.found.why + "\n");
    return run_no_exchange;
  }
  if (r.end != run_end::done) return run_no_month;  // no calendar: nothing to say
  // The host waits for "end": a console that cannot take it (closed, full) fails the run, though
  // the finished output stays.
  // Once it is out, the run is complete: a stop signal after it changes nothing.
  last_word_guard last_word;
  out.put("end");
  std::string error;
  if (!out.flush(&error)) {
    errors.put("kvcal: " + say(core_msg::standard_output_failed, {error}) + "\n");
    return run_file_failure;
  }
  last_word.printed();
  return run_done;
}

}  // namespace

int run(const std::vector<std::string>& given, local_date today, file_system& fs, console& out,
        console& errors) {
  // "--lang ja" or "--lang en" first chooses the language of the usage and the error lines; the
  // words after it are the command line. Any other word after --lang leaves it a data directory.
  std::vector<std::string> args = given;
  if (args.size() >= 2 && args[0] == "--lang" && (args[1] == "ja" || args[1] == "en")) {
    set_message_language(args[1] == "en" ? message_language::english
                                         : japanese_on_console(language_of_environment()));
    args.erase(args.begin(), args.begin() + 2);
  }
  if (std::optional<int> answered = answer_usage(args, out)) return *answered;
  std::string dat_path;
  if (!args.empty()) dat_path = data_path_of(args[0]);
  return guard_failures(
      "kvcal", run_file_failure, [&] { return run_steps(dat_path, today, fs, out, errors); },
      errors);
}

}  // namespace kvcal
