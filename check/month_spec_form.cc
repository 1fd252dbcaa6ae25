/*
 * Turns the reading of a month specification into messages about how it was written.
 * spec_form_slips returns at once for a text that fits its layout, unless the year is short;
 * otherwise it hands the reading to relative_slips or dated_slips according to its form. These
 * look fields up by their one-letter names and append to one shared list, ending with the pens
 * unless an earlier slip makes the rest pointless to judge. When they add nothing, off_layout_slip
 * supplies a general message, so a text off its layout gets at least one.
 */
#include "check/month_spec_form.h"

#include "check/check_messages.h"
#include "platform/ascii.h"

namespace kvcal {
namespace {

using field = month_spec_reading::field;

// The field the reading has under name; null when its layout has none.
const field* field_named(const month_spec_reading& r, char name) {
  for (std::uint8_t n = 0; n < r.field_count; ++n) {
    if (r.fields[n].name == name) return &r.fields[n];
  }
  return nullptr;
}

std::string written(std::string_view s, const field& f) {
  return std::string(s.substr(f.at, f.size));
}

// A byte that is no digit where a field of digits has it: a letter, or another byte shown.
std::string odd_byte(std::string_view s, const field& f, check_msg::id what) {
  char c = s[f.odd];
  if (is_letter(c)) return say(check_msg::spec_a_letter, {say(what)});
  return say(check_msg::spec_a_byte, {std::string(1, c), say(what)});
}

void pens_slips(const field& pens, std::vector<std::string>& slips) {
  if (pens.size < pens.wanted) {
    slips.push_back(say(check_msg::spec_few_pens, {std::to_string(pens.size)}));
  } else if (pens.size > pens.wanted) {
    slips.push_back(say(check_msg::spec_many_pens));
  }
  // Checked apart from the length, so a field can get both messages. The pen is counted from 1
  // within its field: pens starting at offset 9 with the bad byte at offset 11 are told as pen 3.
  if (pens.why == field::no_digit) {
    slips.push_back(say(check_msg::spec_pen_no_digit, {std::to_string(pens.off - pens.at + 1)}));
  }
}

// "$t/PPPPPPPP", "$t+N/PPPPPPPP", "$t-N/PPPPPPPP".
void relative_slips(const month_spec_reading& r, std::vector<std::string>& slips) {
  // The slash and the pens are used without a null test, so a reading passed here must have both
  // fields; the month count is tested, because "$t/PPPPPPPP" has none.
  const field& slash = *field_named(r, '/');
  if (r.form == month_spec_reading::relative && slash.why == field::text_ended) {
    slips.push_back(say(check_msg::spec_no_slash_after_t));
    return;
  }
  if (const field* months = field_named(r, 'N'); months && months->why == field::no_digit) {
    slips.push_back(say(check_msg::spec_months_no_number));
  }
  if (r.form == month_spec_reading::this_month && slash.why == field::other_byte) {
    slips.push_back(say(check_msg::spec_this_month_pens_at, {std::to_string(r.pens_at + 1)}));
  }
  pens_slips(*field_named(r, 'P'), slips);
}

// "$YYYY/MM PPPPPPPP" and "$YY/MM PPPPPPPP".
void dated_slips(std::string_view s, const month_spec_reading& r, std::vector<std::string>& slips) {
  const field& year = *field_named(r, 'Y');
  // The year breaks off at its own first byte, so there is no year to describe, and messages about
  // the later fields would only add noise.
  if (year.off == year.at) {
    slips.push_back(say(check_msg::spec_no_year));
    return;
  }
  // A stray byte is told first, since the sizes below are weighed as counts of digits. Year 00
  // must come before the general two-digit case, which would catch it as well.
  if (year.odd != month_spec_reading::none) {
    slips.push_back(odd_byte(s, year, check_msg::spec_field_year));
  } else if (year.size == 2 && r.year == 0) {
    slips.push_back(say(check_msg::spec_year_00));
  } else if (year.size == 2) {
    slips.push_back(say(check_msg::spec_two_digit_year, {written(s, year)}));
  } else if (year.size != 4) {
    slips.push_back(say(check_msg::spec_year_digits, {std::to_string(year.size)}));
  }
  const field& slash = *field_named(r, '/');
  if (slash.why == field::text_ended) {
    slips.push_back(say(check_msg::spec_no_month_no_pens));
    return;
  }
  if (slash.why == field::other_byte) {
    slips.push_back(say(check_msg::spec_no_slash));
  }
  const field& month = *field_named(r, 'M');
  if (month.odd != month_spec_reading::none) {
    slips.push_back(odd_byte(s, month, check_msg::spec_field_month));
  } else if (month.size == 1) {
    slips.push_back(say(check_msg::spec_one_digit_month, {written(s, month)}));
  } else if (month.size == 0) {
    slips.push_back(say(check_msg::spec_no_month));
  }
  const field& space = *field_named(r, ' ');
  // With no text left for the space, a month longer than two digits means the pens ran into it, as
  // in "$1995/1221111113". Returning here keeps the message about too many month digits for texts
  // that do go on after the month.
  if (space.why == field::text_ended) {
    slips.push_back(say(month.size > 2 ? check_msg::spec_pens_in_month : check_msg::spec_no_pens));
    return;
  }
  if (month.size > 2) {
    slips.push_back(say(check_msg::spec_month_digits, {std::to_string(month.size)}));
  }
  pens_slips(*field_named(r, 'P'), slips);
}

// Where the text leaves its layout, when no word above says how.
std::string off_layout_slip(std::string_view s, const month_spec_reading& r) {
  // Offsets count from 0 and the message from 1: offset 8 in "$YYYY/MM PPPPPPPP" is told as
  // position 9, where a space is wanted. Either side can run out first, so a text that stops short
  // holds "the end", and one that runs past its layout should have had it.
  std::size_t at = r.off_layout;
  std::string held = at < s.size() ? say(check_msg::spec_byte, {std::string(1, s[at])})
                                   : say(check_msg::spec_the_end);
  std::string wanted = at < r.layout.size()
                           ? say(check_msg::spec_byte, {std::string(1, r.layout[at])})
                           : say(check_msg::spec_the_end);
  return say(check_msg::spec_off_layout,
             {std::to_string(at + 1), held, std::string(r.layout), wanted});
}

}  // namespace

std::string_view spec_layout_wanted(const month_spec_reading& r) {
  bool from_today =
      r.form == month_spec_reading::this_month || r.form == month_spec_reading::relative;
  return from_today ? r.layout : std::string_view("$YYYY/MM PPPPPPPP");
}

std::vector<std::string> spec_form_slips(std::string_view spec, const month_spec_reading& r) {
  std::vector<std::string> slips;
  // A two-digit year is read right, but is easily taken for another century: kvcheck asks for four.
  if (r.off_layout == month_spec_reading::none && r.form != month_spec_reading::short_year) {
    return slips;
  }
  std::string_view s = spec;
  // One line end is dropped so that it counts as the end of the text: an offset that pointed at it
  // now equals s.size(), which off_layout_slip words as the end instead of printing the byte.
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (r.form == month_spec_reading::this_month || r.form == month_spec_reading::relative) {
    relative_slips(r, slips);
  } else {
    dated_slips(s, r, slips);
  }
  if (slips.empty()) slips.push_back(off_layout_slip(s, r));
  return slips;
}

}  // namespace kvcal
