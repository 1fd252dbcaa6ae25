/*
 * Sorts questions about the program from a real run: a match prints to the caller's console and
 * returns 0, while nullopt leaves the arguments to the caller.
 */
#include "app/usage.h"

#include <string_view>

namespace kvcal {

const char usage_text[] =
    "Usage: kvcal [DATA-DIRECTORY]\n"
    "Reads the calendar drawing xch_temp.txt in the current directory, fills in the month it\n"
    "names and writes the finished drawing to temp.txt there, printing \"end\". The data\n"
    "directory (without one, the current directory) holds kv_holdy.dat, kv_myhdy.dat and\n"
    "kv_tpics.NN.\n"
    "  kvcal /?, kvcal -h, kvcal --help   this text\n"
    "  kvcal --version                    the version\n"
    "Exit status: 0 written, 1 no xch_temp.txt, 2 no month in the drawing, 3 a file could not be\n"
    "read or written.\n";

std::optional<int> answer_usage(const std::vector<std::string>& args, console& out) {
  // This test must come first, since args[0] does not exist in an empty list.
  if (args.empty()) return std::nullopt;
  std::string_view arg = args[0];
  if (arg == "/?" || arg == "-h" || arg == "--help") {
    out.put(usage_text);
    return 0;
  }
  if (arg == "--version") {
    // Adjacent literals are joined at compile time, so KVCAL_VERSION must expand to a string
    // literal.
    out.put("kvcal " KVCAL_VERSION "\n");
    return 0;
  }
  return std::nullopt;
}

}  // namespace kvcal
