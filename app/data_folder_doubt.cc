/*
 * Builds at most one warning, from the argument words first and from the disk only when they leave
 * the question open.
 */
#include "app/data_folder_doubt.h"

#include "platform/command_line.h"
#include "platform/core_messages.h"
#include "platform/dos_path.h"

namespace kvcal {

std::string data_folder_doubt(const std::vector<std::string>& args, const file_system& fs) {
  if (args.empty() || what_word_asks(args[0]) != asked_for::nothing) return "";
  // Extra words are reported even when the first folder exists: "my data files" gives "my" and
  // "data files".
  if (args.size() > 1) {
    std::string rest;
    for (std::size_t i = 1; i < args.size(); ++i) rest += (i > 1 ? " " : "") + args[i];
    return "kvcal: " + say(core_msg::data_folder_words_after, {args[0], rest}) + "\n";
  }
  // run() derives its path with data_path_of too, so the folder looked up here is the one it
  // reads.
  path_entry e = fs.look_up(data_path_of(args[0]));
  if (e.kind == path_entry::directory) return "";
  return "kvcal: " +
         say(e.kind == path_entry::none ? core_msg::data_folder_missing
                                        : core_msg::data_folder_no_folder,
             {args[0]}) +
         "\n";
}

}  // namespace kvcal
