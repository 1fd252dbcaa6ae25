/*
 * Picks a message's text from a table by number and language, falling back to English, and fills
 * its numbered placeholders. The language is one setting shared by the whole process.
 */
#include "platform/messages.h"

namespace kvcal {
namespace {

message_language language = message_language::english;

}  // namespace

void set_message_language(message_language l) {
  language = l;
}

message_language current_message_language() {
  return language;
}

const char* message_text(const message_table& t, unsigned id, message_language l) {
  if (id >= t.count) return "";
  auto column = static_cast<unsigned>(l);
  // A text whose first byte is NUL counts as missing, and an absent column is tested before its
  // offsets are read.
  if (t.bytes[column] && t.bytes[column][t.offsets[column][id]] != 0) {
    return reinterpret_cast<const char*>(t.bytes[column] + t.offsets[column][id]);
  }
  return reinterpret_cast<const char*>(t.bytes[0] + t.offsets[0][id]);
}

const char* message_text(const message_table& t, unsigned id) {
  return message_text(t, id, language);
}

std::string format_message(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && i + 3 < format.size() && format[i + 1] >= '1' && format[i + 1] <= '9' &&
               format[i + 2] == '$' && format[i + 3] == 's') {
      auto n = static_cast<std::size_t>(format[i + 1] - '1');
      // Inserted text is not scanned again, as the loop walks only format, so an argument holding
      // "%2$s" stays as it is.
      if (n < args.size()) out += args.begin()[n];
      i += 3;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace kvcal
