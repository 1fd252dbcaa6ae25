// The two files the host and kvcal exchange, both in the current directory: the host's drawing,
// read twice (once for the month specification, once to transform it), and the finished drawing
// kvcal writes back. Each pass opens the drawing afresh and reads it record by record; what the
// records mean is the month specification's and the transformer's.
#ifndef KVCAL_EXCHANGE_EXCHANGE_FILES_H_
#define KVCAL_EXCHANGE_EXCHANGE_FILES_H_

#include <cstdint>
#include <string>

#include "calendar/cal_state.h"
#include "exchange/segment_pipeline.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace kvcal {

inline constexpr const char* exchange_in = "xch_temp.txt";
inline constexpr const char* exchange_out = "temp.txt";

// What the month search found: the target year (0: no usable specification), or that there is
// no drawing to read, with the system's reason.
struct month_search {
  bool drawing = false;   // the drawing could be opened
  std::string why;        // why it could not, when it could not
  std::int16_t year = 0;  // the year of the last specification
};

// The month search: every month specification of the drawing, in file order, into st's year,
// month and pens (the last decides); today gives the clock-relative forms their month. Raises
// file_error when the drawing cannot be read to its end.
month_search get_ym(cal_state& st, file_system& fs, local_date today);

// Reads the drawing again and writes the output file: the header record, then every record
// transformed. Raises file_error when either file fails; the output then does not appear.
void out_put(const cal_state& st, file_system& fs, const pipeline_options& options = {});

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_EXCHANGE_FILES_H_
