#include "app/run.h"

#include <new>
#include <optional>

#include "annotations/anniversary.h"
#include "annotations/holidays.h"
#include "annotations/my_events.h"
#include "annotations/topics.h"
#include "app/usage.h"
#include "calendar/month_grid.h"
#include "exchange/exchange_files.h"
#include "exchange/month_spec.h"
#include "exchange/template_transformer.h"

namespace kvcal {
namespace {

int run_steps(cal_state& st, local_date today, file_system& fs, std::ostream& console,
              std::ostream& errors) {
  std::string why;
  std::optional<std::int16_t> year = get_ym(st, fs, today, console, &why);
  if (!year) {
    errors << "kvcal: " << exchange_in << ": " << why << '\n';
    return run_no_exchange;
  }
  if (*year == 0) return run_no_month;  // a drawing without a calendar: nothing to say
  set_cal(st);
  read_coment(st, fs);
  read_topic(st, fs);
  read_myevent(st, fs);
  mac_read(st);
  out_put(st, fs);
  console << "end";
  return run_done;
}

}  // namespace

std::string data_path_of(const std::string& arg) {
  if (!arg.empty() && arg.back() == '\\') return arg;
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
