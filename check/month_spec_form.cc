#include "check/month_spec_form.h"

#include "platform/ascii.h"

namespace kvcal {
namespace {

bool has_letter(std::string_view s) {
  for (char c : s) {
    if (is_letter(c)) return true;
  }
  return false;
}

bool all_digits(std::string_view s) {
  for (char c : s) {
    if (!is_digit(c)) return false;
  }
  return !s.empty();
}

void check_pens(std::string_view pens, std::vector<std::string>& slips) {
  if (pens.size() < 8) {
    slips.push_back("only " + std::to_string(pens.size()) +
                    " pens: eight are read, the missing ones are the line end or none");
  } else if (pens.size() > 8) {
    slips.push_back("more than eight pens: only the first eight are read");
  }
  for (std::size_t i = 0; i < pens.size() && i < 8; ++i) {
    if (!is_digit(pens[i])) {
      slips.push_back("pen " + std::to_string(i + 1) + " is no digit");
      break;
    }
  }
}

// "$t/PPPPPPPP", "$t+N/PPPPPPPP", "$t-N/PPPPPPPP".
void check_relative(std::string_view s, std::vector<std::string>& slips) {
  std::size_t slash = s.find('/');
  if (slash == std::string_view::npos) {
    slips.push_back("no slash after $t: what follows is read as a number of months to move by");
    return;
  }
  std::string_view n = s.substr(2, slash - 2);
  if (!n.empty()) {
    std::string_view digits = (n[0] == '+' || n[0] == '-') ? n.substr(1) : n;
    if (!all_digits(digits)) slips.push_back("the months to move by are no number");
  }
  check_pens(s.substr(slash + 1), slips);
}

// "$YYYY/MM PPPPPPPP" and "$YY/MM PPPPPPPP".
void dated_slips(std::string_view s, std::vector<std::string>& slips) {
  std::size_t year_end = s.find_first_of("/ ", 1);
  std::string_view year = s.substr(1, year_end == std::string_view::npos ? s.npos : year_end - 1);
  if (has_letter(year) || year.empty()) {
    if (year.empty() || !is_digit(year[0])) {
      slips.push_back("no year after the dollar sign");
      return;
    }
    slips.push_back("a letter among the digits of the year");
  } else if (year == "00") {
    slips.push_back("the two-digit year 00 is the year 0: write four digits");
  } else if (year.size() == 2) {
    slips.push_back("a two-digit year: it is read as 19" + std::string(year) +
                    "; write four digits");
  } else if (year.size() != 4) {
    slips.push_back("a year of " + std::to_string(year.size()) + " digits: write four");
  }
  if (year_end == std::string_view::npos) {
    slips.push_back("no month and no pens");
    return;
  }
  if (s[year_end] != '/') slips.push_back("no slash between the year and the month");
  std::size_t month_end = s.find(' ', year_end + 1);
  std::string_view month = s.substr(
      year_end + 1, month_end == std::string_view::npos ? s.npos : month_end - year_end - 1);
  if (has_letter(month)) {
    slips.push_back("a letter among the digits of the month");
  } else if (month.size() == 1) {
    slips.push_back("a one-digit month: write 0" + std::string(month) +
                    "; the pens are read from one position further on");
  } else if (month.empty()) {
    slips.push_back("no month");
  }
  if (month_end == std::string_view::npos) {
    if (month.size() > 2) {
      slips.push_back("no space before the pens: the pens are read as part of the month");
    } else {
      slips.push_back("no pens");
    }
    return;
  }
  if (month.size() > 2) slips.push_back("a month of " + std::to_string(month.size()) + " digits");
  check_pens(s.substr(month_end + 1), slips);
}

// Where the text leaves its layout, when no word above says how.
std::string off_layout_slip(std::string_view s, const month_spec_reading& r) {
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
  return from_today ? r.layout : std::string_view("$YYYY/MM PPPPPPPP");
}

std::vector<std::string> spec_form_slips(std::string_view spec, const month_spec_reading& r) {
  std::vector<std::string> slips;
  // A two-digit year is read right, but is easily taken for another century: kvcheck asks for four.
  if (r.off_layout == month_spec_reading::none && r.form != month_spec_reading::short_year) {
    return slips;
  }
  std::string_view s = spec;
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  if (r.form == month_spec_reading::this_month || r.form == month_spec_reading::relative) {
    check_relative(s, slips);
  } else {
    dated_slips(s, slips);
  }
  if (slips.empty()) slips.push_back(off_layout_slip(s, r));
  return slips;
}

}  // namespace kvcal
