#include "check/placeholder_slips.h"

#include <algorithm>

#include "annotations/slot_text.h"
#include "check/check_messages.h"
#include "check/sjis_text.h"
#include "exchange/template_transformer.h"
#include "platform/ascii.h"
#include "text/placeholder_search.h"

namespace kvcal {
namespace {

constexpr std::string_view full_width_yen = "\x81\x8F";        // ￥
constexpr std::string_view full_width_backslash = "\x81\x5F";  // ＼
constexpr std::string_view full_width_dollar = "\x81\x90";     // ＄
constexpr std::string_view full_width_bang = "\x81\x49";       // ！

using m = check_msg::id;

std::string_view without_line_end(std::string_view s) {
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  return s;
}

// A slip told, with the fix its message gives after it (none when empty).
slip told(std::string what, std::string fix = "") {
  return {true, std::move(what), std::move(fix)};
}

// A placeholder's letter typed in upper case ("W" of "\\W5"): typed, in lower case the fix.
slip lower_case(const std::string& typed) {
  std::string lowered = typed;
  for (char& c : lowered) c = lower(c);  // every letter typed ("HD" of "HD36")
  return told(say(m::lower_case, {typed}), say(m::lower_case_fix, {lowered}));
}

// One or two letters, then one to three digits, and nothing else.
bool letters_then_digits(std::string_view t) {
  std::size_t i = 0;
  while (i < t.size() && is_letter(t[i])) ++i;
  if (i == 0 || i > 2) return false;
  std::size_t digits = t.size() - i;
  if (digits < 1 || digits > 3) return false;
  for (; i < t.size(); ++i) {
    if (!is_digit(t[i])) return false;
  }
  return true;
}

// "placeholders are "!5 "!d24 ... \\y": every placeholder of the transformer's table, as a
// template writes it, but the month's "$, which the month specification's dollar sign shares.
std::string known() {
  static const std::string list = [] {
    std::string l;
    for (const placeholder& p : placeholders) {
      if (p.kind == record_outcome::month) continue;
      if (!l.empty()) l += ' ';
      l += p.example;
    }
    return l;
  }();
  return say(m::placeholders_are, {list});
}

// The letters of the placeholders of a day's texts after the double quote ("hmtrsko": the holiday
// name, the event, the topic, and the almanac's 六曜, solar term, lunar date and moon phase), from
// the transformer's table; not those that count only as the whole text.
const std::string text_keys = [] {
  std::string keys;
  for (const placeholder& p : placeholders) {
    if (p.step == placeholder_step::day_text && p.form == placeholder_form::day && !p.whole_text) {
      keys += p.letters[0];
    }
  }
  return keys;
}();

// The first byte after the double quote of every placeholder written after one ("!$hmtrskopn"),
// from the transformer's table.
const std::string quote_keys = [] {
  std::string keys;
  for (const placeholder& p : placeholders) {
    // A day's text that counts only as the whole text (the era year, 干支 and 暦注) is no key:
    // its letter begins many a text that is none.
    bool whole_day_text = p.whole_text && p.form != placeholder_form::alone;
    if (p.mark == '"' && !whole_day_text && keys.find(p.letters[0]) == std::string::npos) {
      keys += p.letters[0];
    }
  }
  return keys;
}();

// The placeholders of the months before and after and of the filled grid, which are placeholders
// only as the whole text: one with more or less behind its letters.
std::optional<slip> whole_text_slip(std::string_view t) {
  if (t.size() >= 2 && t[0] == '!' && t[1] == 'F')
    return told(say(m::bang_capital_f), say(m::bang_capital_f_fix));
  if (t.size() >= 3 && t[0] == '!' && t[1] == 'f' && is_digit(t[2])) {
    return told(say(m::filled_grid_whole, {t}));
  }
  bool beside = !t.empty() && (t[0] == 'p' || t[0] == 'n');
  std::string which = say(!t.empty() && t[0] == 'p' ? m::month_before : m::month_after);
  if ((t[0] == 'P' || t[0] == 'N') && t.size() >= 3 && lower(t[1]) == 'd' && is_digit(t[2])) {
    return lower_case(std::string(1, t[0]));
  }
  if (!beside || t.size() < 3) return std::nullopt;
  if (t[1] == 'd' && is_digit(t[2])) {
    return told(say(m::beside_grid_whole, {t, which, std::string(1, t[0])}));
  }
  if ((t[1] == 'm' || t[1] == 'y') && !is_letter(t[2])) {
    return told(say(t[1] == 'm' ? m::beside_month_whole : m::beside_year_whole,
                    {std::string{'"', t[0], t[1]}, which}));
  }
  return std::nullopt;
}

// A full-width ￥, ＄ or ！ where the ASCII character would make a placeholder (a ＄ at the start
// of the text, where a month specification stands).
std::optional<slip> full_width_slip(std::string_view rec) {
  for (std::size_t i = 0; i + 2 < rec.size(); i += is_sjis_lead(rec[i]) ? 2 : 1) {
    if (!is_sjis_lead(rec[i])) continue;
    std::string_view c = rec.substr(i, 2);
    char next = lower(rec[i + 2]);
    if (c == full_width_yen && (next == 'y' || next == 'w'))
      return told(say(m::full_width_yen), say(m::full_width_yen_fix));
    if (c == full_width_backslash && (next == 'y' || next == 'w'))
      return told(say(m::full_width_backslash), say(m::full_width_yen_fix));
    // A full-width ＄ inside a text, after other characters, is the way to write a price.
    bool text_start = i == rec.find('"') + 1;
    if (c == full_width_dollar && text_start && (is_digit(next) || next == 't')) {
      return told(say(m::full_width_dollar), say(m::full_width_dollar_fix));
    }
    if (c == full_width_bang && (is_digit(next) || next == 'd'))
      return told(say(m::full_width_bang), say(m::full_width_bang_fix));
  }
  return std::nullopt;
}

std::optional<slip> backslash_slip(std::string_view rec, std::size_t p) {
  if (inside_double_byte(rec, p)) {
    std::size_t q = rec.find('"');
    char key = q != std::string_view::npos && q + 1 < rec.size() ? rec[q + 1] : '\0';
    if (key == '\0' || quote_keys.find(key) == std::string::npos) return std::nullopt;
    return told(say(m::trail_backslash, {rec.substr(p - 1, 2)}));
  }
  std::string_view t = without_line_end(rec.substr(p + 1));
  if (t.empty()) return std::nullopt;
  if (t[0] == 'Y' || t[0] == 'W') {
    return lower_case(std::string{'\\', t[0]});
  }
  if (t[0] == 'w') return told(say(m::w_needs_day));
  if (letters_then_digits(t)) return told(say(m::backslash_unknown, {t, known()}));
  return std::nullopt;
}

std::optional<slip> quote_slip(std::string_view rec, std::size_t q) {
  std::string_view t = without_line_end(rec.substr(q + 1));
  if (t.empty()) return std::nullopt;
  if (auto slip = whole_text_slip(t)) return slip;
  if (t[0] == '!') {
    if (t.size() >= 2 && t[1] == 'D')
      return told(say(m::bang_capital_d), say(m::bang_capital_d_fix));
    return told(say(m::bang_needs_day));
  }
  bool key = text_keys.find(t[0]) != std::string::npos;
  if (key && t.size() >= 2 && !is_letter(t[1]))
    return told(say(m::key_needs_day, {t.substr(0, 1)}));
  if (!letters_then_digits(t) && t != "y" && t != "Y") return std::nullopt;
  char c = t[0];
  if (text_keys.find(lower(c)) != std::string::npos && c != lower(c)) {
    // The placeholder's letters, all of them ("HD" of "HD36").
    return lower_case(std::string(t.substr(0, std::min(t.find_first_of("0123456789"), t.size()))));
  }
  if (lower(c) == 'd') return told(say(m::grid_day_needs_bang));
  if (lower(c) == 'w') return told(say(m::weekday_needs_backslash));
  if (lower(c) == 'y') return told(say(m::year_needs_backslash));
  if (key) return told(say(m::quote_unknown, {t, known()}));
  return std::nullopt;
}

}  // namespace

std::optional<slip> placeholder_slip(std::string_view rec) {
  if (auto slip = full_width_slip(rec)) return slip;
  placeholder_marks at = find_placeholder_marks(rec);
  if (at.backslash != rec.size()) return backslash_slip(rec, at.backslash);
  if (at.quote != rec.size()) return quote_slip(rec, at.quote);
  return std::nullopt;
}

}  // namespace kvcal
