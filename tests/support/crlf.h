// Line ends as the host's and the users' files have them, written once for every test.
#ifndef KVCAL_TESTS_SUPPORT_CRLF_H_
#define KVCAL_TESTS_SUPPORT_CRLF_H_

#include <string>
#include <string_view>
#include <vector>

namespace kvcal {

// Lines joined with CR LF, each ended by one, as a user's editor and the drawing program write
// them.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Text written with bare line ends as a file in text mode holds it: a CR before every LF.
inline std::string crlf_of_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace kvcal

#endif  // KVCAL_TESTS_SUPPORT_CRLF_H_
