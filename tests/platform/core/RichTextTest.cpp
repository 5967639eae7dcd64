// Markup comes off the texts shown plain; anything that only looks like markup stays.
#include <gtest/gtest.h>

#include "platform/core/RichText.h"

namespace {

TEST(RichText, StripsTheMarkupTagsAndKeepsEverythingElse) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=yellow>Config Warning: x</color>", "Config Warning: x"},
      {"<color=green>Game Saved: </color> slot1", "Game Saved:  slot1"},
      {"<b>bold</b> and <i>it</i> <size=20>big</size>", "bold and it big"},
      {"a < b and c > d", "a < b and c > d"},
      {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
      {"unclosed <color=red", "unclosed <color=red"},
      {"", ""},
  };
  // One string serves every case, so each call must replace what was left in it: "stale" before
  // the first case, and the unclosed tag's text before the empty input, which has to come out
  // empty.
  std::string out = "stale";
  for (const auto& c : cases) {
    lb::StripRichTextTags(c.in, out);
    EXPECT_EQ(out, c.out) << c.in;
  }
}

}  // namespace
