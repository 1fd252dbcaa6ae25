#include "app/run.h"

#include <optional>

#include "annotations/data_reading.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "platform/dos_path.h"
#include "platform/failure_guard.h"

namespace kvcal {
namespace {

int run_steps(cal_state& st, local_date today, file_system& fs, console& out, console& errors) {
  const cal_state before = st;
  month_search found = last_ym(st, fs, today);
  for (;;) {
    // A month read from the drawing's end holds only when the drawing is read through to it: a
    // year drawn nothing for is then searched for again from the start, as is any month that
    // out_put finds the drawing ends before.
    if (found.decided_within > 0 && !is_drawn_year(found.year)) {
      st = before;
      found = get_ym(st, fs, today);
    }
    if (!found.drawing) {
      out.put("miss!\n");
      errors.put(std::string("kvcal: ") + exchange_in + ": " + found.why + "\n");
      return run_no_exchange;
    }
    if (!is_drawn_year(found.year)) return run_no_month;  // no calendar: nothing to say
    set_cal(st);
    read_data_files(st, fs);
    if (out_put(st, fs, found.decided_within)) break;
    st = before;
    found = get_ym(st, fs, today);
  }
  // The host waits for "end": a console that cannot take it (closed, full) fails the run, though
  // the finished output stays.
  out.put("end");
  std::string error;
  if (!out.flush(&error)) {
    errors.put("kvcal: standard output: " + error + "\n");
    return run_file_failure;
  }
  return run_done;
}

}  // namespace

int run(const std::vector<std::string>& args, local_date today, file_system& fs, console& out,
        console& errors) {
  if (std::optional<int> answered = answer_usage(args, out)) return *answered;
  cal_state st;
  if (!args.empty()) st.dat_path = data_path_of(args[0]);
  return guard_failures(
      "kvcal", run_file_failure, [&] { return run_steps(st, today, fs, out, errors); }, errors);
}

}  // namespace kvcal
