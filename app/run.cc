#include "app/run.h"

#include <cstdint>
#include <optional>

#include "annotations/data_reading.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "platform/core_messages.h"
#include "platform/disk_file_system.h"
#include "platform/dos_path.h"
#include "platform/failure_guard.h"
#include "platform/ui_language.h"

namespace kvcal {
namespace {

// The steps of a run with the data directory dat_path. The month is taken from the drawing's end
// first (last_ym). Where the drawing ends (a 0x1A) before the record it was taken from, the run
// is made again from a fresh state with the month taken from the last bytes before that end
// (last_ym_before), so that the drawing is read twice at most; where neither holds (a year drawn
// nothing for, no specification there that decides), with the whole drawing searched (get_ym).
int run_steps(const std::string& dat_path, local_date today, file_system& fs, console& out,
              console& errors) {
  enum { from_end, before_its_end, whole } search = from_end;
  std::uint64_t drawing_size = 0, made_of = 0;
  for (;;) {
    cal_state st;
    st.dat_path = dat_path;
    month_search found = search == from_end ? last_ym(st, fs, today)
                         : search == before_its_end
                             ? last_ym_before(st, fs, today, drawing_size, made_of)
                             : get_ym(st, fs, today);
    if (found.decided_within > 0 && !is_drawn_year(found.year)) {
      search = whole;
      continue;
    }
    if (!found.drawing) {
      out.put("miss!\n");
      errors.put(std::string("kvcal: ") + exchange_in + ": " + found.why + "\n");
      return run_no_exchange;
    }
    if (!is_drawn_year(found.year)) return run_no_month;  // no calendar: nothing to say
    set_cal(st);
    if (found.shows_almanac) set_sky(st);  // for the fill; a solar-term rule asks for it too
    read_data_files(st, fs);
    pipeline_options options;
    options.with_almanac = found.shows_almanac;
    if (out_put(st, fs, found.decided_within, options, &made_of)) break;
    drawing_size = found.drawing_size;
    search = search == from_end && drawing_size > 0 ? before_its_end : whole;
  }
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
