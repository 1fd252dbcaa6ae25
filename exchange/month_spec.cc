#include "exchange/month_spec.h"

#include <algorithm>

#include "exchange/record_kinds.h"
#include "platform/ascii.h"
#include "text/text.h"

namespace kvcal {
namespace {

// The drawing format has it so: pens are copied as they stand, a space or a line end included.
void set_pens(cal_state& st, std::string_view text, std::size_t from) {
  for (std::size_t i = 0; i < st.pen_w_day.size(); ++i) st.pen_w_day[i] = byte_at(text, from + i);
}

// The clock-relative forms: this month moved by the months read.
void set_relative(cal_state& st, const month_spec_reading& r, local_date today) {
  st.ob_year = wrap16(today.year);
  st.ob_month = wrap16(today.month);
  st.ob_month = wrap16(st.ob_month + r.months);
  // The drawing format has it so: the month and the year carried 12 months at a time, each
  // wrapping as its 16-bit field does, not by the calendar's carry.
  while (st.ob_month > 12)
    st.ob_month = wrap16(st.ob_month - 12), st.ob_year = wrap16(st.ob_year + 1);
  while (st.ob_month <= 0)
    st.ob_month = wrap16(st.ob_month + 12), st.ob_year = wrap16(st.ob_year - 1);
}

using field = month_spec_reading::field;

// Reads text (its line end left out) field by field against r.layout into r.fields, and finds
// where it first leaves the layout.
void read_fields(month_spec_reading& r, std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  std::string_view layout = r.layout;
  // "$" and "t" stand where the form was told by them.
  std::size_t k = layout.size() > 1 && layout[1] == 't' ? 2 : 1;
  std::size_t i = k;
  r.field_count = 0;
  while (k < layout.size()) {
    field& f = r.fields[r.field_count++];
    f.at = std::min(i, text.size());
    char want = layout[k];
    if (want == '/' || want == ' ') {
      f.name = want, f.wanted = 1;
      f.size = i < text.size() ? 1 : 0;
      if (f.size == 0 || text[i] != want) {
        f.off = f.at;
        f.why = f.size == 0 ? field::text_ended : field::other_byte;
      }
      i += f.size, ++k;
      continue;
    }
    // A field of digits: its letters in the layout ("+N" is one field), then where it ends.
    std::size_t m = k + (want == '+');
    f.name = layout[m];
    while (m < layout.size() && layout[m] == f.name) ++m;
    f.wanted = f.name == 'N' ? 0 : m - k;
    char separators[2];  // those the layout has after the field
    std::size_t count = 0;
    for (char c : {'/', ' '}) {
      if (layout.find(c, m) != std::string_view::npos) separators[count++] = c;
    }
    std::size_t end = m == layout.size()
                          ? text.size()
                          : text.find_first_of(std::string_view(separators, count), i);
    if (end == std::string_view::npos) end = text.size();
    f.size = end - f.at;
    std::size_t j = f.at;
    if (f.name == 'N' && j < end && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t digits_from = j;
    std::size_t limit = f.wanted != 0 ? std::min(end, f.at + f.wanted) : end;
    for (std::size_t o = j; o < end && f.odd == month_spec_reading::none; ++o) {
      if (!is_digit(text[o])) f.odd = o;
    }
    while (j < limit && is_digit(text[j])) ++j;
    if (j < limit) {
      f.off = j, f.why = field::no_digit;
    } else if (f.wanted == 0 ? j == digits_from : f.size != f.wanted) {
      f.off = j, f.why = f.size < f.wanted || f.wanted == 0 ? field::too_few : field::too_many;
    }
    i = end, k = m;
  }
  for (std::uint8_t n = 0; n < r.field_count && r.off_layout == month_spec_reading::none; ++n) {
    r.off_layout = r.fields[n].off;
  }
}

}  // namespace

month_spec_reading read_spec(std::string_view text) {
  month_spec_reading r;
  r.year = number_at(text, 1);
  if (r.year >= 100) {
    r.form = month_spec_reading::full_year, r.month_at = 6, r.pens_at = 9;
    r.layout = "$YYYY/MM PPPPPPPP";
  } else if (r.year >= 1) {
    r.form = month_spec_reading::short_year, r.month_at = 4, r.pens_at = 7;
    r.layout = "$YY/MM PPPPPPPP";
  } else if (byte_at(text, 1) == 't' || byte_at(text, 1) == 'T') {
    r.months = number_at(text, 2);
    if (r.months == 0) {
      // The drawing format has it so: offset 0 takes the pens from position 3, so "$t+0/" reads
      // "0/".
      r.form = month_spec_reading::this_month, r.pens_at = 3;
      r.layout = "$t/PPPPPPPP";
    } else {
      r.form = month_spec_reading::relative;
      std::size_t slash = text.find('/');
      r.pens_at = slash == std::string_view::npos ? r.pens_at : slash + 1;
      r.layout = "$t+N/PPPPPPPP";
    }
  } else {
    r.layout = "$YYYY/MM PPPPPPPP";
  }
  read_fields(r, text);
  return r;
}

bool decides_alone(const month_spec_reading& r) {
  bool sets_month = r.month_at != month_spec_reading::none ||
                    r.form == month_spec_reading::this_month ||
                    r.form == month_spec_reading::relative;
  return sets_month && r.pens_at != month_spec_reading::none;
}

std::size_t month_spec_at(std::string_view rec) {
  return is_text_record(rec) ? rec.find('$') : std::string_view::npos;
}

void set_ym(cal_state& st, std::string_view text, local_date today) {
  month_spec_reading r = read_spec(text);
  st.ob_year = r.year;
  if (r.form == month_spec_reading::short_year) st.ob_year = wrap16(1900 + r.year);
  if (r.form == month_spec_reading::relative) set_relative(st, r, today);
  if (r.form == month_spec_reading::this_month) {
    st.ob_year = wrap16(today.year);
    st.ob_month = wrap16(today.month);
  }
  if (r.month_at != month_spec_reading::none) st.ob_month = number_at(text, r.month_at);
  if (r.pens_at != month_spec_reading::none) set_pens(st, text, r.pens_at);
}

bool read_month_spec(cal_state& st, std::string_view rec, local_date today) {
  std::size_t dollar = month_spec_at(rec);
  if (dollar == std::string_view::npos) return false;
  set_ym(st, rec.substr(dollar), today);
  return true;
}

}  // namespace kvcal
