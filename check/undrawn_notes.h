// What the month holds and the drawing has no place for: the holiday names, events and topics the
// run read for the month where no placeholder of the drawing draws any of their kind, and the
// almanac (with the 干支, the 暦注 and the era year) where the drawing draws none of it. Each is a
// note, not a warning, as a drawing may leave them out on purpose; it names the placeholders
// that would draw them. What the drawing draws is drawn_days, from the transformer's own outcome
// of each record, and which placeholders draw what is month_items' table.
#ifndef KVCAL_CHECK_UNDRAWN_NOTES_H_
#define KVCAL_CHECK_UNDRAWN_NOTES_H_

#include <functional>
#include <string>
#include <vector>

#include "annotations/data_files.h"
#include "check/drawn_days.h"
#include "check/finding.h"
#include "check/month_view.h"

namespace kvcal {

// The files of a kind the run read for the month, as the report names them.
using files_of_kind = std::function<std::vector<std::string>(data_file_read::kind_t)>;

// The notes for the month m as the run filled it and drawn, what the drawing drawing (its name)
// draws of it, each to emit.
void undrawn_notes(const month_view& m, const drawn_days& drawn, const std::string& drawing,
                   const files_of_kind& read, const std::function<void(const finding&)>& emit);

}  // namespace kvcal

#endif  // KVCAL_CHECK_UNDRAWN_NOTES_H_
