/*
 * Turns a level into words: a message in the language set, or a class name that stays the same in
 * each language.
 */
#include "check/finding.h"

#include "check/check_messages.h"

namespace kvcal {

const char* level_name(level l) {
  // Indexed by the enum's value, so the order must follow level's.
  static const check_msg::id names[] = {check_msg::level_note, check_msg::level_hint,
                                        check_msg::level_warning, check_msg::level_error};
  return message_text(check_messages, names[static_cast<int>(l)]);
}

const char* level_class(level l) {
  static const char* const classes[] = {"note", "hint", "warning", "error"};
  return classes[static_cast<int>(l)];
}

}  // namespace kvcal
