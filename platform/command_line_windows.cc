/*
 * Passes each argument after the program's name through windows_argument, so a closing quote
 * becomes a backslash.
 */
#include "platform/command_line.h"

namespace kvcal {

std::vector<std::string> program_arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(windows_argument(argv[i]));
  return args;
}

}  // namespace kvcal
