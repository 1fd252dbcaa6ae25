/*
 * Thins out a report while it is being made. add passes the first three findings of a kind to
 * show_ and counts the rest. close then tells the counts and empties the state for the next
 * section, so without it the counts stay untold.
 */
#include "check/finding_bound.h"

#include "check/check_messages.h"

namespace kvcal {

std::string grouped(long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

void finding_bound::add(const finding& f) {
  // The zero byte keeps file and message apart, so two different pairs do not run together into
  // one key.
  std::string key =
      std::string(1, static_cast<char>('0' + static_cast<int>(f.lvl))) + f.file + '\0' + f.message;
  auto it = index_.find(key);
  if (it == index_.end()) {
    if (kinds_.size() >= max_kinds) {
      ++others_[static_cast<int>(f.lvl)];
      return;
    }
    it = index_.emplace(std::move(key), kinds_.size()).first;
    kinds_.push_back({{f.lvl, f.file, 0, "", f.message}, 0});
  }
  if (++kinds_[it->second].seen <= shown_per_kind) show_(f);
}

void finding_bound::close() {
  for (const kind& k : kinds_) {
    if (k.seen <= shown_per_kind) continue;
    finding more = k.first;
    long n = k.seen - shown_per_kind;
    more.message = say(n == 1 ? check_msg::more_lines_one : check_msg::more_lines_many,
                       {grouped(n), more.message});
    show_(more);
  }
  for (int l = 3; l >= 0; --l) {
    if (others_[l] == 0) continue;
    show_(
        {static_cast<level>(l), "", 0, "",
         say(others_[l] == 1 ? check_msg::more_kinds_one : check_msg::more_kinds_many,
             {grouped(others_[l]), level_name(static_cast<level>(l)), std::to_string(max_kinds)})});
  }
  index_.clear();
  kinds_.clear();
  others_ = {};
}

}  // namespace kvcal
