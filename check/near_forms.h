// The forms near a text that does nothing, or does what is rarely meant, searched in one place:
// every form within one small edit of the text is handed to a judge, which asks one of the core's
// own readers what the form would do (the template transformer's outcome for a record of the
// drawing, a data line's reading for a line of a data file, the run's own names for a data file)
// and says how plausible that is; the nearest form that does better than the text as written is
// told, with what it would draw. kvcheck never works a rule out again here: a form is judged only
// by what the reader does with it.
//
// The edits: one byte deleted, inserted, replaced by another (one that looks like it first: O and
// 0, S and 5, l and 1; a quote of another shape by the double quote) or swapped with the next; a
// letter's case changed; a digit moved by one (counted from 0 against counted from 1); a double
// quote inserted after a space; a label before a placeholder split off; the full-width characters
// typed for ASCII ones ("　", "ー", "”") written in ASCII, all at once; every one of a byte taken
// out ("2 1 1 1" of pens spaced); and the caller's own replacements, asked of the core (a month
// number in two digits written as the one character that stands for it). The caller names the
// window of positions the edits fall in and the bytes they may bring in, so that a search stays
// within a few hundred forms; no form is kept but the best one, so memory does not grow with the
// search.
#ifndef KVCAL_CHECK_NEAR_FORMS_H_
#define KVCAL_CHECK_NEAR_FORMS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvcal {

enum class edit_kind : std::uint8_t {
  case_changed,
  digit_moved,
  swapped,
  deleted,
  replaced,
  inserted,
  quote_inserted,
  label_split,
  made_ascii,
  all_taken_out,
  written_short,
};
inline constexpr int edit_kinds = 11;

// "a letter's case changed", "a byte inserted" ...
const char* edit_name(edit_kind k);

// What a judge says of one form: worth 0 or less when it does nothing worth telling, more for a
// more plausible result; draws says what the form would do, in the words of the note kvcheck
// gives the form once it is written.
struct form_judgement {
  int worth = 0;
  std::string draws;
};
using form_judge = std::function<form_judgement(std::string_view form)>;

// Where a search edits and what it may bring in.
// A replacement the caller makes of its own: bytes [at, at + cut) replaced by put.
struct near_replacement {
  std::size_t at = 0;
  std::size_t cut = 0;
  std::string put;
};

struct near_search {
  std::size_t from = 0;  // the edits fall in positions [from, to) of the text
  std::size_t to = 0;
  std::string_view bytes;    // inserted or put in place anywhere in the window
  std::string_view letters;  // inserted or put in place in [letters_from, letters_to)
  std::size_t letters_from = 0, letters_to = 0;
  std::string_view keep;  // bytes of the text never deleted, replaced or swapped (its separators)
  bool quotes = false;    // try a double quote after each space before from
  std::size_t label_from = 0;  // when below from: try the text without [label_from, from)
  std::size_t most = 400;      // forms tried at most
  // The full-width characters that begin in [wide_from, wide_to) are written in ASCII; the
  // window [from, to) when wide_to is 0.
  std::size_t wide_from = 0, wide_to = 0;
  std::string_view collapse;  // bytes of which every one in the window is taken out at once
  std::array<near_replacement, 2> own{};  // the caller's replacements (cut 0: none)
};

struct near_form {
  std::string form;  // the text as the edit leaves it
  edit_kind edit;
  std::size_t at;  // the position edited, from 0
  form_judgement judged;
  std::size_t cut = 1;  // the bytes of the text the edit replaced, from at (the own replacements)
};

// The nearest form of text that a judge rates above written_worth (its rating of the text as
// written), the most plausible of them; the first found among equals. *tried, when given, counts
// the forms judged.
std::optional<near_form> nearest_form(std::string_view text, const near_search& s,
                                      int written_worth, const form_judge& judge,
                                      long* tried = nullptr);

// How the edit changed the text, for a message: "\"-\" inserted at position 6".
std::string edit_told(const near_form& f, std::string_view text);

// The edits between two names, letters in either case one (a byte deleted, inserted, replaced,
// or two swapped), as far as most: most + 1 when they are further apart.
int name_edits(std::string_view a, std::string_view b, int most);

}  // namespace kvcal

#endif  // KVCAL_CHECK_NEAR_FORMS_H_
