// The command line both programs share: the words that ask a program about itself, and the
// arguments as the system hands them over. "/?", "-h" and "--help" ask for the usage and
// "--version" for the version, each exactly as written; any other word is the program's own.
#ifndef KVCAL_PLATFORM_COMMAND_LINE_H_
#define KVCAL_PLATFORM_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

namespace kvcal {

enum class asked_for { nothing, usage, version };

asked_for what_word_asks(std::string_view word);

// The arguments after the program's name. On Windows a folder quoted with its trailing
// backslash ("C:\My Calendar\") reaches the program as C:\My Calendar": the system's rules take
// \" for a quote inside the argument, and the quoted part goes on to the end of the line, so
// what follows the quote (spaces, "> out.txt" already taken by the command interpreter, more
// words) is in the same argument. A quote cannot be in a Windows name, so the quote is read as
// the folder's end, with its backslash, and the words after it as arguments of their own.
// Elsewhere the arguments are taken as they are.
std::vector<std::string> program_arguments(int argc, char** argv);

// The Windows reading of the arguments as the system's rules split them (program_arguments'
// Windows side, testable everywhere).
std::vector<std::string> windows_arguments(const std::vector<std::string>& split);

}  // namespace kvcal

#endif  // KVCAL_PLATFORM_COMMAND_LINE_H_
