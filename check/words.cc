#include "check/words.h"

#include "check/check_messages.h"

namespace kvcal {
namespace {

// The English suffix's message of n among four: st, nd, rd and th, the teens all th.
template <typename Id>
Id suffixed(int n, Id st, Id nd, Id rd, Id th) {
  int tens = (n / 10) % 10, last = n % 10;
  if (tens == 1) return th;
  return last == 1 ? st : last == 2 ? nd : last == 3 ? rd : th;
}

}  // namespace

std::string ordinal(int n) {
  using m = check_msg::id;
  return say(suffixed(n, m::day_st, m::day_nd, m::day_rd, m::day_th), {std::to_string(n)});
}

std::string nth(int n) {
  using m = check_msg::id;
  return say(suffixed(n, m::nth_st, m::nth_nd, m::nth_rd, m::nth_th), {std::to_string(n)});
}

std::string days_list(const std::vector<int>& days) {
  std::string out;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (i == 0) {
      out = ordinal(days[i]);
    } else {
      out = say(i + 1 == days.size() ? check_msg::days_list_and : check_msg::days_list_comma,
                {out, ordinal(days[i])});
    }
  }
  return say(check_msg::days_one, {out});
}

}  // namespace kvcal
