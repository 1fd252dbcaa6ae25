// What a line of a data file means, and the usual slips in writing one, which kvcal reads
// without a word: a one-digit month or day in a dated line ("1/20" reads the day from "0 "),
// "<MON>--1-" (every Monday: the week digit counts only after the two-letter code "MOx"), a week
// digit in the wrong position, a text that starts inside a double-byte character or after
// letters that are never shown ("<=25>給料日" shows only 日), and an anniversary "$" without a
// four-digit year after it.
#ifndef KVCAL_CHECK_LINE_SLIPS_H_
#define KVCAL_CHECK_LINE_SLIPS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "annotations/line_reading.h"
#include "calendar/cal_state.h"
#include "check/slip.h"

namespace kvcal {

// A rule line in words, from what reading it found: "every Monday", "the 3rd Monday (week digit
// 2, counted from 0)", "grid row 2", "the last day", "the 25th, moved back to Friday from a
// weekend".
std::string rule_meaning(std::string_view line, const line_reading& r);

// The week digit (0 to 9) whose meaning for a rule of kind k is meant, as the reading counts it
// (meant_by): the digit of the first occurrence, of the last day; -1 when no digit means it.
int week_digit_for(rule_code::kind_t k, int meant);

// The week digit as the words about counting show it: "0", or "?" for none (-1).
std::string digit_shown(int digit);

// The months the qualifier at position 4 of a rule line names: "odd months", "March".
std::string qualifier_months(char q);

// Why a dated line gives no day in the target month, in words, from what reading it found:
// "another month (5)", "no readable month", "no readable day", or empty when it gives one;
// *quiet when that is as meant (another month, an empty line, a comment line).
std::string dated_line_ignored(const line_reading& r, std::string_view line, bool* quiet);

// A dated line whose date is written with 月 and 日 ("12月24日 x"), as the line to write
// ("12/24 x"); none for another line.
std::optional<std::string> date_in_kanji(std::string_view line);

// Warnings about a dated line's month and day as written.
std::vector<slip> dated_line_slips(std::string_view line);

// Warnings about a rule line (one beginning with "<"), and hints about forms that are easily
// misread, each flagged.
std::vector<slip> rule_line_slips(std::string_view line, const line_reading& r);

// Warnings about where a text starts: inside a double-byte character, or at position 9 after
// letters or double-byte characters at positions 5 to 8, which are never shown.
std::vector<slip> text_start_slips(std::string_view line, std::size_t start);

// A warning when the first "$" of an event text is not followed by a four-digit year.
std::optional<std::string> anniversary_slip(std::string_view text);

}  // namespace kvcal

#endif  // KVCAL_CHECK_LINE_SLIPS_H_
