// The editor's reading of .conf.json.
#include "editor/core/confsettings.h"

#include <gtest/gtest.h>

#include "tests/support/testutil.h"

namespace {

TEST(ConfSettings, LogOut) {
  struct Case {
    const char* json;
    ELogOut out;
  } cases[] = {
      {R"({"log":{"out":"Quiet"}})", ELogOut::Quiet},
      {R"({"log":{"out":"stdout"}})", ELogOut::StandardOutput},
      {R"({"log":{"out":"stderr"}})", ELogOut::File},
      {R"({"log":{"out":"file"}})", ELogOut::File},
      {R"({"logs":{"out":"quiet"}})", ELogOut::Quiet},                      // the other name
      {R"({"log":{"out":"stdout"},"logs":{"out":"quiet"}})", ELogOut::StandardOutput},  // "log" wins
      {R"({"log":{}})", ELogOut::NotGiven},
      {R"({"threads":"4"})", ELogOut::NotGiven},  // no log object
  };
  for (const Case& c : cases) {
    TConfSettings conf;
    ASSERT_TRUE(g_readConfJsonText(c.json, conf)) << c.json;
    EXPECT_EQ(conf.log.out, c.out) << c.json;
  }
}

TEST(ConfSettings, MembersAndComments) {
  TConfSettings conf;
  conf.log.info = true;  // reset by each reading
  ASSERT_TRUE(g_readConfJsonText("# the libraries' comments\n{\"log\":{\"warnings\":true,\"start-end\":true,"
                                 "\"auto-clear\":true,\"path\":\"/l/\"},\"threads\":\"3\",\"pathout\":\"/o/\",}\n",
                                 conf));
  EXPECT_FALSE(conf.log.info);
  EXPECT_TRUE(conf.log.warnings);
  EXPECT_TRUE(conf.log.startEnd);
  EXPECT_TRUE(conf.log.autoClear);
  EXPECT_EQ(conf.log.path, "/l/");
  EXPECT_EQ(conf.threads, "3");
  EXPECT_EQ(conf.pathOut, "/o/");
  // Missing keys: Out, Path and PathOut keep their values, Threads goes back to "1".
  ASSERT_TRUE(g_readConfJsonText("{}", conf));
  EXPECT_EQ(conf.log.path, "/l/");
  EXPECT_EQ(conf.threads, "1");
  EXPECT_FALSE(conf.log.warnings);
}

TEST(ConfSettings, BrokenOrMissingFile) {
  TConfSettings conf;
  conf.log.out = ELogOut::Quiet;
  conf.log.info = true;
  EXPECT_FALSE(g_readConfJsonText("{\"log\": ", conf));
  EXPECT_FALSE(g_readConfJsonText("[1,2]", conf));
  EXPECT_EQ(conf.log.out, ELogOut::Quiet);  // the previous values stay
  EXPECT_TRUE(conf.log.info);
  TempDir dir;
  EXPECT_FALSE(g_readConfJson(dir / ".conf.json", conf));
  EXPECT_EQ(conf.log.out, ELogOut::Quiet);
  EXPECT_FALSE(conf.log.info);
  EXPECT_TRUE(g_readConfJson(dir.write(".conf.json", "{\"threads\":8}"), conf));
  EXPECT_EQ(conf.threads, "8");
}

}  // namespace
