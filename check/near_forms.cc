#include "check/near_forms.h"

#include <algorithm>
#include <vector>

#include "check/check_messages.h"
#include "check/sjis_text.h"
#include "platform/ascii.h"
#include "platform/shift_jis.h"

namespace kvcal {
namespace {

// The search's one walk over the forms: each is judged as it is made and only the best kept.
class searcher {
 public:
  searcher(std::string_view text, const near_search& s, int written, const form_judge& judge)
      : text_(text), s_(s), best_worth_(written), judge_(judge) {}

  // Tries text with bytes [at, at + cut) replaced by put.
  void form(edit_kind k, std::size_t at, std::size_t cut, std::string_view put) {
    form_made(k, at, cut, put, text_.substr(0, at), text_.substr(std::min(text_.size(), at + cut)));
  }

  // Tries the form made of before, put and after, told as an edit at position at.
  void form_made(edit_kind k, std::size_t at, std::size_t cut, std::string_view put,
                 std::string_view before, std::string_view after) {
    if (tried_ >= static_cast<long>(s_.most)) return;
    ++tried_;
    scratch_.assign(before);
    scratch_.append(put);
    scratch_.append(after);
    form_judgement j = judge_(scratch_);
    if (j.worth <= best_worth_) return;
    best_worth_ = j.worth;
    best_ = near_form{scratch_, k, at, std::move(j), cut};
  }

  // The text with every full-width character that begins in the wide window written in ASCII;
  // *first the position of the first; empty when none is.
  std::string made_ascii(std::size_t* first) const {
    std::size_t from = s_.wide_to ? s_.wide_from : s_.from;
    std::size_t to = std::min(s_.wide_to ? s_.wide_to : s_.to, text_.size());
    std::string made;
    bool any = false;
    for (std::size_t i = 0; i < text_.size();) {
      char a = '\0';
      bool lead = is_sjis_lead(text_[i]) && i + 1 < text_.size();
      if (lead && i >= from && i < to) {
        a = ascii_of_full_width(static_cast<unsigned char>(text_[i]),
                                static_cast<unsigned char>(text_[i + 1]));
      }
      if (a != '\0') {
        if (!any) *first = i;
        any = true;
        made += a;
      } else {
        made.append(text_.substr(i, lead ? 2 : 1));
      }
      i += lead ? 2 : 1;
    }
    return any ? made : "";
  }

  // The text with every one of byte b in the window taken out; empty when it holds none.
  std::string taken_out(char b) const {
    std::string made(text_.substr(0, s_.from));
    bool changed = false;
    std::size_t to = std::min(s_.to, text_.size());
    for (std::size_t i = s_.from; i < to; ++i) {
      char c = text_[i];
      if (editable(i) && c == b) {
        changed = true;
      } else {
        made += c;
      }
    }
    made.append(text_.substr(to));
    return changed ? made : "";
  }

  // Whether the byte at position i may be changed: an ASCII byte the caller does not keep (a
  // form never splits a double-byte character).
  bool editable(std::size_t i) const {
    // A kept separator typed twice ("<SAT>>") may be edited in its second place.
    bool kept = s_.keep.find(text_[i < text_.size() ? i : 0]) != std::string_view::npos &&
                !(i > 0 && i < text_.size() && text_[i - 1] == text_[i]);
    return i < text_.size() && static_cast<unsigned char>(text_[i]) < 0x80 &&
           !inside_double_byte(text_, i) && !kept;
  }

  void run() {
    std::size_t to = std::min(s_.to, text_.size());
    // The edits that mend a whole kind of slip at once: the input method's full-width forms, a
    // byte spread through the window; then the caller's own.
    std::size_t first = 0;
    if (std::string made = made_ascii(&first); !made.empty()) {
      form_made(edit_kind::made_ascii, first, 0, made, "", "");
    }
    for (char b : s_.collapse) {
      std::string made = taken_out(b);
      std::size_t at = text_.find(b, s_.from);
      if (!made.empty()) form_made(edit_kind::all_taken_out, at, 1, made, "", "");
    }
    for (const near_replacement& r : s_.own) {
      if (r.cut > 0 && r.at + r.cut <= text_.size()) {
        form(edit_kind::written_short, r.at, r.cut, r.put);
      }
    }
    for (std::size_t i = s_.from; i < to; ++i) {  // a letter typed for the digit it looks like
      if (!editable(i)) continue;
      char alike = digit_alike(text_[i]);
      if (alike != '\0' && s_.bytes.find(alike) != std::string_view::npos) {
        form(edit_kind::replaced, i, 1, std::string(1, alike));
      }
    }
    for (std::size_t i = s_.from; i < to; ++i) {  // a letter's case, a digit by one
      if (!editable(i)) continue;
      char c = text_[i];
      if (is_letter(c)) form(edit_kind::case_changed, i, 1, std::string(1, flip_case(c)));
      if (is_digit(c) && c > '0') form(edit_kind::digit_moved, i, 1, std::string(1, c - 1));
      if (is_digit(c) && c < '9') form(edit_kind::digit_moved, i, 1, std::string(1, c + 1));
    }
    if (s_.label_from < s_.from) {
      form(edit_kind::label_split, s_.label_from, s_.from - s_.label_from, "");
    }
    for (std::size_t i = s_.from; i < to; ++i) {
      if (editable(i)) form(edit_kind::deleted, i, 1, "");
    }
    for (std::size_t i = s_.from; i + 1 < to; ++i) {
      if (editable(i) && editable(i + 1) && text_[i] != text_[i + 1]) {
        form(edit_kind::swapped, i, 2, std::string{text_[i + 1], text_[i]});
      }
    }
    for (std::size_t i = s_.from; i < to; ++i) {
      if (!editable(i)) continue;
      for (char b : bytes_at(i)) {
        if (b != text_[i]) form(edit_kind::replaced, i, 1, std::string(1, b));
      }
    }
    for (std::size_t i = s_.from; i <= to; ++i) {
      if (i < text_.size() && inside_double_byte(text_, i)) continue;
      for (char b : inserted_at(i)) form(edit_kind::inserted, i, 0, std::string(1, b));
    }
    if (s_.quotes) {
      for (std::size_t i = 1; i < s_.from && i < text_.size(); ++i) {
        if (text_[i - 1] != ' ' || text_[i] == ' ') continue;
        if (text_[i] == '\'' || text_[i] == '`') {  // a quote of another shape typed for it
          form(edit_kind::replaced, i, 1, "\"");
        } else {
          form(edit_kind::quote_inserted, i, 0, "\"");
        }
      }
    }
  }

  std::optional<near_form> best_;
  long tried_ = 0;

 private:
  static char flip_case(char c) {
    return c >= 'A' && c <= 'Z' ? lower(c) : static_cast<char>(c - 'a' + 'A');
  }

  // The bytes that may be put in before position i: its neighbours' first (a sign or digit typed
  // once where it stands twice), then the rest.
  std::string inserted_at(std::size_t i) const {
    std::string b, all = bytes_at(i);
    for (std::size_t n : {i, i - 1}) {
      if (n < text_.size() && !is_letter(text_[n]) && all.find(text_[n]) != std::string::npos) {
        b += text_[n];
      }
    }
    b += all;
    // A separator is not doubled: "<MOx>>" is no slip anyone makes.
    for (std::size_t n : {i, i - 1}) {
      if (n >= text_.size() || s_.keep.find(text_[n]) == std::string_view::npos) continue;
      b.erase(std::remove(b.begin(), b.end(), text_[n]), b.end());
    }
    return b;
  }

  // The digit a letter looks like (O and 0, S and 5, l and 1); NUL for none.
  static char digit_alike(char c) {
    static constexpr const char* alike[] = {"O0", "o0", "D0", "Q0", "S5", "s5", "l1", "I1", "i1",
                                            "|1", "Z2", "z2", "B8", "G6", "b6", "g9", "q9", "A4"};
    for (const char* pair : alike) {
      if (pair[0] == c) return pair[1];
    }
    return '\0';
  }

  // The bytes that may stand at position i: a digit's nearest digits first.
  std::string bytes_at(std::size_t i) const {
    std::string b;
    // A digit's neighbours first: a digit one off (counted from 0 or from 1), then further.
    if (i < text_.size() && is_digit(text_[i])) {
      for (int off = 1; off <= 9; ++off) {
        for (int d : {text_[i] - '0' - off, text_[i] - '0' + off}) {
          char c = static_cast<char>('0' + d);
          if (d >= 0 && d <= 9 && s_.bytes.find(c) != std::string_view::npos) b += c;
        }
      }
    }
    for (char c : s_.bytes) {
      if (b.find(c) == std::string::npos) b += c;
    }
    if (i >= s_.letters_from && i < s_.letters_to) b.append(s_.letters);
    return b;
  }

  std::string_view text_;
  const near_search& s_;
  int best_worth_;
  const form_judge& judge_;
  std::string scratch_;
};

}  // namespace

const char* edit_name(edit_kind k) {
  switch (k) {
    case edit_kind::case_changed:
      return "a letter's case changed";
    case edit_kind::digit_moved:
      return "a digit moved by one";
    case edit_kind::swapped:
      return "two bytes swapped";
    case edit_kind::deleted:
      return "a byte deleted";
    case edit_kind::replaced:
      return "a byte replaced";
    case edit_kind::inserted:
      return "a byte inserted";
    case edit_kind::quote_inserted:
      return "a double quote inserted";
    case edit_kind::label_split:
      return "a label split off";
    case edit_kind::made_ascii:
      return "full-width characters written in ASCII";
    case edit_kind::all_taken_out:
      return "every one of a byte taken out";
    case edit_kind::written_short:
      return "a number written as its one character";
  }
  return "";
}

std::optional<near_form> nearest_form(std::string_view text, const near_search& s,
                                      int written_worth, const form_judge& judge, long* tried) {
  searcher found(text, s, written_worth, judge);
  found.run();
  if (tried) *tried = found.tried_;
  return found.best_;
}

int name_edits(std::string_view a, std::string_view b, int most) {
  int m = static_cast<int>(a.size()), n = static_cast<int>(b.size());
  if (m - n > most || n - m > most || n > 64) return most + 1;
  auto same = [&](int i, int j) { return lower(a[i]) == lower(b[j]); };
  // Three rows of the table of edits between prefixes: two back for a swap.
  std::vector<int> back(n + 1), last(n + 1), row(n + 1);
  for (int j = 0; j <= n; ++j) last[j] = j;
  for (int i = 1; i <= m; ++i) {
    row[0] = i;
    int least = i;
    for (int j = 1; j <= n; ++j) {
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1)) {
        row[j] = std::min(row[j], back[j - 2] + 1);
      }
      least = std::min(least, row[j]);
    }
    if (least > most) return most + 1;
    std::swap(back, last);
    std::swap(last, row);
  }
  return std::min(last[n], most + 1);
}

std::string edit_told(const near_form& f, std::string_view text) {
  using m = check_msg::id;
  std::string at = std::to_string(f.at + 1);
  auto one = [](std::string_view b) {
    std::string quoted(1, '"');
    quoted.append(shown(b)).push_back('"');
    return quoted;
  };
  std::string_view form = f.form;
  switch (f.edit) {
    case edit_kind::case_changed:
    case edit_kind::digit_moved:
    case edit_kind::replaced:
      return say(m::edit_changed, {one(text.substr(f.at, 1)), one(form.substr(f.at, 1)), at});
    case edit_kind::swapped:
      return say(m::edit_swapped, {one(text.substr(f.at, 2)), one(form.substr(f.at, 2)), at});
    case edit_kind::deleted:
      return say(m::edit_taken_out, {one(text.substr(f.at, 1)), at});
    case edit_kind::inserted:
      return say(m::edit_put_in, {one(form.substr(f.at, 1)), at});
    case edit_kind::quote_inserted:
      return say(m::edit_quote_put_in, {at});
    case edit_kind::label_split:
      return say(m::edit_label_split, {one(text.substr(f.at, text.size() - f.form.size()))});
    case edit_kind::made_ascii: {
      // The full-width characters the form has in ASCII, each once, in the text's order.
      std::string wide;
      for (std::size_t i = 0, j = 0; i < text.size() && j < form.size();) {
        std::size_t n = is_sjis_lead(text[i]) && i + 1 < text.size() ? 2 : 1;
        bool replaced = n == 2 && form.substr(j, 2) != text.substr(i, 2);
        if (replaced && wide.find(one(text.substr(i, 2))) == std::string::npos) {
          wide += (wide.empty() ? "" : " ") + one(text.substr(i, 2));
        }
        i += n;
        j += replaced ? 1 : n;
      }
      return say(m::edit_made_ascii, {wide});
    }
    case edit_kind::all_taken_out:
      return say(m::edit_all_taken_out, {one(text.substr(f.at, 1))});
    case edit_kind::written_short:
      if (form.size() + f.cut == text.size()) {  // taken out, nothing in their place
        return say(m::edit_taken_out, {one(text.substr(f.at, f.cut)), at});
      }
      return say(m::edit_changed, {one(text.substr(f.at, f.cut)),
                                   one(form.substr(f.at, form.size() + f.cut - text.size())), at});
  }
  return "";
}

}  // namespace kvcal
