#include "check/words.h"

namespace kvcal {

std::string ordinal(int n) {
  int tens = (n / 10) % 10, last = n % 10;
  const char* suffix = "th";
  if (tens != 1 && last == 1) suffix = "st";
  if (tens != 1 && last == 2) suffix = "nd";
  if (tens != 1 && last == 3) suffix = "rd";
  return std::to_string(n) + suffix;
}

std::string ordinal_word(int n) {
  static const char* const words[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  return n >= 1 && n <= 6 ? words[n - 1] : ordinal(n);
}

std::string days_list(const std::vector<int>& days) {
  std::string out = "the ";
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i > 0) out += i + 1 == days.size() ? " and " : ", ";
    out += ordinal(days[i]);
  }
  return out;
}

}  // namespace kvcal
