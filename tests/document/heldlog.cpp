// The log of a document whose reading may still be given up: lines wait with the log they
// are meant for, go out in order when released, and are forgotten when dropped.
#include "pdf/document/heldlog.h"

#include <gtest/gtest.h>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

class HeldLog : public testing::Test {
protected:
  TempDir dir;
  std::shared_ptr<TLog> a, b, current;

  void SetUp() override {
    dir.mkdir("logs");
    a = std::make_shared<TLog>(dir.path(), "a.log", LogOut::File, true, true, false, false, false);
    b = std::make_shared<TLog>(dir.path(), "b.log", LogOut::File, true, true, false, false, false);
    current = a;
  }
  std::shared_ptr<THeldLog> held() {
    return std::make_shared<THeldLog>(a, [this] { return current; });
  }
  std::string text(const std::string& name) const {
    return fileExists(dir / ("logs/" + name)) ? readFile(dir / ("logs/" + name)) : "";
  }
};

}  // namespace

TEST_F(HeldLog, LinesWaitForTheLogTheyWereMeantFor) {
  auto log = held();
  g_logExclamation(log, "one");
  current = b;
  g_logExclamation(log, "two");
  current = a;
  g_logInfo(log, "three");
  EXPECT_EQ(text("a.log"), "");
  EXPECT_EQ(text("b.log"), "");
  log->release();
  const std::string first = text("a.log");
  EXPECT_NE(first.find("] ! one\n"), std::string::npos) << first;
  EXPECT_LT(first.find("! one"), first.find(": three"));
  EXPECT_NE(text("b.log").find("] ! two\n"), std::string::npos);
  // Released, it writes at once.
  g_logExclamation(log, "four");
  EXPECT_NE(text("a.log").find("! four"), std::string::npos);
}

TEST_F(HeldLog, DroppedLinesAreForgottenAndTheLevelsAreTheTargets) {
  auto log = held();
  g_logExclamation(log, "gone");
  log->drop();
  log->release();
  EXPECT_EQ(text("a.log"), "");
  current = std::make_shared<TLog>(dir.path(), "c.log", LogOut::File, false, false, false, false, false);
  EXPECT_FALSE(log->warningsLevel());
  EXPECT_FALSE(log->infoLevel());
  EXPECT_EQ(log->logPathFilename(), current->logPathFilename());
}

// Past the bound nothing held goes out, then or later: the reading that held the lines is
// given up, and the one after it says all there is to say.
TEST_F(HeldLog, PastTheBoundTheLinesAreForgotten) {
  auto log = held();
  const std::string line(1024, 'x');
  std::size_t lines = 0;
  while (!log->overflowed()) {
    g_logExclamation(log, "%s %u", line, static_cast<std::uint32_t>(lines++));
    ASSERT_LT(lines * line.size(), 2 * THeldLog::kMaxHeldBytes);
  }
  EXPECT_GT(lines * line.size(), THeldLog::kMaxHeldBytes / 2);
  g_logExclamation(log, "after");
  EXPECT_TRUE(log->overflowed());
  log->drop();
  EXPECT_EQ(text("a.log"), "");
}

// The library's log waits with the document's: the lines go out in the order they were made.
TEST_F(HeldLog, ALogAlongsideWaitsInTheSameOrder) {
  auto log = held();
  auto library = log->alongside(b, [this] { return b; });
  g_logExclamation(log, "one");
  g_logExclamation(library, "two");
  g_logExclamation(log, "three");
  {
    const TLibraryLogStandIn standIn(library);
    g_exclamation("four");
  }
  EXPECT_EQ(text("a.log"), "");
  EXPECT_EQ(text("b.log"), "");
  log->release();
  EXPECT_NE(text("a.log").find("! one\n"), std::string::npos);
  EXPECT_LT(text("a.log").find("! one"), text("a.log").find("! three"));
  EXPECT_NE(text("b.log").find("! two\n"), std::string::npos);
  EXPECT_LT(text("b.log").find("! two"), text("b.log").find("! four"));
  g_logExclamation(library, "five");
  EXPECT_NE(text("b.log").find("! five"), std::string::npos);
}
