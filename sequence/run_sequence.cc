/*
 * Resets a run's state and provides the unwatched form of the run_in_order template.
 */
#include "sequence/run_sequence.h"

#include <utility>

namespace kvcal {

void start_afresh(cal_state& st, const std::string& dat_path) {
  cal_state fresh;
  fresh.dat_path = dat_path;
  st = std::move(fresh);
}

run_outcome run_in_order(cal_state& st, file_system& fs, const run_request& rq) {
  run_unwatched unwatched;
  // The fourth argument selects the template, so this does not recurse.
  return run_in_order(st, fs, rq, unwatched);
}

}  // namespace kvcal
