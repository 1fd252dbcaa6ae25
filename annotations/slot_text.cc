/*
 * Fills a day slot, walking a text that is too long character by character to find the cut.
 */
#include "annotations/slot_text.h"

namespace kvcal {

bool store_slot(std::string& slot, std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) {
    slot.assign(text);
    return false;
  }
  // The text is longer than capacity, so it is not empty and back() has a byte to read.
  bool line_end = text.back() == '\n';
  std::size_t room = capacity - (line_end ? 1 : 0);
  std::size_t keep = 0;
  while (keep < text.size()) {
    std::size_t width = is_sjis_lead(text[keep]) ? 2 : 1;
    if (keep + width > room) break;
    keep += width;
  }
  slot.assign(text.substr(0, keep));
  if (line_end) slot += '\n';
  return true;
}

}  // namespace kvcal
