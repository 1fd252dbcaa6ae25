// What kvcal says about itself. The arguments "/?", "-h" and "--help" ask for a short usage and
// "--version" for the version, each exactly as written; any other argument is a data directory.
// Asking touches no file: a drawing folder's temp.txt stays as it was.
#ifndef KVCAL_APP_USAGE_H_
#define KVCAL_APP_USAGE_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace kvcal {

// The usage text, one line ending each line.
extern const char usage_text[];

// When the first argument asks for the usage or the version, prints it on out and gives the
// exit status 0; otherwise gives nothing and prints nothing.
std::optional<int> answer_usage(const std::vector<std::string>& args, console& out);

}  // namespace kvcal

#endif  // KVCAL_APP_USAGE_H_
