#include "app/usage.h"

#include "platform/command_line.h"

namespace kvcal {

const char usage_text[] =
    "Usage: kvcal [DATA-DIRECTORY]\n"
    "Reads the calendar drawing xch_temp.txt in the current directory, fills in the\n"
    "month it names and writes the finished drawing to temp.txt there, printing\n"
    "\"end\". The data directory (without one, the current directory) holds\n"
    "kv_holdy.dat, kv_myhdy.dat and kv_tpics.NN.\n"
    "  kvcal /?, kvcal -h, kvcal --help   this text\n"
    "  kvcal --version                    the version\n"
    "Exit status: 0 written, 1 no xch_temp.txt, 2 no month in the drawing, 3 a file\n"
    "could not be read or written.\n";

std::optional<int> answer_usage(const std::vector<std::string>& args, console& out) {
  if (args.empty()) return std::nullopt;
  switch (what_word_asks(args[0])) {
    case asked_for::usage:
      out.put(usage_text);
      return 0;
    case asked_for::version:
      out.put("kvcal " KVCAL_VERSION "\n");
      return 0;
    case asked_for::nothing:
      break;
  }
  return std::nullopt;
}

}  // namespace kvcal
