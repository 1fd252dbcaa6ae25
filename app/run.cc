#include "app/run.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>

#include "annotations/anniversary.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/neighbour_months.h"
#include "annotations/topics.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "platform/dos_path.h"

namespace kvcal {
namespace {

int run_steps(cal_state& st, local_date today, file_system& fs, std::ostream& console,
              std::ostream& errors) {
  month_search found = get_ym(st, fs, today);
  if (!found.drawing) {
    console << "miss!\n";
    errors << "kvcal: " << exchange_in << ": " << found.why << '\n';
    return run_no_exchange;
  }
  if (!is_drawn_year(found.year)) return run_no_month;  // no calendar: nothing to say
  set_cal(st);
  read_coment(st, fs);
  read_neighbours(st, fs);
  read_topic(st, fs);
  read_myevent(st, fs);
  mac_read(st);
  out_put(st, fs);
  // The host waits for "end": a console that cannot take it (closed, full) fails the run, though
  // the finished output stays.
  errno = 0;
  console << "end" << std::flush;
  if (!console) {
    errors << "kvcal: standard output: " << (errno ? std::strerror(errno) : "write error") << '\n';
    return run_file_failure;
  }
  return run_done;
}

}  // namespace

std::string data_path_of(const std::string& arg) {
  if (ends_in_backslash(arg)) return arg;
  return arg + '\\';
}

int run(const std::vector<std::string>& args, local_date today, file_system& fs,
        std::ostream& console, std::ostream& errors) {
  if (std::optional<int> answered = answer_usage(args, console)) return *answered;
  cal_state st;
  if (!args.empty()) st.dat_path = data_path_of(args[0]);
  try {
    return run_steps(st, today, fs, console, errors);
  } catch (const file_error& e) {
    errors << "kvcal: " << e.what() << '\n';
    return run_file_failure;
  } catch (const std::bad_alloc&) {
    // Nothing is written either: the output being made is removed as the run unwinds.
    errors << "kvcal: out of memory\n";
    return run_file_failure;
  }
}

}  // namespace kvcal
