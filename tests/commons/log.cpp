/*
 * Checks how log lines are formed, where they go and when they are held back. Calls such as
 * g_logInfo test their level switch first, then format the message, put a stamp and a mark before
 * it and hand the line to a TLog, which writes it to a file or to stdout by its mode. In file mode
 * an object remembers its lines and drops repeats, so some tests expect fewer lines than calls.
 * g_log is shared by the whole process, so tests that replace it hold an SGlobalLogGuard. g_error
 * ends the process and is therefore run in child processes.
 */
#include "commons/errors.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <chrono>
#include <ctime>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string currentYear() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return std::to_string(tm.tm_year + 1900);
}

// getline removes the line feed and gives no empty element after the last one, so the size is the
// number of lines written. A carriage return would stay in the text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// "[YYYY-MM-DD HH:MM:SS] " is 22 bytes.
std::string afterStamp(const std::string& line) { return line.size() >= 22 ? line.substr(22) : ""; }

// Tests the shape alone, without checking ranges, so a month of 99 would pass. The 19 characters
// between the brackets are compared one by one.
bool hasStamp(const std::string& line) {
  if (line.size() < 22 || line[0] != '[' || line[20] != ']' || line[21] != ' ') return false;
  std::string stamp = line.substr(1, 19);
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    // Gives the expected character for position i of YYYY-MM-DD HH:MM:SS: dashes at 4 and 7, a
    // blank at 10, colons at 13 and 16, and 9 as the sign for a digit elsewhere.
    char want = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : '9';
    if (want == '9' ? !(stamp[i] >= '0' && stamp[i] <= '9') : stamp[i] != want) return false;
  }
  return true;
}

// The folder must end in a separator, because the file name is joined to it directly. The full
// path makes the log use the name as it is, without the logs folder that a bare name gets.
std::shared_ptr<TLog> fileLog(const std::string& folder, bool info = true, bool warnings = true, bool startEnd = true) {
  return std::make_shared<TLog>(folder, folder + "test.log", LogOut::File, info, warnings, false, startEnd, false);
}

// Keeps g_log as it was around a test.
struct SGlobalLogGuard {
  // The copy is taken when the guard is built and put back by its destructor, so it also works
  // when an ASSERT leaves the test early.
  std::shared_ptr<TLog> saved = g_log;
  ~SGlobalLogGuard() { g_log = saved; }
};

}  // namespace

struct SLogNameCase {
  const char* folder;
  const char* name;
  const char* session;
  std::string expected;  // "{Y}" stands for the current year
};

class LogFileNaming : public testing::TestWithParam<SLogNameCase> {};

TEST_P(LogFileNaming, ComputesThePath) {
  const SLogNameCase& c = GetParam();
  std::string expected = c.expected;
  if (auto at = expected.find("{Y}"); at != std::string::npos) expected.replace(at, 3, currentYear());
  TLog log(c.folder, c.name, LogOut::File, true, true, false, true, false, "", c.session);
  EXPECT_EQ(log.logPathFilename(), expected);
  EXPECT_EQ(log.name(), c.name);
}

// The rows show the rules. An empty name gives morvik.log in the folder, and a bare name goes
// under logs/. When the last part has no dot after its first character, the name is a prefix:
// morvik.log is appended without a separator, so /logs becomes /logsmorvik.log. In that case %Y is
// left as it is, while in a name with an extension it becomes the year. A session goes before the
// extension, so app.log with S1 turns into app.S1.log.
INSTANTIATE_TEST_SUITE_P(
    Names, LogFileNaming,
    testing::Values(SLogNameCase{"/pkg/", "", "", "/pkg/morvik.log"},
                    SLogNameCase{"/pkg/", "", "S7", "/pkg/morvik.S7.log"},
                    SLogNameCase{"/pkg/", "app.log", "", "/pkg/logs/app.log"},
                    SLogNameCase{"/pkg/", "app.log", "S1", "/pkg/logs/app.S1.log"},
                    SLogNameCase{"/pkg/", "/x/run-%Y.txt", "", "/x/run-{Y}.txt"},
                    SLogNameCase{"/pkg/", "/x/run-%Y/", "", "/x/run-%Y/morvik.log"},
                    SLogNameCase{"/pkg/", "/logs/app-%Y.log", "A1", "/logs/app-{Y}.A1.log"},
                    SLogNameCase{"/pkg/", "/logs/", "", "/logs/morvik.log"},
                    SLogNameCase{"/pkg/", "/logs", "", "/logsmorvik.log"},
                    SLogNameCase{"/pkg/", "/logs/", "B2", "/logs/morvik.B2.log"},
                    SLogNameCase{"/pkg/", "/a.b/c", "", "/a.b/cmorvik.log"},        // dot before the last separator
                    SLogNameCase{"/pkg/", "/x/.hidden", "", "/x/.hiddenmorvik.log"},  // dot right after a separator
                    SLogNameCase{"/pkg/", ".log", "", "/pkg/logs/.logmorvik.log"},    // dot as first character
                    SLogNameCase{"/pkg/", "C:\\logs\\day.log", "", "C:\\logs\\day.log"},  // written elsewhere
                    SLogNameCase{"/pkg/", "/x/a.b.log", "", "/x/a.b.log"}));

TEST(LogOutText, Keywords) {
  EXPECT_EQ(str2LogOut("quiet"), LogOut::Quiet);
  EXPECT_EQ(str2LogOut("QUIET"), LogOut::Quiet);
  EXPECT_EQ(str2LogOut("stdout"), LogOut::Stdout);
  EXPECT_EQ(str2LogOut("STDOUT"), LogOut::Stdout);
  EXPECT_EQ(str2LogOut("file"), LogOut::File);
  EXPECT_EQ(str2LogOut("files"), LogOut::File);
  EXPECT_EQ(str2LogOut(""), LogOut::File);
  EXPECT_EQ(static_cast<int>(LogOut::None), 0);
  EXPECT_EQ(static_cast<int>(LogOut::File), 1);
  EXPECT_EQ(static_cast<int>(LogOut::Stdout), 2);
  EXPECT_EQ(static_cast<int>(LogOut::Quiet), 3);
}

TEST(LogTimestamp, Shape) {
  std::string t = TLog::timestamp();
  ASSERT_EQ(t.size(), 19u);
  EXPECT_TRUE(hasStamp("[" + t + "] "));
}

class LogFile : public testing::Test {
protected:
  TempDir dir;
  std::string text(const std::shared_ptr<TLog>& log) { return readFile(log->logPathFilename()); }
};

TEST_F(LogFile, LineFormatAndMarks) {
  auto log = fileLog(dir.path());
  g_logInfo(log, "hello %s %d", "world", 5);
  g_logExclamation(log, "careful %.2f", 1.5);
  g_logDocStart(log, "doc.xml");
  // The largest 64-bit value shows that the count is printed unsigned; as a signed number it would
  // read -1.
  g_logDocEnd(log, "doc.xml", std::numeric_limits<std::uint64_t>::max());
  auto l = lines(text(log));
  ASSERT_EQ(l.size(), 4u);
  for (const auto& line : l) EXPECT_TRUE(hasStamp(line)) << line;
  EXPECT_EQ(afterStamp(l[0]), ": hello world 5");
  EXPECT_EQ(afterStamp(l[1]), "! careful 1.50");
  EXPECT_EQ(afterStamp(l[2]), ": 'doc.xml' -> Start");
  EXPECT_EQ(afterStamp(l[3]), ": 'doc.xml' -> End (18446744073709551615)");
  std::string raw = text(log);
  EXPECT_EQ(raw.back(), '\n');
  EXPECT_EQ(raw.find('\r'), std::string::npos);
}

TEST_F(LogFile, AppendsToAnExistingFile) {
  std::string path = dir.write("test.log", "older line\n");
  auto log = fileLog(dir.path());
  EXPECT_TRUE(log->logFileExists());
  g_logInfo(log, "new");
  auto l = lines(readFile(path));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0], "older line");
  EXPECT_EQ(afterStamp(l[1]), ": new");
}

TEST_F(LogFile, SameLineWrittenOncePerSecond) {
  auto log = fileLog(dir.path());
  // Log the same message until the clock has moved on at least once.
  std::set<std::string> stamps;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Repeats are recognised by the whole line with its stamp, so two calls in one second give one
  // line. The loop ends once two different stamps were seen, or after five seconds, and the short
  // sleep leaves room for many repeats within a second.
  while (stamps.size() < 2 && std::chrono::steady_clock::now() < until) {
    stamps.insert(TLog::timestamp());  // before logging: the lines below are this second or later
    g_logInfo(log, "repeated");
    g_logInfo(log, "repeated");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  auto l = lines(text(log));
  std::set<std::string> distinct(l.begin(), l.end());
  EXPECT_EQ(distinct.size(), l.size()) << "a line was written twice";
  EXPECT_GE(l.size(), 2u) << "logged again a second later it is written again";
  for (const auto& line : l) EXPECT_EQ(afterStamp(line), ": repeated");
}

TEST_F(LogFile, AddMessageSuppressesUnlessForced) {
  auto log = fileLog(dir.path());
  log->addMessage("one");
  // Dropped as a repeat. addMessage puts no stamp before the text, so the same words make the same
  // line however much later they come; true as second argument skips the test.
  log->addMessage("one");
  log->addMessage("two");
  log->addMessage("two", true);
  EXPECT_EQ(text(log), "one\ntwo\ntwo\n");
}

TEST_F(LogFile, LevelSwitches) {
  auto noInfo = fileLog(dir.path(), false, true, false);
  g_logInfo(noInfo, "info");
  g_logDocStart(noInfo, "d");
  g_logExclamation(noInfo, "warn");
  auto l = lines(text(noInfo));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(afterStamp(l[0]), "! warn");

  TempDir other;
  auto onlyMarkers = fileLog(other.path(), false, false, true);
  g_logInfo(onlyMarkers, "info");
  g_logExclamation(onlyMarkers, "warn");
  g_logDocStart(onlyMarkers, "d");
  g_logDocEnd(onlyMarkers, "d", 3);
  l = lines(readFile(onlyMarkers->logPathFilename()));
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(afterStamp(l[0]), ": 'd' -> Start");
  EXPECT_EQ(afterStamp(l[1]), ": 'd' -> End (3)");
}

TEST_F(LogFile, SwitchedOffLevelDoesNotEvaluateTheFormat) {
  auto log = fileLog(dir.path(), false, false, false);
  // Neither this format nor the next fits its arguments. With the level off the call returns
  // before formatting, so no EFormatError arises.
  EXPECT_NO_THROW(g_logInfo(log, "%d"));
  EXPECT_NO_THROW(g_logExclamation(log, "%s %s", 1));
  EXPECT_FALSE(fileExists(log->logPathFilename()));
}

TEST_F(LogFile, ModesNoneAndQuietWriteNothing) {
  for (LogOut mode : {LogOut::None, LogOut::Quiet}) {
    auto log = std::make_shared<TLog>(dir.path(), dir.path() + "m.log", mode, true, true, false, true, false);
    testing::internal::CaptureStdout();
    g_logInfo(log, "info");
    g_logExclamation(log, "warn");
    g_logDocStart(log, "d");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(fileExists(dir.path() + "m.log"));
  }
}

TEST_F(LogFile, NullLogIsSilent) {
  SGlobalLogGuard keep;
  g_log.reset();
  std::shared_ptr<TLog> none;
  EXPECT_NO_THROW(g_logInfo(none, "x %d", 1));
  EXPECT_NO_THROW(g_logExclamation(static_cast<TLog*>(nullptr), "x"));
  EXPECT_NO_THROW(g_logDocStart(none, "d"));
  EXPECT_NO_THROW(g_logDocEnd(none, "d", 1));
  EXPECT_NO_THROW(g_info("x %s", "y"));
  EXPECT_NO_THROW(g_exclamation("x"));
  EXPECT_NO_THROW(g_docStart("d"));
  EXPECT_NO_THROW(g_docEnd("d", 2));
}

TEST_F(LogFile, GlobalFunctionsUseGLog) {
  SGlobalLogGuard keep;
  g_log = fileLog(dir.path());
  g_info("i %u", 7u);
  g_exclamation("w %s", std::string("s"));
  g_docStart("a.xml");
  g_docEnd("a.xml", 9);
  auto l = lines(text(g_log));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(afterStamp(l[0]), ": i 7");
  EXPECT_EQ(afterStamp(l[1]), "! w s");
  EXPECT_EQ(afterStamp(l[2]), ": 'a.xml' -> Start");
  EXPECT_EQ(afterStamp(l[3]), ": 'a.xml' -> End (9)");
}

TEST_F(LogFile, FormatMismatchRaisesAndWritesNothing) {
  auto log = fileLog(dir.path());
  // The first call lacks an argument, the second passes text for a number. Formatting comes before
  // the file is opened, so no file is left behind.
  EXPECT_THROW(g_logInfo(log, "%s and %s", "one"), EFormatError);
  EXPECT_THROW(g_logExclamation(log, "%d", "text"), EFormatError);
  EXPECT_FALSE(fileExists(log->logPathFilename()));
  // The lock was released: the log still works.
  g_logInfo(log, "fine");
  EXPECT_EQ(lines(text(log)).size(), 1u);
}

TEST_F(LogFile, UnopenableFileRaisesNamingIt) {
  std::string path = dir.path() + "missing/sub/x.log";
  auto log = std::make_shared<TLog>(dir.path(), path, LogOut::File, true, true, false, true, false);
  try {
    // The log does not create missing folders: opening fails, and the exception names the path.
    log->addMessage("line");
    FAIL() << "no error";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  // Its digest is already kept: the same line is not tried again.
  EXPECT_NO_THROW(log->addMessage("line"));
  // This line has a stamp and other words, so it is not a repeat and the open is tried again.
  EXPECT_THROW(g_logInfo(log, "through the free function"), EFileError);
  // ... and the lock is free again afterwards.
  EXPECT_THROW(g_logExclamation(log, "again"), EFileError);
}

TEST_F(LogFile, StdoutPrintsEveryTime) {
  auto log = std::make_shared<TLog>(dir.path(), "", LogOut::Stdout, true, true, false, true, false);
  testing::internal::CaptureStdout();
  g_logInfo(log, "same");
  g_logInfo(log, "same");
  std::string out = testing::internal::GetCapturedStdout();
  auto l = lines(out);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(afterStamp(l[0]), ": same");
  EXPECT_EQ(afterStamp(l[1]), ": same");
  EXPECT_FALSE(fileExists(log->logPathFilename()));
}

TEST_F(LogFile, CleanTruncatesAndLeavesMissingMissing) {
  auto log = fileLog(dir.path());
  log->clean();
  EXPECT_FALSE(fileExists(log->logPathFilename()));
  g_logInfo(log, "a");
  ASSERT_FALSE(text(log).empty());
  log->clean();
  EXPECT_TRUE(fileExists(log->logPathFilename()));
  EXPECT_EQ(text(log), "");
}

TEST_F(LogFile, ExistsCacheFollowsTheFile) {
  auto log = fileLog(dir.path());
  EXPECT_FALSE(log->logFileExists());
  dir.write("test.log", "");
  // A false answer is not kept, so a file that appears later is noticed.
  EXPECT_TRUE(log->logFileExists());
  removeFile(dir.path() + "test.log");
  EXPECT_TRUE(log->logFileExists());  // only ever moves from false to true
}

// A bare name lives under the folder's logs/; a file of that name in the current
// directory is another file and must not count as the log's.
TEST_F(LogFile, BareNameExistsTestUsesTheFinalPath) {
  TempDir cwd;
  cwd.write("app.log", "not the log");
  TCurrentDirGuard guard(cwd.path());
  ASSERT_TRUE(guard.ok());
  TLog log(dir.path(), "app.log", LogOut::File, true, true, false, true, false);
  EXPECT_EQ(log.logPathFilename(), dir.path() + "logs/app.log");
  EXPECT_FALSE(log.logFileExists());
}

TEST_F(LogFile, CopiesAndSessionLogs) {
  TLog log(dir.path(), "", LogOut::File, true, false, true, true, true, "carried", "");
  EXPECT_FALSE(log.debugLevel());  // whatever was given
  // Set before the copies are made: both kinds take the mode over, while plain below shows that it
  // is off by default.
  log.parallelMode();
  auto c = log.copy("other");
  EXPECT_EQ(c->carriedName(), "other");
  EXPECT_EQ(c->session(), "");
  EXPECT_EQ(c->logPathFilename(), log.logPathFilename());
  EXPECT_TRUE(c->isParallelMode());
  EXPECT_TRUE(c->infoLevel());
  EXPECT_FALSE(c->warningsLevel());
  EXPECT_TRUE(c->startEndLevel());
  EXPECT_TRUE(c->autoClear());
  EXPECT_EQ(c->outMode(), LogOut::File);

  // A session log keeps the carried name and gets a file of its own, whereas copy replaces the
  // name and goes on writing to the same file.
  auto s = log.newSessionLog("S9");
  EXPECT_EQ(s->carriedName(), "carried");
  EXPECT_EQ(s->session(), "S9");
  EXPECT_EQ(s->logPathFilename(), dir.path() + "morvik.S9.log");
  EXPECT_TRUE(s->isParallelMode());

  TLog plain(dir.path(), "", LogOut::File, true, true, false, false, false);
  EXPECT_FALSE(plain.isParallelMode());
  EXPECT_FALSE(plain.copy("")->isParallelMode());
}

// A fresh object starts with an empty written set.
TEST_F(LogFile, NewObjectWritesWhatTheOldOneSuppressed) {
  auto a = fileLog(dir.path());
  a->addMessage("same line");
  auto b = a->copy("");
  b->addMessage("same line");
  EXPECT_EQ(text(a), "same line\nsame line\n");
}

TEST_F(LogFile, ThreadsWriteWholeLines) {
  auto log = fileLog(dir.path());
  constexpr int kThreads = 8, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&log, t] {
      // Thread and line number make the 1600 messages different, so none is dropped as a repeat
      // and the count must be exact.
      for (int i = 0; i < kEach; ++i) g_logInfo(log, "thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  auto l = lines(text(log));
  ASSERT_EQ(l.size(), static_cast<std::size_t>(kThreads * kEach));
  std::set<std::string> seen;
  for (const auto& line : l) {
    ASSERT_TRUE(hasStamp(line)) << line;
    seen.insert(afterStamp(line));
  }
  EXPECT_EQ(seen.size(), l.size());
}

// Replacing g_log while someone still logs through a copy keeps that object alive.
TEST_F(LogFile, ReplacedGlobalLogStaysAliveForHolders) {
  SGlobalLogGuard keep;
  g_log = fileLog(dir.path());
  std::weak_ptr<TLog> weak = g_log;
  std::shared_ptr<TLog> held = g_log;
  TempDir other;
  g_log = fileLog(other.path());
  ASSERT_FALSE(weak.expired());
  g_logInfo(held, "still here");
  EXPECT_EQ(lines(readFile(held->logPathFilename())).size(), 1u);
  // held was the last owner, as g_log points to another object by now, so the first log is
  // destroyed here.
  held.reset();
  EXPECT_TRUE(weak.expired());
}

// Long lines from a log and its copy, each under its own lock, into one file: every line
// arrives whole (a line longer than a stdio buffer used to go out in pieces).
TEST(LogLines, LongLinesFromCopiesNeverInterleave) {
  TempDir dir;
  auto log = fileLog(dir.path());
  auto copy = log->copy("copy");
  const std::string payloadA(20000, 'a'), payloadB(20000, 'b');
  auto writer = [](std::shared_ptr<TLog> l, const std::string& payload) {
    // The counter keeps the lines of one writer apart; equal lines in one second would be dropped,
    // and the total of 80 would not be reached.
    for (int i = 0; i < 40; ++i) g_logInfo(l, "%d %s", i, payload);
  };
  std::thread ta(writer, log, payloadA), tb(writer, copy, payloadB);
  ta.join();
  tb.join();
  const auto l = lines(readFile(log->logPathFilename()));
  ASSERT_EQ(l.size(), 80u);
  for (const std::string& line : l) {
    ASSERT_TRUE(hasStamp(line));
    const std::string rest = afterStamp(line);
    // The search starts at 2 to pass the mark and its blank: in ": 7 aaa" it finds the blank after
    // the 7, and the payload follows.
    const std::size_t blank = rest.find(' ', 2);
    ASSERT_NE(blank, std::string::npos);
    const std::string payload = rest.substr(blank + 1);
    EXPECT_TRUE(payload == payloadA || payload == payloadB) << rest.substr(0, 40);
  }
}

TEST(LogLines, LongStdoutLinesGoOutWhole) {
  TempDir dir;
  const std::string out = dir / "stdout.txt";
  // Text still in the buffer belongs to the old stdout and must leave before the descriptor is
  // redirected.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ::dup2(fd, STDOUT_FILENO);
  ::close(fd);
  auto a = std::make_shared<TLog>(dir.path(), "", LogOut::Stdout, true, true, false, false, false);
  auto b = a->copy("other");
  const std::string payloadA(30000, 'x'), payloadB(30000, 'y');
  std::thread ta([&] { for (int i = 0; i < 20; ++i) g_logInfo(a, "%s", payloadA); });
  std::thread tb([&] { for (int i = 0; i < 20; ++i) g_logInfo(b, "%s", payloadB); });
  ta.join();
  tb.join();
  // The buffer must be emptied while the descriptor still leads to the file; later the rest of the
  // lines would land on the real stdout and be missing below.
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  const auto l = lines(readFile(out));
  ASSERT_EQ(l.size(), 40u);
  for (const std::string& line : l) {
    const std::string payload = afterStamp(line).substr(2);
    EXPECT_TRUE(payload == payloadA || payload == payloadB) << line.substr(0, 40);
  }
}

// The child of a death test is a fork of this process, so it writes into this test's folders.
class LogFatal : public testing::Test {};

TEST_F(LogFatal, ErrorWritesTheFinishedMessageOnce) {
  SGlobalLogGuard keep;
  g_log.reset();
  // The %% shows that the message is formatted even without arguments. The anchors cover the whole
  // of stderr, so a second copy of the message would not match.
  EXPECT_EXIT(g_error("100%% done"), testing::ExitedWithCode(1), "^100% done\n$");
}

TEST_F(LogFatal, ErrorEndsWithoutStaticDestructorsOrExitHandlers) {
  SGlobalLogGuard keep;
  g_log.reset();
  // Worker threads may still use globals: nothing may be torn down under them.
  EXPECT_EXIT(
      {
        static struct SNoisy {
          // Output on stderr makes a run of this destructor visible: the anchored pattern below
          // would no longer match. The block runs in the child, so nothing is registered in the
          // test process.
          ~SNoisy() { std::fputs("static destructor ran\n", stderr); }
        } noisy;
        (void)noisy;
        std::atexit([] { std::fputs("exit handler ran\n", stderr); });
        g_error("fatal");
      },
      testing::ExitedWithCode(1), "^fatal\n$");
}

TEST_F(LogFatal, ErrorWithBadFormatWritesTheFormatError) {
  SGlobalLogGuard keep;
  g_log.reset();
  // The mismatch does not surface as an exception here; the process still ends with code 1, and
  // the text it writes contains the format.
  EXPECT_EXIT(g_error("missing %s"), testing::ExitedWithCode(1), "missing %s");
}

TEST_F(LogFatal, ErrorLineGoesToTheLogWhateverTheSwitches) {
  SGlobalLogGuard keep;
  TempDir dir;
  g_log = fileLog(dir.path(), false, false, false);
  EXPECT_EXIT(g_error("fatal thing"), testing::ExitedWithCode(1), "fatal thing");
  auto l = lines(readFile(dir.path() + "test.log"));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_TRUE(hasStamp(l[0]));
  // Fatal lines carry a three-byte mark of their own, not the : or ! of the other levels.
  EXPECT_EQ(afterStamp(l[0]), "\xE2\x97\xBE fatal thing");
}

TEST_F(LogFatal, ErrorWithUnwritableLogStillExits) {
  SGlobalLogGuard keep;
  TempDir dir;
  // The folder is missing, so the log cannot be opened. g_error must still end with code 1, and
  // the path in its output shows that the failure to log is reported.
  g_log = std::make_shared<TLog>(dir.path(), dir.path() + "no/such/x.log", LogOut::File, true, true, false, true, false);
  EXPECT_EXIT(g_error("lost"), testing::ExitedWithCode(1), "no/such/x.log");
}
