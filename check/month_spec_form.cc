/*
 * Turns the result of reading a month specification into messages about how its text departs from
 * the layout. spec_form_slips is the entry point: it returns at once for a text that fits, and
 * otherwise goes by r.form to relative_slips or dated_slips, which walk the fields from left to
 * right and stop where the text ended. Both leave the pens to pens_slips, and off_layout_slip
 * speaks when neither had anything to say. The field offsets are indexes into the specification
 * text, so the reading must come from that same text.
 */
#include "check/month_spec_form.h"

#include "platform/ascii.h"

namespace kvcal {
namespace {

using field = month_spec_reading::field;

// The field the reading has under name; null when its layout has none.
const field* field_named(const month_spec_reading& r, char name) {
  // Searches only the first field_count entries, the ones the reading has filled.
  for (std::uint8_t n = 0; n < r.field_count; ++n) {
    if (r.fields[n].name == name) return &r.fields[n];
  }
  return nullptr;
}

std::string written(std::string_view s, const field& f) {
  return std::string(s.substr(f.at, f.size));
}

// A byte that is no digit where a field of digits has it: a letter, or another byte shown.
std::string odd_byte(std::string_view s, const field& f, const char* what) {
  // f.odd is used as an index without a test, so callers first make sure that it is not none.
  char c = s[f.odd];
  if (is_letter(c)) return std::string("a letter among the digits of ") + what;
  return std::string{'"', c, '"'} + " among the digits of " + what;
}

void pens_slips(const field& pens, std::vector<std::string>& slips) {
  if (pens.size < pens.wanted) {
    slips.push_back("only " + std::to_string(pens.size) +
                    " pens: eight are read, the missing ones are the line end or none");
  } else if (pens.size > pens.wanted) {
    slips.push_back("more than eight pens: only the first eight are read");
  }
  if (pens.why == field::no_digit) {
    // Pens are numbered from 1: if the pens start at index 9 and reading stopped at index 11, this
    // names pen 3. It can come on top of a message about their count.
    slips.push_back("pen " + std::to_string(pens.off - pens.at + 1) + " is no digit");
  }
}

// "$t/PPPPPPPP", "$t+N/PPPPPPPP", "$t-N/PPPPPPPP".
void relative_slips(const month_spec_reading& r, std::vector<std::string>& slips) {
  // The slash and the pens are taken to be in both layouts handled here and are dereferenced
  // directly; the months field is not, so it is tested for null below.
  const field& slash = *field_named(r, '/');
  if (r.form == month_spec_reading::relative && slash.why == field::text_ended) {
    slips.push_back("no slash after $t: what follows is read as a number of months to move by");
    // The text ended before any slash, so there are no pens to judge.
    return;
  }
  if (const field* months = field_named(r, 'N'); months && months->why == field::no_digit) {
    slips.push_back("the months to move by are no number");
  }
  if (r.form == month_spec_reading::this_month && slash.why == field::other_byte) {
    slips.push_back(
        "no number of months after $t: it is read as this month, the pens from position " +
        std::to_string(r.pens_at + 1));
  }
  pens_slips(*field_named(r, 'P'), slips);
}

// "$YYYY/MM PPPPPPPP" and "$YY/MM PPPPPPPP".
void dated_slips(std::string_view s, const month_spec_reading& r, std::vector<std::string>& slips) {
  const field& year = *field_named(r, 'Y');
  // Reading stopped on the first byte of the year, so there is no year and the fields after it
  // would only repeat the same complaint.
  if (year.off == year.at) {
    slips.push_back("no year after the dollar sign");
    return;
  }
  if (year.odd != month_spec_reading::none) {
    slips.push_back(odd_byte(s, year, "the year"));
  } else if (year.size == 2 && r.year == 0) {
    // Tested before the other two-digit years, because 00 is read as the year 0, whereas 97 is
    // read as 1997.
    slips.push_back("the two-digit year 00 is the year 0: write four digits");
  } else if (year.size == 2) {
    slips.push_back("a two-digit year: it is read as 19" + written(s, year) +
                    "; write four digits");
  } else if (year.size != 4) {
    slips.push_back("a year of " + std::to_string(year.size) + " digits: write four");
  }
  const field& slash = *field_named(r, '/');
  if (slash.why == field::text_ended) {
    slips.push_back("no month and no pens");
    return;
  }
  // Unlike an ended text, a wrong byte here does not stop the checks: a month and pens may still
  // follow.
  if (slash.why == field::other_byte) {
    slips.push_back("no slash between the year and the month");
  }
  const field& month = *field_named(r, 'M');
  if (month.odd != month_spec_reading::none) {
    slips.push_back(odd_byte(s, month, "the month"));
  } else if (month.size == 1) {
    slips.push_back("a one-digit month: write 0" + written(s, month) +
                    "; the pens are read from one position further on");
  } else if (month.size == 0) {
    slips.push_back("no month");
  }
  const field& space = *field_named(r, ' ');
  if (space.why == field::text_ended) {
    // Without the space the month field takes in the pens: in "$2027/0921111112" it is ten digits
    // long, which is why more than two digits point to a missing space.
    slips.push_back(month.size > 2
                        ? "no space before the pens: the pens are read as part of the month"
                        : "no pens");
    return;
  }
  if (month.size > 2) slips.push_back("a month of " + std::to_string(month.size) + " digits");
  pens_slips(*field_named(r, 'P'), slips);
}

// Where the text leaves its layout, when no word above says how.
std::string off_layout_slip(std::string_view s, const month_spec_reading& r) {
  // The place can lie past the end of the text or of the layout; each is tested before it is
  // indexed and is called "the end" there.
  std::size_t at = r.off_layout;
  std::string held = at < s.size() ? std::string{'"', s[at], '"'} : "the end";
  std::string wanted = at < r.layout.size() ? std::string{'"', r.layout[at], '"'} : "the end";
  return "position " + std::to_string(at + 1) + " holds " + held + " where \"" +
         std::string(r.layout) + "\" has " + wanted;
}

}  // namespace

std::string_view spec_layout_wanted(const month_spec_reading& r) {
  bool from_today =
      r.form == month_spec_reading::this_month || r.form == month_spec_reading::relative;
  // A dated specification is measured against the four-digit layout even when it was read with a
  // two-digit year.
  return from_today ? r.layout : std::string_view("$YYYY/MM PPPPPPPP");
}

std::vector<std::string> spec_form_slips(std::string_view spec, const month_spec_reading& r) {
  std::vector<std::string> slips;
  // A two-digit year is read right, but is easily taken for another century: kvcheck asks for four.
  if (r.off_layout == month_spec_reading::none && r.form != month_spec_reading::short_year) {
    return slips;
  }
  std::string_view s = spec;
  // Removing the newline from the end shifts no offset, and the end of the text is then reported
  // as such and not as a line break.
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (r.form == month_spec_reading::this_month || r.form == month_spec_reading::relative) {
    relative_slips(r, slips);
  } else {
    dated_slips(s, r, slips);
  }
  // Ensures that a text which got past the early return has at least one message.
  if (slips.empty()) slips.push_back(off_layout_slip(s, r));
  return slips;
}

}  // namespace kvcal
