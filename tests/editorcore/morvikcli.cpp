// The outside formatter's command line and the lines of its output.
#include "editor/core/morvikcli.h"

#include <gtest/gtest.h>

using Args = std::vector<std::string>;

TEST(MorvikCli, ArgumentLists) {
  struct SCase {
    std::string tags;
    bool andMode;
    std::string threads;
    Args expected;
  };
  const SCase cases[] = {
      {"", false, "", {"--pdf", "-i", "/p/my doc.xml"}},
      {"#a #b", false, "", {"--pdf", "-i", "/p/my doc.xml", "-tags-mode", "or", "--tags", "#a #b"}},
      {"#a", true, "", {"--pdf", "-i", "/p/my doc.xml", "-tags-mode", "and", "--tags", "#a"}},
      {"", true, "4", {"--pdf", "-i", "/p/my doc.xml", "--threads", "4"}},
      {"#a", false, "2", {"--pdf", "-i", "/p/my doc.xml", "-tags-mode", "or", "--tags", "#a", "--threads", "2"}},
  };
  for (const SCase& c : cases) EXPECT_EQ(g_morvikArguments("/p/my doc.xml", c.tags, c.andMode, c.threads), c.expected);
}

TEST(MorvikCli, OutputLines) {
  struct SCase {
    std::string output;
    Args lines;
  };
  const SCase cases[] = {
      {"line1\r\nline2", {"line1", "line2"}},
      {"line1\nline2\n", {"line1", "line2"}},
      {"\r\n\n a \r\n\r", {" a "}},
      {"one\rtwo\n", {"one\rtwo"}},
      {"", {}},
  };
  for (const SCase& c : cases) EXPECT_EQ(g_outputLines(c.output), c.lines) << c.output;
}

// A relayed line keeps one time stamp, the editor's.
TEST(MorvikCli, RelayedLinesLoseTheLibrarysTimeStamp) {
  const std::pair<std::string, std::string> cases[] = {
      {"[2026-12-17 03:04:05] ! Line 7: bad", "! Line 7: bad"},
      {"[2026-12-17 03:04:05] : text", "text"},
      {"morvik: 1 of 1 documents written", "morvik: 1 of 1 documents written"},
      {"[note] stays", "[note] stays"},
      {"[]", "[]"},
      {"[2026-12-17 03:04:05]", ""},
  };
  for (const auto& [line, shown] : cases) EXPECT_EQ(g_withoutTimeStamp(line), shown) << line;
}
