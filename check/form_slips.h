// Slips in the form of a data line that its reading cannot tell, since it reads whatever stands
// at its positions: full-width characters where the format wants ASCII, a date with the year in
// front or a month outside 1 to 12, a counted rule whose code is one letter short ("<WE>--1-"), a
// day-number rule with a one-digit day ("</5>"), a line that can give a day in no month at all,
// and a file in another encoding than Shift_JIS. Each message says what to write instead.
#ifndef KVCAL_CHECK_FORM_SLIPS_H_
#define KVCAL_CHECK_FORM_SLIPS_H_

#include <optional>
#include <string>
#include <string_view>

#include "annotations/data_files.h"
#include "annotations/line_reading.h"
#include "check/slip.h"

namespace kvcal {

// Full-width digits, letters or signs in the line's head (positions 1 to 9, where the date or
// the rule stands), named, with the head written in ASCII; *ascii, when given, is then the line
// with its head in ASCII.
std::optional<slip> full_width_slip(std::string_view line, std::string* ascii = nullptr);

// The digits of a year written in front of a dated line's month and day ("2027/09/14": 4,
// "95/12/24": 2); 0 for none.
std::size_t year_in_front(std::string_view line);

// A dated line whose month, as its reading found it, is outside 1 to 12: a date with the year in
// front ("2027/09/14"), or a month past 12.
std::optional<std::string> dated_month_slip(std::string_view line, const line_reading& r);

// A rule line whose head is one character short: a counted rule's code of two letters
// ("<WE>--1-", for "<WEx>--1-") or a day-number rule's one-digit day ("</5>", for "</05>"). The
// message gives the line as it should be; the slips its reading then sees are the short head's.
std::optional<slip> short_head_slip(std::string_view line, const line_reading& r);

// Why a line of a file of kind gives a day in no month of any year, asked of the reading itself in
// every month of 28 years (every way a month lies on the weekdays, leap years included); empty
// when some month has its day.
std::string never_a_day(data_file_read::kind_t kind, std::string_view line, const line_reading& r);

// The encoding a line that is no Shift_JIS seems to be in ("EUC-JP", "UTF-16"); empty when none
// is recognised.
std::string other_encoding(std::string_view line);

}  // namespace kvcal

#endif  // KVCAL_CHECK_FORM_SLIPS_H_
