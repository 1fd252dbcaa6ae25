// The drawing (xch_temp.txt) explained: the records that give the month specification (the last
// one counts), the month and pens they ask for, and each placeholder with what the template
// transformer makes of it for the month as kvcal fills it, or that its record vanishes and why;
// texts that look like a placeholder but stay as typed; a month specification written otherwise
// than "$YYYY/MM PPPPPPPP".
//
// Reading is in two passes, as a run reads the drawing: the month search first, then, once the
// data files are read, the transformation, record by record, through the transformer itself.
#ifndef KVCAL_CHECK_DRAWING_CHECK_H_
#define KVCAL_CHECK_DRAWING_CHECK_H_

#include <cstdint>
#include <functional>
#include <string>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/clock.h"
#include "platform/file_system.h"

namespace kvcal {

struct drawing_month {
  bool present = false;     // an exchange file is there
  std::string unreadable;   // why it could not be read, when it could not
  std::string name;         // its name as found
  std::int16_t year = 0;    // the year the month search gives (0: no calendar)
  long specs = 0;           // records with a month specification
  long last_spec_line = 0;  // the line of the one that counts
};

// The month search of a run on st (target year, month and pens), and where it found them.
drawing_month find_drawing_month(cal_state& st, file_system& fs, local_date today);

// Explains every record of the drawing for st, the month as kvcal fills it; each finding goes
// to emit as it is made. Throws file_error when the drawing cannot be read again.
void explain_drawing(const cal_state& st, file_system& fs, local_date today,
                     const drawing_month& month, const std::function<void(const finding&)>& emit);

}  // namespace kvcal

#endif  // KVCAL_CHECK_DRAWING_CHECK_H_
