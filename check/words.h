// Small pieces of the reports' English: ordinals and lists of days.
#ifndef KVCAL_CHECK_WORDS_H_
#define KVCAL_CHECK_WORDS_H_

#include <string>
#include <vector>

namespace kvcal {

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal(int n);
// "first" to "sixth", ordinal(n) past them.
std::string ordinal_word(int n);

// "the 3rd", "the 3rd and 10th", "the 3rd, 10th and 17th".
std::string days_list(const std::vector<int>& days);

}  // namespace kvcal

#endif  // KVCAL_CHECK_WORDS_H_
