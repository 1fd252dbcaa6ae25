// Texts stored into the fixed-width day slots of the calendar state. A text that fits its slot is
// stored byte for byte; a longer one is shortened: its line end, when it has one, is kept, and the
// text before it is cut so the whole fits, never splitting a Shift_JIS double-byte character.
#ifndef KVCAL_ANNOTATIONS_SLOT_TEXT_H_
#define KVCAL_ANNOTATIONS_SLOT_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/shift_jis.h"

namespace kvcal {

// Replaces slot with text, shortened as above to at most capacity bytes, line end included;
// true when it was shortened.
bool store_slot(std::string& slot, std::string_view text, std::size_t capacity);

}  // namespace kvcal

#endif  // KVCAL_ANNOTATIONS_SLOT_TEXT_H_
