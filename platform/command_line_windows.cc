/*
 * Drops the program's name, if argc counts one, before windows_arguments reads the rest.
 */
#include "platform/command_line.h"

namespace kvcal {

std::vector<std::string> program_arguments(int argc, char** argv) {
  return windows_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}

}  // namespace kvcal
