#include "annotations/slot_text.h"

namespace kvcal {

bool is_sjis_lead(char c) {
  unsigned char b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

void store_slot(std::string& slot, std::string_view text, std::size_t capacity) {
  if (text.size() <= capacity) {
    slot.assign(text);
    return;
  }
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
}

}  // namespace kvcal
