#include "check/drawing_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "almanac/month_almanac.h"
#include "check/check_messages.h"
#include "check/day_in_grid.h"
#include "check/month_spec_form.h"
#include "check/month_view.h"
#include "check/near_forms.h"
#include "check/numbered_lines.h"
#include "check/placeholder_slips.h"
#include "check/sjis_text.h"
#include "check/slip.h"
#include "check/words.h"
#include "exchange/exchange_files.h"
#include "exchange/month_spec.h"
#include "exchange/placeholders.h"
#include "exchange/record_kinds.h"
#include "exchange/template_transformer.h"
#include "platform/ascii.h"
#include "platform/shift_jis.h"
#include "text/record_reader.h"
#include "text/record_writer.h"
#include "text/text.h"

namespace kvcal {
namespace {

// "Sun 2 Mon 1 Tue 1 Wed 1 Thu 1 Fri 1 Sat 1 holidays 3".
std::string pens_shown(const std::array<char, 8>& pens) {
  std::string out;
  for (int w = 0; w < 7; ++w) {
    std::string pen = say(check_msg::pens_item, {weekday_short(w), pen_shown(pens[w])});
    out = w == 0 ? pen : say(check_msg::pens_comma, {out, pen});
  }
  return say(check_msg::pens_comma, {out, say(check_msg::pens_holidays, {pen_shown(pens[7])})});
}

// The file kvcal's writer writes a record's output into: kept in a string, with its line ends
// read back as LF (the records kvcal reads hold no CR, so every CR written is a line end's).
class record_output : public byte_sink {
 public:
  explicit record_output(std::string& out) : out_(out) {}
  bool write(const char* buf, std::size_t n, std::string*) override {
    for (std::size_t i = 0; i < n; ++i) {
      if (buf[i] != '\r') out_ += buf[i];
    }
    return true;
  }
  bool commit(std::string*) override { return true; }

 private:
  std::string& out_;
};

// The text-type record of type cn as written, its line ends read back as LF.
std::string type_record_written(char cn) {
  const text_type_record& written = text_type_records[static_cast<unsigned char>(cn)];
  std::string r;
  for (std::size_t i = 0; i < written.size; ++i) {
    if (written.bytes[i] != '\r') r += written.bytes[i];
  }
  return r;
}

// What a month specification on its own asks for; *no_calendar when it gives the year 0.
std::string spec_meaning(std::string_view spec, local_date today, bool* no_calendar) {
  cal_state alone;
  set_ym(alone, spec, today);
  *no_calendar = alone.ob_year == 0;
  if (alone.ob_year == 0) return say(check_msg::spec_year_0);
  month_spec_reading::form_t form = read_spec(spec).form;
  bool from_today = form == month_spec_reading::this_month || form == month_spec_reading::relative;
  std::string relative =
      from_today ? say(check_msg::spec_from_today, {month_title(today.year, today.month)}) : "";
  return say(check_msg::spec_asks_for,
             {month_title(alone.ob_year, alone.ob_month), relative, pens_shown(alone.pen_w_day)});
}

std::string neighbour_said(which_neighbour k) {
  return say(k == previous_month ? check_msg::month_before : check_msg::month_after);
}

std::string neighbour_title(const cal_state& st, which_neighbour k) {
  return month_title(st.nb_month[k].year, st.nb_month[k].month);
}

// Whose day or month a filled placeholder shows, as the transformer says, when it is not the
// target month's: the small calendars' and the filled grid's empty cells; empty otherwise.
std::string whose_day(const cal_state& st, const record_outcome& o) {
  if (o.from == 0) return "";
  auto k = static_cast<which_neighbour>(o.from - 1);
  if (o.placeholder == record_outcome::filled_day) {
    return say(check_msg::whose_day, {ordinal(o.day), neighbour_title(st, k), neighbour_said(k)});
  }
  return say(check_msg::whose_month, {neighbour_title(st, k), neighbour_said(k)});
}

// Why a placeholder's record vanishes, as the transformer says: a grid cell that is empty, or a
// day beyond the month.
std::string why_vanished(const cal_state& st, const record_outcome& o) {
  if (o.result == record_outcome::empty_cell) {
    if (o.past_grid()) {
      return say(check_msg::cell_past_grid, {std::to_string(o.cell), std::to_string(grid_cells)});
    }
    auto k = static_cast<which_neighbour>(o.from - 1);
    return say(
        check_msg::cell_empty,
        {std::to_string(o.row()), std::to_string(o.column()),
         o.from != 0 ? say(check_msg::month_beside, {neighbour_title(st, k), neighbour_said(k)})
                     : month_title(st.ob_year, st.ob_month)});
  }
  return say(check_msg::day_past_month,
             {month_title(st.ob_year, st.ob_month), ordinal(o.day), std::to_string(st.end_day)});
}

// Why a placeholder of the almanac gives no text: a day without a solar term, seasonal day or
// phase, or a month outside the almanac's years; nothing for the other placeholders.
std::string why_no_almanac_text(const cal_state& st, const record_outcome& o) {
  using r = record_outcome;
  bool term = o.placeholder == r::term || o.placeholder == r::grid_term;
  bool moon = o.placeholder == r::moon_phase || o.placeholder == r::grid_moon_phase;
  bool almanac = term || moon || o.placeholder == r::rokuyo || o.placeholder == r::grid_rokuyo ||
                 o.placeholder == r::lunar_date || o.placeholder == r::grid_lunar_date;
  if (!almanac) return "";
  if (!(st.sky_set ? st.sky : almanac::almanac_of_month(st.ob_year, st.ob_month)).known) {
    return say(check_msg::almanac_years,
               {std::to_string(almanac::first_year), std::to_string(almanac::last_year)});
  }
  if (term) return say(check_msg::no_term_that_day);
  if (moon) return say(check_msg::no_phase_that_day);
  return "";
}

// A grid cell written otherwise than as two digits, row 0 to 5 and column 0 to 6: what kvcal
// takes it for, from the cell the transformer says it read. The digits follow the placeholder's
// two letters ("!d, "hd, "pd, "!f ...).
std::optional<slip> grid_cell_slip(std::string_view rec, const record_outcome& o) {
  if (o.cell < 0) return std::nullopt;
  std::size_t at = o.at + 3;
  std::string_view cell = rec.substr(std::min(at, rec.size()), 2);
  constexpr int rows = grid_cells / grid_columns;
  bool digits = cell.size() == 2 && is_digit(cell[0]) && is_digit(cell[1]);
  bool row_past = digits && cell[0] - '0' >= rows;
  if (digits && !row_past && cell[1] - '0' < grid_columns) return std::nullopt;
  std::string typed = shown(rec.substr(o.at, at - o.at)) + shown(cell);
  std::string read = o.past_grid() ? say(check_msg::cell_read_past, {std::to_string(grid_cells)})
                                   : say(check_msg::cell_read,
                                         {std::to_string(o.row()), std::to_string(o.column())});
  std::string last_row = std::to_string(rows - 1), last_column = std::to_string(grid_columns - 1);
  std::string why = !digits    ? say(check_msg::cell_two_digits)
                    : row_past ? say(check_msg::cell_rows, {last_row})
                               : say(check_msg::cell_columns, {last_column});
  return slip{true, say(check_msg::cell_slip, {typed, why, read}),
              say(check_msg::cell_slip_fix, {last_row, last_column})};
}

}  // namespace

class drawing_explanation::explainer {
 public:
  explainer(const cal_state& st, local_date today, const drawing_month& month,
            const std::function<void(const finding&)>& emit, drawn_days* drawn)
      : drawn_(drawn),
        st_(st),
        fill_(st),
        today_(today),
        month_(month),
        emit_(emit),
        writer_(std::make_unique<record_output>(out_), "") {
    ts_.outcome = &outcome_;
  }

  void record(std::string_view rec, long n, bool piece) {
    file_ = month_.name;
    in_piece_ = piece;
    if (piece) {
      add(level::warning, n, rec, say(check_msg::record_piece, {std::to_string(record_max)}));
    }
    if (std::size_t dollar = month_spec_at(rec); dollar != std::string_view::npos) {
      spec(rec, rec.substr(dollar), n);
    }
    if (!utf8_told_ && looks_like_utf8(rec)) {
      add(level::warning, n, rec, say(check_msg::drawing_utf8));
      utf8_told_ = true;
    }
    char cn = ts_.cn;
    out_.clear();
    transform_record(fill_, ts_, rec, writer_);
    writer_.flush();
    if (drawn_) drawn_->saw(outcome_);
    if (!is_text_record(rec)) {
      if (!hidden(rec, n)) type_spaced(rec, n);
      return;
    }
    if (outcome_.placeholder == record_outcome::none ||
        outcome_.result == record_outcome::not_a_day) {
      if (!hidden(rec, n)) {
        std::optional<slip> found = placeholder_slip(rec);
        if (!near_record(rec, n, cn, found ? found->what : "") && found) {
          add(level::warning, n, rec, found->whole());
        }
      }
      return;
    }
    placeholder(rec, n, cn);
  }

 private:
  // A record whose kind or placeholder is hidden, by an indent, another case or a space after its
  // double quote: the record unhidden is given to the transformer, and when that fills a
  // placeholder or sets the text type, the record is told what to write. True when it was.
  bool hidden(std::string_view rec, long n) {
    std::string unhidden(rec);
    using m = check_msg::id;
    const m* by = nullptr;
    const m* fix = nullptr;
    static constexpr m indent[] = {m::hidden_by_indent, m::hidden_fix_indent};
    static constexpr m capitals[] = {m::hidden_by_capitals, m::hidden_fix_capitals};
    static constexpr m space[] = {m::hidden_by_space, m::hidden_fix_space};
    std::size_t blanks = unhidden.find_first_not_of(" \t");
    if (blanks != 0 && blanks != std::string::npos) {
      unhidden.erase(0, blanks);
      by = &indent[0], fix = &indent[1];
    }
    if (unhidden.size() >= 2) {
      // A kind the transformer knows once its letters are small.
      std::string small = unhidden;
      small[0] = lower(small[0]), small[1] = lower(small[1]);
      if (small != unhidden && (is_text_record(small) || sets_text_type(small))) {
        unhidden = small;
        if (!by) by = &capitals[0], fix = &capitals[1];
      }
    }
    if (is_text_record(unhidden)) {
      std::size_t quote = unhidden.find('"');
      std::size_t text = quote == std::string::npos ? std::string::npos
                                                    : unhidden.find_first_not_of(" \t", quote + 1);
      if (text != std::string::npos && text > quote + 1) {
        unhidden.erase(quote + 1, text - quote - 1);
        if (!by) by = &space[0], fix = &space[1];
      }
    }
    if (!by) return false;
    transform_state scratch;
    record_outcome o;
    scratch.outcome = &o;
    std::string ignored;
    record_writer sink(std::make_unique<record_output>(ignored), "");
    transform_record(fill_, scratch, unhidden, sink);
    bool type = sets_text_type(unhidden);
    // A dollar sign anywhere in a text record is a month specification already.
    if (!type &&
        (o.placeholder == record_outcome::none || o.placeholder == record_outcome::month)) {
      return false;
    }
    add(level::warning, n, rec,
        say(type ? m::hidden_type : m::hidden_placeholder, {say(*by), say(*fix)}));
    return true;
  }

  // A text-type record with a space or tab after "cn" and its pen after that ("cn 3"): the
  // transformer takes the blank for the pen, which every restoring record then writes.
  void type_spaced(std::string_view rec, long n) {
    std::string_view line = rec;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // The blanks: spaces, tabs and the input method's full-width space.
    std::size_t pen = 2;
    while (pen < line.size() &&
           (line[pen] == ' ' || line[pen] == '\t' || line.substr(pen, 2) == "\x81\x40")) {
      pen += line[pen] == '\x81' ? 2 : 1;
    }
    if (!sets_text_type(line) || pen >= line.size()) return;
    if (pen == 2) {
      // A full-width digit or letter as the pen ("cn１"): the transformer takes its first byte.
      char a = line.size() >= 4 && is_sjis_lead(line[2])
                   ? ascii_of_full_width(static_cast<unsigned char>(line[2]),
                                         static_cast<unsigned char>(line[3]))
                   : '\0';
      if (a == '\0' || a == ' ') return;
      std::string fixed = std::string(line.substr(0, 2)) + a + std::string(line.substr(4));
      add(level::warning, n, rec,
          say(check_msg::type_full_width, {shown(line.substr(2, 2)), shown(fixed)}));
      return;
    }
    std::string fixed = std::string(line.substr(0, 2)) + std::string(line.substr(pen));
    add(level::warning, n, rec,
        say(check_msg::type_spaced, {shown(line.substr(pen, 1)), shown(fixed)}));
  }

  void add(level l, long n, std::string_view rec, std::string message) {
    emit_({l, file_, n, std::string(rec), std::move(message)});
  }

  void spec(std::string_view rec, std::string_view spec, long n) {
    bool counts = n == month_.last_spec_line;
    std::size_t quote = rec.find('"');
    if (quote != std::string_view::npos && spec.data() > rec.data() + quote + 1) {
      // One written out in its layout is a specification still ("x$2027/09 21111113").
      cal_state alone;
      set_ym(alone, spec, today_);
      if (alone.ob_year == 0 || !spec_form_slips(spec, read_spec(spec)).empty()) {
        return dollar_in_text(rec, spec, n, counts);
      }
    }
    // More than one: the last decides, and an earlier one left over (a "$t/..." after a dated
    // one, or the other way round) silently draws another month than meant.
    std::string which =
        counts ? (month_.specs > 1 ? say(check_msg::spec_last) : "")
               : say(check_msg::spec_overridden, {std::to_string(month_.last_spec_line),
                                                  month_title(st_.ob_year, st_.ob_month)});
    bool no_calendar = false;
    std::string meaning = spec_meaning(spec, today_, &no_calendar);
    add((counts && no_calendar) || !counts ? level::warning : level::note, n, rec,
        say(check_msg::spec_found, {meaning, which}));
    month_spec_reading r = read_spec(spec);
    std::vector<std::string> slips = spec_form_slips(spec, r);
    std::string near = slips.empty() ? "" : near_spec(rec, spec);
    for (const std::string& slip : slips) {
      std::string told = say(check_msg::spec_form, {std::string(spec_layout_wanted(r)), slip});
      // The nearest form is told once, with the first slip, which it mends with the rest.
      if (!near.empty()) told = say(check_msg::near_spec, {told, near}), near.clear();
      add(level::warning, n, rec, told);
    }
  }

  // The nearest form of a month specification written otherwise than its layout, asked of the
  // specification's reader: the edit, what the form asks for and the record to write ("\" \"
  // taken out at position 19 ...: write ..."); empty when no form within one edit reads as its
  // layout. The edits fall in the month specification; every space of its pens taken out, when
  // one edit is not enough ("2 1 1 1 1 1 1 3").
  std::string near_spec(std::string_view rec, std::string_view spec) const {
    std::string_view line = rec;
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (line.size() > 512) return "";
    std::size_t dollar = static_cast<std::size_t>(spec.data() - rec.data());
    cal_state written;
    set_ym(written, spec, today_);
    month_spec_reading as_written = read_spec(spec);
    form_judge judge = [&](std::string_view form) -> form_judgement {
      std::string_view f = form.substr(std::min(dollar, form.size()));
      month_spec_reading r = read_spec(f);
      if (!spec_form_slips(f, r).empty()) return {};
      cal_state alone;
      set_ym(alone, f, today_);
      if (alone.ob_year == 0) return {};
      // The month as written, and pens as people give them: the weekdays alike.
      int worth = 4 + (alone.ob_year == written.ob_year) + (alone.ob_month == written.ob_month);
      if (r.pens_at != month_spec_reading::none && r.pens_at + 6 <= f.size() &&
          f.substr(r.pens_at + 1, 5).find_first_not_of(f[r.pens_at + 1]) == std::string::npos) {
        ++worth;
      }
      bool no_calendar = false;
      return {worth, spec_meaning(f, today_, &no_calendar)};
    };
    near_search s;
    s.from = dollar + 1;
    s.to = line.size();
    s.bytes = "0123456789/ ";
    s.most = 600;
    std::optional<near_form> near = nearest_form(line, s, 0, judge);
    if (!near && as_written.pens_at != month_spec_reading::none) {
      near_search pens;
      pens.from = pens.to = std::min(dollar + as_written.pens_at, line.size());
      pens.to = line.size();
      pens.collapse = " ";
      near = nearest_form(line, pens, 0, judge);
    }
    if (!near) return "";
    return say(check_msg::near_spec_form,
               {edit_told(*near, line), near->judged.draws, shown(near->form)});
  }

  // A dollar sign inside a text, after other characters ("会費 $5"): read as a month
  // specification all the same, which draws the month its digits give when it is the last. Both
  // readings are told; the fix writes the full-width ＄, which is no month specification.
  void dollar_in_text(std::string_view rec, std::string_view spec, long n, bool counts) {
    cal_state alone;
    set_ym(alone, spec, today_);
    std::string as_spec = alone.ob_year == 0 ? say(check_msg::dollar_year_zero)
                                             : month_title(alone.ob_year, alone.ob_month);
    std::string fixed(rec.substr(0, rec.size() - spec.size()));
    fixed += "\x81\x90";  // ＄
    fixed += spec.substr(1);
    std::string decides = !counts              ? say(check_msg::dollar_overridden,
                                                     {as_spec, std::to_string(month_.last_spec_line)})
                          : alone.ob_year == 0 ? say(check_msg::dollar_last_no_calendar)
                                               : say(check_msg::dollar_last_page, {as_spec});
    add(counts ? level::warning : level::hint, n, rec,
        say(check_msg::dollar_in_text, {decides, shown(fixed)}));
  }

  // A text record that the transformer leaves as it is, with no slip of a placeholder's own
  // form: the forms within one edit of its text (or of the record, for a double quote left out)
  // asked of the transformer, and the nearest one that fills a placeholder told with what it
  // would draw. Only what looks like a placeholder is searched, at the text's end after any label:
  // up to six of its letters and digits, with a digit (or a letter that looks like one) and a
  // placeholder's letter or "!" among them. A text of digits alone ("12"), of letters alone
  // ("m"), or with other letters ("2F", "TEL"), is a text of the drawing's own.
  // slip is what the placeholder slip the text shows does (without its fix), which the nearest
  // form's warning tells before its own fix. True when a form was told. at, when given, is where
  // a placeholder the transformer read begins (its cell slipped): the search then edits what
  // follows it.
  bool near_record(std::string_view rec, long n, char cn, const std::string& slip,
                   std::size_t at = std::string_view::npos) {
    static constexpr std::string_view marks = "!dfhmtrskopnwy";
    static constexpr std::string_view digit_alike = "OSlIZB";  // letters typed for digits
    std::string_view line = rec;
    while (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (line.size() > 512) return false;  // no record a person types
    std::size_t quote = line.find('"');
    near_search s;
    if (at < line.size()) {
      s.from = at + 1;
      s.to = line.size();
      s.collapse = " ";
    } else if (quote == std::string_view::npos) {
      s.from = s.to = s.label_from = line.size();
      s.quotes = true;
      s.wide_from = 0, s.wide_to = line.size();  // a full-width quote typed for it
    } else if (std::size_t head = placeholder_then_text(line, quote); head != 0) {
      // A placeholder's letters and digits, then text of the drawing's own ("gy年"): the forms
      // without that text, and within one edit of the letters.
      s.from = quote + 1;
      s.to = head;
      s.own[0] = {head, line.size() - head, ""};
      s.wide_from = quote + 1, s.wide_to = line.size();  // or full-width forms of its own
    } else {
      std::size_t from = line.size();
      auto mark = [&](char c) {
        return is_digit(c) || marks.find(c) != std::string_view::npos ||
               digit_alike.find(c) != std::string_view::npos;
      };
      // The end as ASCII, back from the record's end: a full-width letter or digit as its own
      // ("!ｄ24"), and one space between a placeholder's letter and its digits ("m 24").
      std::string looks;
      bool spaced = false;
      while (from > quote + 1) {
        char c = line[from - 1];
        if (from >= quote + 3 && inside_double_byte(line, from - 1)) {
          char a = ascii_of_full_width(static_cast<unsigned char>(line[from - 2]),
                                       static_cast<unsigned char>(c));
          bool space = a == ' ' && !spaced && !looks.empty() && is_digit(looks[0]) &&
                       from >= quote + 4 && mark(line[from - 3]) && !is_digit(line[from - 3]);
          if (a == '\0' || (!mark(a) && !space)) break;
          looks.insert(0, 1, a), from -= 2, spaced = spaced || space;
        } else if (mark(c)) {
          looks.insert(0, 1, c), --from;
        } else if (c == ' ' && !spaced && !looks.empty() && is_digit(looks[0]) &&
                   from >= quote + 3 && !is_digit(line[from - 2]) && mark(line[from - 2])) {
          looks.insert(0, 1, c), --from, spaced = true;
        } else {
          break;
        }
      }
      if (looks.size() > 6 || looks.find_first_of(marks) == std::string_view::npos ||
          (looks.find_first_of("0123456789") == std::string_view::npos &&
           looks.find_first_of(digit_alike) == std::string_view::npos)) {
        return false;
      }
      // A sign typed for the one before a placeholder ("/w5" for "\w5").
      char before = line[from - 1];
      if (from > quote + 1 && before > ' ' && before < 0x7F && !is_letter(before) &&
          before != '"' && !inside_double_byte(line, from - 1)) {
        --from;
      }
      s.label_from = quote + 1;
      s.from = from;
      s.to = line.size();
      s.wide_from = quote + 1, s.wide_to = line.size();  // a full-width letter typed for one
    }
    s.bytes = "!\\0123456789dfhmtrskopnwy";
    form_judge judge = [&](std::string_view form) { return judge_record(form, cn); };
    // A drawing repeats its pages: the records searched last are answered again as they were.
    std::string* told = nullptr;
    for (searched& k : searched_) {
      if (k.record == line && k.cn == cn) told = &k.told;
    }
    if (!told) {
      std::optional<near_form> near = nearest_form(line, s, 0, judge);
      searched& k = searched_[next_searched_++ % searched_.size()];
      k = {std::string(line), cn, ""};
      if (near) {
        k.told = say(check_msg::near_record,
                     {slip.empty() ? say(check_msg::near_record_as_is) : slip,
                      edit_told(*near, line), near->judged.draws, shown(near->form)});
      }
      told = &k.told;
    }
    if (told->empty()) return false;
    add(level::warning, n, rec, *told);
    return true;
  }

  // Where the text of a record with its double quote at quote ends a placeholder's shape, a
  // letter of one and up to three letters and digits after it, that double-byte text follows
  // ("gy年", "h23祝"); 0 when it is not so.
  static std::size_t placeholder_then_text(std::string_view line, std::size_t quote) {
    static constexpr std::string_view keys = "!dfhmtrskopnwygebcaixvlqzuj";
    std::size_t at = quote + 1;
    if (at >= line.size() || keys.find(line[at]) == std::string_view::npos) return 0;
    std::size_t end = at + 1;
    while (end < line.size() && end < at + 4 && (is_letter(line[end]) || is_digit(line[end]))) {
      ++end;
    }
    return end < line.size() && is_sjis_lead(line[end]) ? end : 0;
  }

  // Where the text after a filled placeholder begins, a placeholder's letters and up to two
  // digits, when that text holds more than blanks and the record as written (out) does not
  // show it ("\\w5曜日", "!d24!d25"): the placeholder ended the text. 0 when nothing is lost.
  static std::size_t tail_dropped(std::string_view rec, const record_outcome& o,
                                  std::string_view out) {
    if (o.placeholder == record_outcome::month) return 0;
    // A text of exactly its placeholder's shape, the pen byte it may end in included, drops
    // nothing ("!f208: the neighbouring months' days in pen 8).
    if (const auto* r = placeholder_at(rec, o.at); r && whole_text_fits(*r, rec, o.at)) {
      return 0;
    }
    // The placeholder's letters, then the digits of the cell or day the transformer read ("t 15"
    // is the 15th): when they are not found as read, nothing is told.
    std::size_t end = o.at + 1;
    while (end < rec.size() && (is_letter(rec[end]) || rec[end] == '!')) ++end;
    while (end < rec.size() && rec[end] == ' ') ++end;
    int read = 0, digits = 0;
    for (; digits < 2 && end < rec.size() && is_digit(rec[end]); ++digits) {
      read = read * 10 + (rec[end++] - '0');
    }
    if (digits > 0 &&
        read != (o.cell >= 0 ? o.cell / grid_columns * 10 + o.cell % grid_columns : o.day)) {
      return 0;
    }
    std::string_view tail = rec.substr(std::min(end, rec.size()));
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.remove_suffix(1);
    if (tail.find_first_not_of(' ') == std::string_view::npos) return 0;
    return out.find(tail) == std::string_view::npos ? end : 0;
  }

  // A record searched, with the text type before it and what was told (empty: nothing).
  struct searched {
    std::string record;
    char cn = '\0';
    std::string told;
  };
  std::array<searched, 64> searched_;
  std::size_t next_searched_ = 0;

  // What a form of a record would draw, as the transformer makes it for the month: worth 4 for a
  // placeholder filled with a day of this month, 2 for one of the months beside, 1 for one that
  // vanishes this month; nothing for a record left as it is or for a month specification (a
  // dollar sign anywhere in a text record is one).
  form_judgement judge_record(std::string_view form, char cn) const {
    if (!is_text_record(form) || month_spec_at(form) != std::string_view::npos) return {};
    transform_state scratch;
    scratch.cn = cn;
    record_outcome o;
    scratch.outcome = &o;
    std::string written;
    record_writer sink(std::make_unique<record_output>(written), "");
    transform_record(fill_, scratch, form, sink);
    sink.flush();
    if (o.placeholder == record_outcome::none || o.result == record_outcome::not_a_day ||
        o.placeholder == record_outcome::month) {
      return {};
    }
    if (grid_cell_slip(form, o)) return {};  // a cell slipped as well
    if (o.result == record_outcome::day_past_month || o.result == record_outcome::empty_cell) {
      return {1, shown(form.substr(o.at)) + " vanishes: " + why_vanished(st_, o)};
    }
    // A text of a day that holds none is less plausible than one the day has.
    int worth = (o.from == 0 ? 4 : 2) + (filled(form, o, written, cn).empty() ? 0 : 1);
    return {worth, becomes(form, o, written, cn)};
  }

  // A record with a placeholder, as the transformer's outcome says: what it became or why it
  // vanished; cn is the current text type before it.
  void placeholder(std::string_view rec, long n, char cn) {
    const record_outcome& o = outcome_;
    if (!in_piece_) in_grid_.see(rec, n, o);
    std::string typed = shown(rec.substr(o.at));
    if (std::optional<slip> cell = grid_cell_slip(rec, o)) {
      if (near_record(rec, n, cn, cell->what, o.at)) return;
      add(level::warning, n, rec, cell->whole());
    } else if (o.result == record_outcome::day_past_month ||
               o.result == record_outcome::empty_cell) {
      add(level::note, n, rec, say(check_msg::vanishes, {typed, why_vanished(st_, o)}));
      return;
    }
    if (o.result == record_outcome::day_past_month || o.result == record_outcome::empty_cell) {
      return;
    }
    add(level::note, n, rec, becomes(rec, o, out_, cn));
    if (std::size_t end = tail_dropped(rec, o, out_); end != 0) {
      std::string_view tail = rec.substr(end);
      while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.remove_suffix(1);
      add(level::hint, n, rec,
          say(check_msg::hint_tail_dropped, {shown(rec.substr(o.at, end - o.at)), quoted(tail)}));
    }
    if (o.placeholder == record_outcome::weekday) {
      if (o.day >= 1 && o.day <= 7) {
        weekdays_of_first_week_ |= 1u << (o.day - 1);
        if (o.day == 7) weekday_seven_ = {n, std::string(rec)};
      } else {
        weekdays_after_first_week_ = true;
      }
    }
  }

  // What a filled placeholder became, from what the transformer wrote for its record (out):
  // "\"!5 becomes "5" in pen 1".
  std::string becomes(std::string_view rec, const record_outcome& o, std::string_view out,
                      char cn) const {
    std::string typed = shown(rec.substr(o.at));
    std::string_view result = filled(rec, o, out, cn);
    std::string pen = o.typed ? say(check_msg::in_pen, {pen_shown(o.pen)}) : "";
    return result.empty()
               ? say(check_msg::becomes_empty,
                     {typed, why_no_almanac_text(st_, o), pen, whose_day(st_, o)})
               : say(check_msg::becomes, {typed, quoted(result), pen, whose_day(st_, o)});
  }

  // The text a filled placeholder became, from what the transformer wrote for its record (out).
  static std::string_view filled(std::string_view rec, const record_outcome& o,
                                 std::string_view out, char cn) {
    std::size_t p = o.at;
    // What was written: the text-type record the outcome names, then the record as rewritten,
    // which begins with "ch" like the template's.
    std::string_view body = out;
    std::size_t first = o.typed      ? type_record_written(o.pen).size()
                        : o.restored ? type_record_written(cn).size()
                                     : 0;
    body.remove_prefix(std::min(first, body.size()));
    // A backslash placeholder replaces the backslash; a double-quote one follows the quote.
    std::size_t from = std::min(rec[p] == '"' ? p + 1 : p, body.size());
    std::string_view result = body.substr(from);
    while (!result.empty() && result.back() == '\n') result.remove_suffix(1);
    return result;
  }

 public:
  // Once every record is read: a row of \\w1 to \\w7 and no weekday placeholder of a later day,
  // which is a grid's header written with placeholders.
  void finish() {
    file_ = month_.name;
    in_grid_.tell(st_, file_, emit_);
    if (weekdays_of_first_week_ != 0x7F || weekdays_after_first_week_) return;
    add(level::hint, weekday_seven_.first, weekday_seven_.second,
        say(check_msg::hint_weekday_header, {weekday_long(st_.w_day[1])}));
  }

 private:
  drawn_days* drawn_;
  const cal_state& st_;
  const month_fill fill_;
  local_date today_;
  const drawing_month& month_;
  const std::function<void(const finding&)>& emit_;
  transform_state ts_;
  record_outcome outcome_;
  std::string out_;  // what was written for the record last explained
  record_writer writer_;
  std::string file_;
  bool utf8_told_ = false;
  unsigned weekdays_of_first_week_ = 0;     // the days 1 to 7 whose weekday placeholder was seen
  bool weekdays_after_first_week_ = false;  // and one of a later day
  std::pair<long, std::string> weekday_seven_;  // the line of \\w7
  day_in_grid in_grid_;                         // the day placeholders in the grid's cells
  bool in_piece_ = false;  // the record is a piece of a longer line: it has no position of its own
};

bool drawing_search::next_record(record_reader& in, std::string_view& rec) {
  try {
    return in.next(rec);
  } catch (const file_error& err) {
    read_error_ = err.what();
    return false;
  }
}

void drawing_search::searched(std::string_view rec) {
  lines_.count(rec);
  if (month_spec_at(rec) == std::string_view::npos) return;
  ++month_.specs;
  month_.last_spec_line = lines_.line();
}

void drawing_search::found(month_search& found) {
  path_entry e = fs_.look_up(exchange_in);
  month_.present = e.kind != path_entry::none || found.drawing;
  month_.name = e.name.empty() ? exchange_in : e.name;
  if (!found.drawing) {
    month_.unreadable = month_.present ? found.why : "";
  } else if (!read_error_.empty()) {
    month_.unreadable = read_error_;
    found.drawing = false;
  }
  month_.year = month_.unreadable.empty() ? found.year : 0;
}

drawing_explanation::drawing_explanation(const cal_state& st, local_date today,
                                         const drawing_month& month,
                                         std::function<void(const finding&)> emit,
                                         drawn_days* drawn)
    : emit_(std::move(emit)),
      explainer_(std::make_unique<explainer>(st, today, month, emit_, drawn)) {}

drawing_explanation::~drawing_explanation() = default;

void drawing_explanation::record(std::string_view rec) {
  lines_.count(rec);
  explainer_->record(rec, lines_.line(), lines_.is_piece());
}

void drawing_explanation::finish() {
  explainer_->finish();
}

}  // namespace kvcal
