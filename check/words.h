// Small pieces of the reports' words, in the language set (check_msg::): days of the month,
// places in a count and lists of days.
#ifndef KVCAL_CHECK_WORDS_H_
#define KVCAL_CHECK_WORDS_H_

#include <string>
#include <vector>

namespace kvcal {

// A day of the month: "1st", "2nd", "3rd", "4th", "11th", "21st"; in Japanese "21日".
std::string ordinal(int n);

// A place in a count: "2nd" as in the 2nd Monday; in Japanese "第2".
std::string nth(int n);

// "the 3rd", "the 3rd and 10th", "the 3rd, 10th and 17th"; in Japanese "3日、10日と17日".
std::string days_list(const std::vector<int>& days);

}  // namespace kvcal

#endif  // KVCAL_CHECK_WORDS_H_
