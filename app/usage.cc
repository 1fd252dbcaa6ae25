/*
 * Sorts the first argument into one of three requests and answers from fixed text, ignoring later
 * arguments.
 */
#include "app/usage.h"

#include "platform/command_line.h"
#include "platform/core_messages.h"

namespace kvcal {

std::optional<int> answer_usage(const std::vector<std::string>& args, console& out) {
  if (args.empty()) return std::nullopt;
  switch (what_word_asks(args[0])) {
    case asked_for::usage:
      out.put(message_text(core_messages, core_msg::usage));
      return 0;
    case asked_for::version:
      // Adjacent literals join at compile time, so KVCAL_VERSION must expand to a string literal.
      out.put("kvcal " KVCAL_VERSION "\n");
      return 0;
    case asked_for::nothing:
      break;
  }
  return std::nullopt;
}

}  // namespace kvcal
