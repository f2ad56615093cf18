// The settings dialog's working copy of .conf.json and the optimisation dialog's scales.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commons/platform.h"
#include "editor/core/confcopy.h"
#include "editor/core/optimizations.h"
#include "tests/support/testutil.h"

namespace {

nlohmann::json readJson(const std::string& file) { return nlohmann::json::parse(readFile(file)); }

TEST(ConfCopy, ReadsThroughTheCopyAndKeepsOtherMembers) {
  TempDir dir;
  const std::string home = dir.mkdir("home");
  dir.write("home/.conf.json", R"({
    # a comment the libraries' reader allows
    "lang": "fi", "default-font": "times", "later-member": [1, 2],
    "logs": {"out": "Quiet", "info": true, "warnings": false, "start-end": true, "path": "x.log"},
    "pathout": "$DEFAULT", "scale-small-caps": 0.5, "threads": 4, "mem-opt-on-every-page": 300,
    "time-limit": 45,
  })");
  TConfCopy copy(home);
  ASSERT_TRUE(copy.Open());
  EXPECT_TRUE(fileExists(home + ".copy-conf.json"));
  EXPECT_EQ(copy.ParseError(), "");
  SConfValues v;
  v.log.autoClear = true;  // missing in the file: stays
  copy.Fill(v);
  EXPECT_EQ(v.log.out, ELogOut::Quiet);
  EXPECT_TRUE(v.log.info);
  EXPECT_FALSE(v.log.warnings);
  EXPECT_TRUE(v.log.startEnd);
  EXPECT_TRUE(v.log.autoClear);
  EXPECT_EQ(v.log.path, "x.log");
  EXPECT_EQ(v.pathOut, "$DEFAULT");
  EXPECT_EQ(v.scaleSmallCaps, 0.5);
  EXPECT_EQ(v.threads, "4");
  EXPECT_EQ(v.memOpt, 300);
  EXPECT_EQ(v.timeLimit, 45);

  v.log.out = ELogOut::File;
  v.log.warnings = true;
  v.timeLimit = 10;
  v.pathOut = "$DEFAULT";
  ASSERT_EQ(copy.Save(v), "");
  const nlohmann::json saved = readJson(home + ".conf.json");
  EXPECT_EQ(saved, readJson(home + ".copy-conf.json"));
  EXPECT_EQ(saved["lang"], "fi");
  EXPECT_EQ(saved["default-font"], "times");
  EXPECT_EQ(saved["later-member"], nlohmann::json::array({1, 2}));
  EXPECT_FALSE(saved.contains("logs"));  // replaced by the member the libraries read
  EXPECT_EQ(saved["log"]["out"], "file");
  EXPECT_EQ(saved["log"]["warnings"], true);
  EXPECT_EQ(saved["log"]["auto-clear"], true);
  EXPECT_EQ(saved["log"]["path"], "x.log");
  EXPECT_EQ(saved["threads"], "4");
  EXPECT_EQ(saved["time-limit"], 10);
  EXPECT_EQ(saved["mem-opt-on-every-page"], 300);
  EXPECT_EQ(saved["scale-small-caps"], 0.5);
  EXPECT_FALSE(pathExists(home + "$DEFAULT"));  // the marker is no folder to make
  copy.Close();
  EXPECT_FALSE(fileExists(home + ".copy-conf.json"));
}

TEST(ConfCopy, OutputFolderIsMade) {
  TempDir dir;
  const std::string home = dir.mkdir("home");
  dir.write("home/.conf.json", "{}");
  TConfCopy copy(home);
  ASSERT_TRUE(copy.Open());
  SConfValues v;
  v.pathOut = dir / "out/deeper";
  ASSERT_EQ(copy.Save(v), "");
  EXPECT_TRUE(folderExists(dir / "out/deeper"));
  const nlohmann::json saved = readJson(home + ".conf.json");
  EXPECT_EQ(saved["log"]["out"], "file");
  EXPECT_EQ(saved["mem-opt-on-every-page"], 200);
}

// A file that does not parse is never written over: its other members would be lost.
TEST(ConfCopy, UnreadableFileIsNotSaved) {
  TempDir dir;
  const std::string home = dir.mkdir("home");
  const std::string broken = "{\"lang\": \"fi\", \"log\": {\"out\": }";
  dir.write("home/.conf.json", broken);
  TConfCopy copy(home);
  ASSERT_TRUE(copy.Open());
  EXPECT_NE(copy.ParseError(), "");
  SConfValues v;
  v.log.out = ELogOut::StandardOutput;
  copy.Fill(v);
  EXPECT_EQ(v.log.out, ELogOut::StandardOutput);  // unchanged
  const std::string error = copy.Save(v);
  EXPECT_NE(error.find(home + ".conf.json"), std::string::npos) << error;
  EXPECT_NE(error.find(copy.ParseError()), std::string::npos) << error;
  EXPECT_EQ(readFile(home + ".conf.json"), broken);
  EXPECT_EQ(readFile(home + ".copy-conf.json"), broken);
  // Not an object either.
  dir.write("home/.conf.json", "[1]");
  ASSERT_TRUE(copy.Open());
  EXPECT_NE(copy.Save(v), "");
  EXPECT_EQ(readFile(home + ".conf.json"), "[1]");
}

TEST(ConfCopy, MissingConfigurationCopiesAndWritesNothing) {
  TempDir dir;
  const std::string home = dir.mkdir("home");
  TConfCopy copy(home);
  EXPECT_FALSE(copy.Open());
  EXPECT_FALSE(fileExists(home + ".copy-conf.json"));
  EXPECT_EQ(copy.Save(SConfValues{}), "");
  EXPECT_FALSE(fileExists(home + ".conf.json"));
  copy.Close();
}

TEST(Optimizations, TimeLimits) {
  struct Case {
    int position, seconds;
    const char* label;
  } cases[] = {{0, 0, "infinite"},  {1, 5, "5 s"},          {2, 10, "10 s"},         {3, 30, "30 s"},
               {4, 60, "minute"},   {5, 120, "2 minutes"},  {6, 300, "5 minutes"},   {7, 600, "10 minutes"},
               {8, 1000, "16 minutes"}};
  for (const Case& c : cases) {
    EXPECT_EQ(g_timeLimitOfPosition(c.position), c.seconds);
    EXPECT_EQ(g_timeLimitPosition(c.seconds), c.position);
    EXPECT_EQ(g_timeLimitLabel(c.seconds), c.label);
  }
  for (int off : {45, -5, 7, 100000}) EXPECT_EQ(g_timeLimitPosition(off), 2) << off;
  EXPECT_EQ(g_timeLimitLabel(45), "0 minutes");
}

TEST(Optimizations, MemoryIntervals) {
  struct Case {
    int pages, position;
  } cases[] = {{0, 0}, {100, 1}, {200, 2}, {300, 3}, {1000, 10}, {250, 2}, {-100, 2}, {1100, 2}};
  for (const Case& c : cases) EXPECT_EQ(g_memoryPosition(c.pages), c.position) << c.pages;
  EXPECT_EQ(g_memoryOfPosition(2), 200);
  EXPECT_EQ(g_memoryLabel(200), "Every 200 pages");
  EXPECT_EQ(g_memoryLabel(0), "Disabled!");
  EXPECT_EQ(g_memoryLabel(-3), "Disabled!");
}

TEST(Optimizations, Advice) {
  const std::string memory =
      "You turned off memory optimization; especially with large documents, memory usage can reach several gigabytes.";
  const std::string time =
      "The time limit is a recommendation; a typical document should complete easily in a few seconds, but for large "
      "reports or in the event of a problem, it\u2019s a good idea to set a time limit for document completion.";
  EXPECT_EQ(g_optimizationAdvice(200, 10), "");
  EXPECT_EQ(g_optimizationAdvice(0, 10), memory);
  EXPECT_EQ(g_optimizationAdvice(200, 0), time);
  EXPECT_EQ(g_optimizationAdvice(0, 0), memory + "\n\n" + time);
}

}  // namespace
