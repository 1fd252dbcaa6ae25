// The catalogues as built into the programs: every message has its Japanese, with the English
// one's placeholders, and the Shift_JIS and UTF-8 Japanese are the one text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "check/check_messages.h"
#include "check/text_conversion.h"
#include "platform/core_messages.h"

namespace kvcal {
namespace {

// The placeholders of a message, "%1$s" ..., sorted, each as often as it stands.
std::vector<std::string> placeholders(std::string_view s) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 3 < s.size(); ++i) {
    if (s[i] == '%' && s[i + 1] == '%') {
      ++i;
    } else if (s[i] == '%' && s[i + 1] >= '1' && s[i + 1] <= '9' && s[i + 2] == '$') {
      found.emplace_back(s.substr(i, 4));
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Catalogues, EveryMessageHasItsJapaneseWithTheSamePlaceholders) {
  struct {
    const char* name;
    const message_table& table;
  } tables[] = {{"kvcal", core_messages}, {"kvcheck", check_messages}};
  for (const auto& t : tables) {
    ASSERT_GT(t.table.count, 0u) << t.name;
    for (unsigned id = 0; id < t.table.count; ++id) {
      std::string en = message_text(t.table, id, message_language::english);
      std::string sjis = message_text(t.table, id, message_language::japanese_sjis);
      std::string utf8 = message_text(t.table, id, message_language::japanese_utf8);
      std::string which =
          std::string(t.name) + " message " + std::to_string(id) + " \"" + en + "\"";
      for (int column = 1; column < 3; ++column) {
        EXPECT_NE(t.table.bytes[column][t.table.offsets[column][id]], 0)
            << which << ": no Japanese";
      }
      EXPECT_EQ(placeholders(sjis), placeholders(en)) << which;
      EXPECT_EQ(sjis_to_utf8(sjis), utf8) << which;
    }
  }
}

}  // namespace
}  // namespace kvcal
