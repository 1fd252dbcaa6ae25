#include "exchange/month_spec.h"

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
  while (st.ob_month > 12)
    st.ob_month = wrap16(st.ob_month - 12), st.ob_year = wrap16(st.ob_year + 1);
  while (st.ob_month <= 0)
    st.ob_month = wrap16(st.ob_month + 12), st.ob_year = wrap16(st.ob_year - 1);
}

// The first position at which text (its line end left out) leaves layout; npos when it matches.
std::size_t off_layout(std::string_view text, std::string_view layout) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::size_t i = 0;
  for (char want : layout) {
    bool ok = false;
    if (want == 'Y' || want == 'M' || want == 'P') {
      ok = digit(i);
    } else if (want == 'N') {
      ok = digit(i);
      while (digit(i + 1)) ++i;
    } else if (want == '+') {
      ok = true;  // an optional sign
      if (i >= text.size() || (text[i] != '+' && text[i] != '-')) continue;
    } else if (want == 't') {
      ok = i < text.size() && (text[i] == 't' || text[i] == 'T');
    } else {
      ok = i < text.size() && text[i] == want;
    }
    if (!ok) return i;
    ++i;
  }
  return i == text.size() ? std::string_view::npos : i;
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
  r.off_layout = off_layout(text, r.layout);
  return r;
}

bool decides_alone(const month_spec_reading& r) {
  bool sets_month = r.month_at != month_spec_reading::none ||
                    r.form == month_spec_reading::this_month ||
                    r.form == month_spec_reading::relative;
  return sets_month && r.pens_at != month_spec_reading::none;
}

std::size_t month_spec_at(std::string_view rec) {
  bool text_record = rec.size() >= 2 && rec[0] == 'c' && rec[1] == 'h';
  return text_record ? rec.find('$') : std::string_view::npos;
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
