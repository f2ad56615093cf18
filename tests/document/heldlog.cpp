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

TEST_F(HeldLog, PastTheBoundLinesGoOutAtOnce) {
  auto log = held();
  const std::string line(1024, 'x');
  std::size_t lines = 0;
  while (text("a.log").empty()) {
    g_logExclamation(log, "%s %u", line, static_cast<std::uint32_t>(lines++));
    ASSERT_LT(lines * line.size(), 2 * THeldLog::kMaxHeldBytes);
  }
  EXPECT_GT(lines * line.size(), THeldLog::kMaxHeldBytes / 2);
  g_logExclamation(log, "after");
  EXPECT_NE(text("a.log").find("! after"), std::string::npos);
}
