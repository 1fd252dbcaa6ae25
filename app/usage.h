// What kvcal says about itself. A first argument that asks for the usage or the version
// (platform/command_line.h) is answered; any other argument is a data directory.
// Asking touches no file: a drawing folder's temp.txt stays as it was.
#ifndef KVCAL_APP_USAGE_H_
#define KVCAL_APP_USAGE_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace kvcal {

// When the first argument asks for the usage (the message core_msg::usage, in the language set)
// or the version, prints it on out and gives the
// exit status 0; otherwise gives nothing and prints nothing.
std::optional<int> answer_usage(const std::vector<std::string>& args, console& out);

}  // namespace kvcal

#endif  // KVCAL_APP_USAGE_H_
