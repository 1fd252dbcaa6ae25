// A month's topics written in the other year's topics file at a year's turn: January's lines
// after December's in a year's file (likely meant for the next January), or December's lines
// before the other months' (likely meant for the December before). kvcal reads each topics file
// for its own year's months alone, so such a line shows in the file's year, never on the page of
// the year it was likely written for. Both readings are told as a hint on the line, from the
// topics reader's own reading of it in that month of the file's year.
#ifndef KVCAL_CHECK_YEAR_TURN_TOPICS_H_
#define KVCAL_CHECK_YEAR_TURN_TOPICS_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/cal_state.h"
#include "check/finding.h"
#include "platform/file_system.h"

namespace kvcal {

// Follows the lines of the topics file of file_year in order, for those of month (1 or 12) likely
// written for that month of meant_year, the year on the other side of the turn.
class year_turn_lines {
 public:
  year_turn_lines(const cal_state& st, int file_year, int month, int meant_year);
  // The hint on the file's next line; empty when it has none.
  std::string next(std::string_view line);
  // Whether no later line can have one (the file ends there for kvcal, or December's lines are
  // past).
  bool done() const { return done_; }

 private:
  cal_state read_for_;  // month of file_year, as kvcal reads the file for it
  int meant_year_;
  std::string meant_file_;
  bool december_seen_ = false;  // January's: a line of the year's December came before
  bool done_ = false;
};

// The follower for the target year's own topics file (in January its December's lines, in
// December its January's); none in other months.
std::optional<year_turn_lines> own_year_turn(const cal_state& st);

// The topics file on the other side of the turn, read and told: in January the year before's
// for its January's lines, in December the year after's for its December's; in other months
// nothing. st holds the target month and the data-directory prefix.
void year_turn_topics(const cal_state& st, file_system& fs,
                      const std::function<void(const finding&)>& emit);

}  // namespace kvcal

#endif  // KVCAL_CHECK_YEAR_TURN_TOPICS_H_
