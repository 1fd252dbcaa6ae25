#include "sequence/run_sequence.h"

namespace kvcal {

run_outcome run_in_order(cal_state& st, file_system& fs, const run_request& rq) {
  run_unwatched unwatched;
  return run_in_order(st, fs, rq, unwatched);
}

}  // namespace kvcal
