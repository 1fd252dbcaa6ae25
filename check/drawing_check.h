// The drawing (xch_temp.txt) explained: the records that give the month specification (the last
// one counts), the month and pens they ask for, and each placeholder with what the template
// transformer makes of it for the month as kvcal fills it, or that its record vanishes and why;
// texts that look like a placeholder but stay as typed; a month specification written otherwise
// than "$YYYY/MM PPPPPPPP".
//
// The drawing is read as the run reads it (sequence/run_sequence.h): the month search first, then,
// once the data files are read, the records handed over where kvcal transforms them, each
// explained through the transformer itself.
#ifndef KVCAL_CHECK_DRAWING_CHECK_H_
#define KVCAL_CHECK_DRAWING_CHECK_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "check/drawn_days.h"
#include "check/finding.h"
#include "check/numbered_lines.h"
#include "exchange/exchange_files.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "text/record_reader.h"

namespace kvcal {

struct drawing_month {
  bool present = false;     // an exchange file is there
  std::string unreadable;   // why it could not be read, when it could not
  std::string name;         // its name as found
  std::int16_t year = 0;    // the year the month search gives (0: no calendar)
  long specs = 0;           // records with a month specification
  long last_spec_line = 0;  // the line of the one that counts
};

// The drawing as the run's month search reads it, record by record (run_in_order's watcher of
// the search): the records with a month specification counted, and whether it could be read.
class drawing_search {
 public:
  explicit drawing_search(const file_system& fs) : fs_(fs) {}
  // The next record; a drawing that cannot be read to its end ends there, and is told so.
  bool next_record(record_reader& in, std::string_view& rec);
  void searched(std::string_view rec);
  // What the search found: a drawing that could not be read is taken for none.
  void found(month_search& found);
  const drawing_month& month() const { return month_; }

 private:
  const file_system& fs_;
  drawing_month month_;
  line_numbers lines_;
  std::string read_error_;
};

// Explains every record of the drawing for st, the month as kvcal fills it, as the run hands the
// records over; each finding goes to emit as it is made, and what each record's placeholder filled
// to drawn, when given.
class drawing_explanation {
 public:
  drawing_explanation(const cal_state& st, local_date today, const drawing_month& month,
                      std::function<void(const finding&)> emit, drawn_days* drawn = nullptr);
  ~drawing_explanation();
  drawing_explanation(const drawing_explanation&) = delete;
  drawing_explanation& operator=(const drawing_explanation&) = delete;
  void record(std::string_view rec);
  // Once every record is read.
  void finish();

 private:
  class explainer;
  std::function<void(const finding&)> emit_;
  std::unique_ptr<explainer> explainer_;
  line_numbers lines_;
};

}  // namespace kvcal

#endif  // KVCAL_CHECK_DRAWING_CHECK_H_
