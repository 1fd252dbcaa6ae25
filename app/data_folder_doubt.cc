#include "app/data_folder_doubt.h"

#include "platform/command_line.h"
#include "platform/dos_path.h"

namespace kvcal {

std::string data_folder_doubt(const std::vector<std::string>& args, const file_system& fs) {
  if (args.empty() || what_word_asks(args[0]) != asked_for::nothing) return "";
  path_entry e = fs.look_up(data_path_of(args[0]));
  const char* state = e.kind == path_entry::none        ? "does not exist"
                      : e.kind != path_entry::directory ? "is no folder"
                                                        : nullptr;
  std::string folder = "the data folder \"" + args[0] + "\"";
  if (args.size() > 1) {
    std::string rest;
    for (std::size_t i = 1; i < args.size(); ++i) rest += (i > 1 ? " " : "") + args[i];
    return "kvcal: " + folder + (state ? std::string(" (which ") + state + ")" : "") +
           " is the first argument alone; \"" + rest +
           "\" after it is not read: put a folder name with spaces in double quotes\n";
  }
  if (!state) return "";
  return "kvcal: " + folder + " " + state +
         ": the calendar is drawn without its holidays, topics and events\n";
}

}  // namespace kvcal
