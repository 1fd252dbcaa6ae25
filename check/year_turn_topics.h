// A month's topics written in the other year's topics file at a year's turn: January's lines
// after December's in a year's file (likely meant for the next January), or December's lines
// before the other months' (likely meant for the December before). kvcal reads each topics file
// for its own year's months alone, so such a line shows in the file's year, never on the page of
// the year it was likely written for. Both readings are told as a hint on the line, from the
// topics reader's own reading of it in the month of the file's year.
#ifndef KVCAL_CHECK_YEAR_TURN_TOPICS_H_
#define KVCAL_CHECK_YEAR_TURN_TOPICS_H_

#include <functional>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/file_system.h"

namespace kvcal {

// st holds the target month and the data-directory prefix. At a year's turn, the months on
// either side of it: in January, the year before's file for its January and the year's own file
// for its December; in December, the year's own file for its January and the year after's for
// its December. In other months nothing. A file is read up to where kvcal would stop reading it
// (a comment line), and for December's lines up to its first line of another month.
void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit);

}  // namespace kvcal

#endif  // KVCAL_CHECK_YEAR_TURN_TOPICS_H_
