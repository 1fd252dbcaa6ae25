// A month's topics written in the other year's topics file at a year's turn: January's lines
// after December's in the file of the year before, or December's lines before the other months'
// in the file of the year after. kvcal reads each topics file for its own year's months alone, so
// such a line shows in that other year, never on the page of the year it was likely written for.
// Both readings are told as a hint on the line, from the topics reader's own reading of it in the
// month of the other year.
#ifndef KVCAL_CHECK_YEAR_TURN_TOPICS_H_
#define KVCAL_CHECK_YEAR_TURN_TOPICS_H_

#include <functional>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/file_system.h"

namespace kvcal {

// st holds the target month and the data-directory prefix: in January the topics file of the year
// before is read, in December that of the year after; in other months nothing. The file is read
// up to where kvcal would stop reading it (a comment line), or, in the year after's, up to its
// first line of another month than December.
void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit);

}  // namespace kvcal

#endif  // KVCAL_CHECK_YEAR_TURN_TOPICS_H_
