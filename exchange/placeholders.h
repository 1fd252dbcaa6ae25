// The placeholders a template may write: one table, which the template transformer dispatches on
// and which kvcheck, the README's table and the documents' test read. A placeholder is a mark (the
// record's first backslash, or without one its first double quote), one or two letters, then, by
// its form, nothing, a day D (1 to 31) or the digits R and C of a grid cell. The transformer
// replaces a backslash with what it fills in and keeps a double quote before it.
//
// A text is the placeholder of the row of two letters that fits it, else of the row of one letter
// with the same first letter. A row that is a placeholder only as the whole text fits only a text
// of exactly its shape: a "!f text of another shape is read as a "!D is, a "pd text of another
// shape is none. The order of the rows is the order kvcheck names them in.
#ifndef KVCAL_EXCHANGE_PLACEHOLDERS_H_
#define KVCAL_EXCHANGE_PLACEHOLDERS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/month_fill.h"

namespace kvcal {

// What a placeholder is, as the transformer's record_outcome names it.
enum class placeholder_kind : std::uint8_t {
  none,             // no placeholder: the record as it is
  year,             // \y
  weekday,          // \wD
  day_number,       // "!D
  grid_day,         // "!dRC
  month,            // "$
  holiday,          // "hD
  event,            // "mD
  topic,            // "tD
  grid_holiday,     // "hdRC
  grid_event,       // "mdRC
  grid_topic,       // "tdRC
  rokuyo,           // "rD, the almanac's 六曜
  grid_rokuyo,      // "rdRC
  term,             // "sD, the solar term or seasonal day
  grid_term,        // "sdRC
  lunar_date,       // "kD
  grid_lunar_date,  // "kdRC
  moon_phase,       // "oD
  grid_moon_phase,  // "odRC
  beside_day,       // "pdRC, "ndRC: a day of the month before or after
  beside_month,     // "pm, "nm
  beside_year,      // "py, "ny
  filled_day,       // "!fRC, "!fRCP
  // Of the almanac's years (empty outside them), each only as the whole text:
  era_year,         // "gy, the era year of the month's 1st
  era_number,       // "gn, its number alone
  year_sexagenary,  // "ey, the year's 干支
  beside_era,       // "pg, "ng, the era year of the month before or after
  day_era,          // "gD
  grid_era,         // "gdRC
  sexagenary,       // "eD, the day's 干支
  grid_sexagenary,  // "edRC
  branch,           // "bD, its 十二支
  grid_branch,      // "bdRC
  rekichu,          // "cD, its 暦注 joined
  grid_rekichu,     // "cdRC
  senjitsu,         // "iD "aD "fD "xD "vD "lD "qD "zD "uD, one 選日
  grid_senjitsu,    // "idRC ... "udRC
  choku,            // "jD, its 十二直
  grid_choku,       // "jdRC
};

// What follows a placeholder's letters.
enum class placeholder_form : std::uint8_t {
  alone,  // nothing that it reads
  day,    // a day number D, 1 to 31 (day_number_at)
  grid,   // the digits R and C of grid cell 7 x R + C
};

// How the transformer fills it in.
enum class placeholder_step : std::uint8_t {
  whole_month,  // a text of the whole month (whole_month_text), in the template's pen
  in_pen,    // a day's own bytes (day_bytes) in that day's pen; a day that is none writes nothing
  day_text,  // one of the day's texts (month_fill::text_kind), in the template's pen
  filled_grid,  // a grid cell, an empty one filled by the neighbouring month's day
};

// The texts of placeholder_step::month_text: the year, the month, and the era year of its 1st,
// that era year's number alone and the year's 干支.
enum whole_month_text : std::uint8_t {
  year_text,
  month_text,
  era_text,
  era_number_text,
  year_sexagenary_text
};
// The bytes of placeholder_step::in_pen.
enum day_bytes : std::uint8_t {
  weekday_name,     // the day's weekday name
  number_text,      // its day number from the fill, after a space when it has one digit
  template_digits,  // the template's own digits, a space in place of the '!' before one digit
};

struct placeholder {
  placeholder_kind kind;
  char mark;        // '\\' or '"'
  char letters[3];  // the one or two bytes after the mark, NUL-ended
  placeholder_form form;
  placeholder_step step;
  std::uint8_t text;    // which text: whole_month_text, day_bytes or month_fill::text_kind
  std::uint8_t from;    // whose month: 0 the target month's, previous_month + 1 or
                        // next_month + 1 the month before's or after's
  bool whole_text;      // a placeholder only as the whole text
  bool pen_suffix;      // may end in one more byte, the pen of the days it fills
  const char* example;  // as a template writes it, with day 5 or grid cell 2,4
  // Worked out from the above: how many letters, and whether the mark is kept.
  std::uint8_t letter_count;
  std::uint8_t mark_kept;

  template <std::size_t n>
  constexpr placeholder(placeholder_kind kind, char mark, const char (&letters)[n],
                        placeholder_form form, placeholder_step step, std::uint8_t text,
                        std::uint8_t from, bool whole_text, bool pen_suffix, const char* example)
      : kind(kind),
        mark(mark),
        letters{letters[0], n > 2 ? letters[1] : '\0', '\0'},
        form(form),
        step(step),
        text(text),
        from(from),
        whole_text(whole_text),
        pen_suffix(pen_suffix),
        example(example),
        letter_count(static_cast<std::uint8_t>(n - 1)),
        mark_kept(mark == '"') {
    static_assert(n == 2 || n == 3, "one or two letters");
  }

  constexpr std::size_t size() const { return letter_count; }
  // Where its day or cell starts, for a placeholder at p.
  constexpr std::size_t digits_at(std::size_t p) const { return p + 1 + letter_count; }
  // How many bytes it keeps before what it fills in: those before a backslash, those up to and
  // with a double quote.
  constexpr std::size_t keep(std::size_t p) const { return p + mark_kept; }
};

namespace placeholder_rows {
using enum placeholder_kind;
using enum placeholder_form;
using enum placeholder_step;
constexpr std::uint8_t before = previous_month + 1, after = next_month + 1;

inline constexpr placeholder placeholders[] = {
    {day_number, '"', "!", day, in_pen, template_digits, 0, false, false, "\"!5"},
    {grid_day, '"', "!d", grid, in_pen, number_text, 0, false, false, "\"!d24"},
    {filled_day, '"', "!f", grid, filled_grid, 0, 0, true, true, "\"!f24"},
    {holiday, '"', "h", day, day_text, month_fill::holiday, 0, false, false, "\"h5"},
    {grid_holiday, '"', "hd", grid, day_text, month_fill::holiday, 0, false, false, "\"hd24"},
    {event, '"', "m", day, day_text, month_fill::event, 0, false, false, "\"m5"},
    {grid_event, '"', "md", grid, day_text, month_fill::event, 0, false, false, "\"md24"},
    {topic, '"', "t", day, day_text, month_fill::topic, 0, false, false, "\"t5"},
    {grid_topic, '"', "td", grid, day_text, month_fill::topic, 0, false, false, "\"td24"},
    {rokuyo, '"', "r", day, day_text, month_fill::rokuyo, 0, false, false, "\"r5"},
    {grid_rokuyo, '"', "rd", grid, day_text, month_fill::rokuyo, 0, false, false, "\"rd24"},
    {term, '"', "s", day, day_text, month_fill::term, 0, false, false, "\"s5"},
    {grid_term, '"', "sd", grid, day_text, month_fill::term, 0, false, false, "\"sd24"},
    {lunar_date, '"', "k", day, day_text, month_fill::lunar_date, 0, false, false, "\"k5"},
    {grid_lunar_date, '"', "kd", grid, day_text, month_fill::lunar_date, 0, false, false, "\"kd24"},
    {moon_phase, '"', "o", day, day_text, month_fill::moon_phase, 0, false, false, "\"o5"},
    {grid_moon_phase, '"', "od", grid, day_text, month_fill::moon_phase, 0, false, false, "\"od24"},
    {beside_day, '"', "pd", grid, in_pen, number_text, before, true, false, "\"pd24"},
    {beside_day, '"', "nd", grid, in_pen, number_text, after, true, false, "\"nd24"},
    {beside_month, '"', "pm", alone, whole_month, month_text, before, true, false, "\"pm"},
    {beside_month, '"', "nm", alone, whole_month, month_text, after, true, false, "\"nm"},
    {beside_year, '"', "py", alone, whole_month, year_text, before, true, false, "\"py"},
    {beside_year, '"', "ny", alone, whole_month, year_text, after, true, false, "\"ny"},
    {weekday, '\\', "w", day, in_pen, weekday_name, 0, false, false, "\\w5"},
    {year, '\\', "y", alone, whole_month, year_text, 0, false, false, "\\y"},
    {month, '"', "$", alone, whole_month, month_text, 0, false, false, "\"$"},
    {era_year, '"', "gy", alone, whole_month, era_text, 0, true, false, "\"gy"},
    {era_number, '"', "gn", alone, whole_month, era_number_text, 0, true, false, "\"gn"},
    {year_sexagenary, '"', "ey", alone, whole_month, year_sexagenary_text, 0, true, false, "\"ey"},
    {beside_era, '"', "pg", alone, whole_month, era_text, before, true, false, "\"pg"},
    {beside_era, '"', "ng", alone, whole_month, era_text, after, true, false, "\"ng"},
    {day_era, '"', "g", day, day_text, month_fill::era_year, 0, true, false, "\"g5"},
    {grid_era, '"', "gd", grid, day_text, month_fill::era_year, 0, true, false, "\"gd24"},
    {sexagenary, '"', "e", day, day_text, month_fill::sexagenary, 0, true, false, "\"e5"},
    {grid_sexagenary, '"', "ed", grid, day_text, month_fill::sexagenary, 0, true, false, "\"ed24"},
    {branch, '"', "b", day, day_text, month_fill::branch, 0, true, false, "\"b5"},
    {grid_branch, '"', "bd", grid, day_text, month_fill::branch, 0, true, false, "\"bd24"},
    {rekichu, '"', "c", day, day_text, month_fill::rekichu, 0, true, false, "\"c5"},
    {grid_rekichu, '"', "cd", grid, day_text, month_fill::rekichu, 0, true, false, "\"cd24"},
    {senjitsu, '"', "i", day, day_text, month_fill::ichiryu_manbai, 0, true, false, "\"i5"},
    {grid_senjitsu, '"', "id", grid, day_text, month_fill::ichiryu_manbai, 0, true, false,
     "\"id24"},
    {senjitsu, '"', "a", day, day_text, month_fill::tensha, 0, true, false, "\"a5"},
    {grid_senjitsu, '"', "ad", grid, day_text, month_fill::tensha, 0, true, false, "\"ad24"},
    {senjitsu, '"', "f", day, day_text, month_fill::fujoju, 0, true, false, "\"f5"},
    {grid_senjitsu, '"', "fd", grid, day_text, month_fill::fujoju, 0, true, false, "\"fd24"},
    {senjitsu, '"', "x", day, day_text, month_fill::tora, 0, true, false, "\"x5"},
    {grid_senjitsu, '"', "xd", grid, day_text, month_fill::tora, 0, true, false, "\"xd24"},
    {senjitsu, '"', "v", day, day_text, month_fill::mi, 0, true, false, "\"v5"},
    {grid_senjitsu, '"', "vd", grid, day_text, month_fill::mi, 0, true, false, "\"vd24"},
    {senjitsu, '"', "l", day, day_text, month_fill::tsuchinoto_mi, 0, true, false, "\"l5"},
    {grid_senjitsu, '"', "ld", grid, day_text, month_fill::tsuchinoto_mi, 0, true, false, "\"ld24"},
    {senjitsu, '"', "q", day, day_text, month_fill::kinoe_ne, 0, true, false, "\"q5"},
    {grid_senjitsu, '"', "qd", grid, day_text, month_fill::kinoe_ne, 0, true, false, "\"qd24"},
    {senjitsu, '"', "z", day, day_text, month_fill::sanrinbo, 0, true, false, "\"z5"},
    {grid_senjitsu, '"', "zd", grid, day_text, month_fill::sanrinbo, 0, true, false, "\"zd24"},
    {senjitsu, '"', "u", day, day_text, month_fill::doyo_ushi, 0, true, false, "\"u5"},
    {grid_senjitsu, '"', "ud", grid, day_text, month_fill::doyo_ushi, 0, true, false, "\"ud24"},
    {choku, '"', "j", day, day_text, month_fill::choku, 0, true, false, "\"j5"},
    {grid_choku, '"', "jd", grid, day_text, month_fill::choku, 0, true, false, "\"jd24"},
};
}  // namespace placeholder_rows
using placeholder_rows::placeholders;
inline constexpr std::size_t placeholder_count = sizeof placeholders / sizeof placeholders[0];

// A row found, as placeholder_row gives it: the row, one more than its index (0 for none).
struct placeholder_found {
  std::uint16_t entry;
  constexpr std::size_t row() const { return entry & 0xFF; }
};

namespace placeholder_index {
// Rows are found by their letters in three looks without a search: the mark and the byte after it
// have a class (0: no row starts so), each byte that is the second letter of a row has one (0:
// none), and the two classes give the row of those two letters where there is one, else the row
// of the first letter alone (the second's class 0). A row that is a placeholder only as the whole
// text carries whole_text_check; where its text is of another shape, the row of the first letter
// alone is taken.
inline constexpr std::size_t first_classes = 32, second_classes = 8;
inline constexpr unsigned whole_text_check = 0x8000;
struct index {
  // For the backslash (0) and the double quote (1): the class of each first letter, times
  // second_classes.
  std::array<std::array<std::uint8_t, 256>, 2> first{};
  std::array<std::uint8_t, 256> second{};
  std::array<std::uint16_t, first_classes * second_classes> rows{};
  bool told_apart = true;  // no two rows of the same letters, every class within its bounds
};
inline constexpr index rows = [] {
  index x;
  std::size_t firsts = 0, seconds = 0;
  // The classes, and the rows of one letter.
  for (std::size_t i = 0; i < placeholder_count; ++i) {
    const placeholder& r = placeholders[i];
    std::uint8_t& c = x.first[r.mark == '"'][static_cast<unsigned char>(r.letters[0])];
    if (c == 0) c = static_cast<std::uint8_t>(++firsts * second_classes);
    if (r.size() == 2) {
      std::uint8_t& d = x.second[static_cast<unsigned char>(r.letters[1])];
      if (d == 0) d = static_cast<std::uint8_t>(++seconds);
    }
    if (firsts >= first_classes || seconds >= second_classes || i >= 0xFF) x.told_apart = false;
    if (!x.told_apart) return x;
  }
  auto found = [](std::size_t i) {
    return static_cast<std::uint16_t>((i + 1) |
                                      (placeholders[i].whole_text ? whole_text_check : 0));
  };
  for (std::size_t i = 0; i < placeholder_count; ++i) {
    const placeholder& r = placeholders[i];
    if (r.size() != 1) continue;
    std::size_t c = x.first[r.mark == '"'][static_cast<unsigned char>(r.letters[0])];
    for (std::size_t d = 0; d < second_classes; ++d) x.rows[c + d] = found(i);
  }
  // The rows of two letters, over those of their first letter alone.
  for (std::size_t i = 0; i < placeholder_count; ++i) {
    const placeholder& r = placeholders[i];
    if (r.size() != 2) continue;
    std::size_t c = x.first[r.mark == '"'][static_cast<unsigned char>(r.letters[0])];
    std::uint16_t& at = x.rows[c + x.second[static_cast<unsigned char>(r.letters[1])]];
    if (at != 0 && at != x.rows[c]) x.told_apart = false;
    at = found(i);
  }
  return x;
}();

// Each example a text of its own row, and every row found.
constexpr bool rows_told_apart() {
  if (!rows.told_apart) return false;
  for (std::size_t i = 0; i < placeholder_count; ++i) {
    const placeholder& r = placeholders[i];
    if (r.mark != '\\' && r.mark != '"') return false;
    if (r.example[0] != r.mark || r.example[1] != r.letters[0]) return false;
    if (r.size() == 2 && r.example[2] != r.letters[1]) return false;
    std::size_t c = rows.first[r.mark == '"'][static_cast<unsigned char>(r.letters[0])];
    std::size_t d = r.size() == 2 ? rows.second[static_cast<unsigned char>(r.letters[1])] : 0;
    if ((rows.rows[c + d] & 0xFF) != i + 1) return false;
  }
  return true;
}
static_assert(rows_told_apart());
}  // namespace placeholder_index

// Where the record's text ends: before its line end, when it has one.
[[gnu::always_inline]] inline std::size_t text_end(std::string_view rec) {
  return rec.size() - (!rec.empty() && rec.back() == '\n');
}

// Whether the text after the mark at p is exactly row r's shape: its letters, then for a grid two
// digits and for a day one or two, then at most the pen byte it may have.
inline bool whole_text_fits(const placeholder& r, std::string_view rec, std::size_t p) {
  std::size_t at = r.digits_at(p), end = text_end(rec);
  if (r.form == placeholder_form::day) {
    std::size_t digits = 0;
    while (digits < 2 && at + digits < end &&
           static_cast<unsigned char>(rec[at + digits]) - unsigned{'0'} < 10) {
      ++digits;
    }
    if (digits == 0) return false;
    at += digits;
  }
  if (r.form == placeholder_form::grid) {
    if (end < at + 2) return false;
    unsigned row = static_cast<unsigned char>(rec[at]) - unsigned{'0'};
    unsigned column = static_cast<unsigned char>(rec[at + 1]) - unsigned{'0'};
    if (row >= 10 || column >= 10) return false;
    at += 2;
  }
  return end == at || (r.pen_suffix && end == at + 1);
}

// The row found for a row that is a placeholder only as the whole text: where the row of the two
// letters is one and does not fit, the row of the first letter alone; 0 where that does not fit.
inline unsigned whole_text_row(std::string_view rec, std::size_t p, unsigned alone,
                               unsigned found) {
  constexpr unsigned check = placeholder_index::whole_text_check;
  auto fits = [&](unsigned r) {
    return !(r & check) || whole_text_fits(placeholders[(r & 0xFF) - 1], rec, p);
  };
  if (found != alone && !fits(found)) found = alone;
  return fits(found) ? found & ~check : 0;
}

// The placeholder after the mark at p (the record's first backslash, or, quote set, its first
// double quote): the row of two letters that fits what follows, else the row of one; row 0 when
// none fits.
[[gnu::always_inline]] inline placeholder_found placeholder_row(std::string_view rec, std::size_t p,
                                                                bool quote) {
  const placeholder_index::index& x = placeholder_index::rows;
  unsigned first = 0, second = 0;
  if (p + 2 < rec.size()) {  // the usual text, with both letters before its end
    first = static_cast<unsigned char>(rec[p + 1]);
    second = static_cast<unsigned char>(rec[p + 2]);
  } else if (p + 1 < rec.size()) {
    first = static_cast<unsigned char>(rec[p + 1]);
  }
  unsigned c = x.first[quote][first];
  unsigned found = x.rows[c + x.second[second]];
  if (found & placeholder_index::whole_text_check) found = whole_text_row(rec, p, x.rows[c], found);
  return {static_cast<std::uint16_t>(found)};
}

// The placeholder of the mark at p, a backslash or a double quote; nullptr for none.
inline const placeholder* placeholder_at(std::string_view rec, std::size_t p) {
  std::size_t row = p < rec.size() ? placeholder_row(rec, p, rec[p] == '"').row() : 0;
  return row != 0 ? &placeholders[row - 1] : nullptr;
}

}  // namespace kvcal

#endif  // KVCAL_EXCHANGE_PLACEHOLDERS_H_
