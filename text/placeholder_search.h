// Where a text record's placeholders start: the transformer looks at what follows the record's
// first backslash, and, when it has none, at what follows its first double quote. The search
// looks at the whole record in one pass, many bytes at a time, since it is made for every text
// record of the drawing.
#ifndef KVCAL_TEXT_PLACEHOLDER_SEARCH_H_
#define KVCAL_TEXT_PLACEHOLDER_SEARCH_H_

#include <cstddef>
#include <string_view>

#include "text/byte_scan.h"

namespace kvcal {

// The first backslash of a record, and its first double quote when it has no backslash; each is
// the record's size when there is none (quote too when a backslash was found).
struct placeholder_marks {
  std::size_t backslash, quote;
};

[[gnu::always_inline]] inline placeholder_marks find_placeholder_marks(std::string_view rec) {
  byte_scan::backslash_and_quote at = byte_scan::find_backslash_then_quote(rec.data(), rec.size());
  return {at.backslash, at.quote};
}

}  // namespace kvcal

#endif  // KVCAL_TEXT_PLACEHOLDER_SEARCH_H_
