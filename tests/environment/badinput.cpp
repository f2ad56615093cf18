// Bad input to every export: null and empty texts, a folder that is a file, a read-only
// package and a log that cannot be written. Each gets an answer and a log line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "commons/platform.h"
#include "tests/environment/envfixture.h"

namespace {

// Runs the body in a child process and answers its exit code. As root (who writes
// anywhere) the child first becomes the unprivileged user "nobody".
int runUnprivileged(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(EnvLibrary, NullAndEmptyTexts) {
  ASSERT_TRUE(init());
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(none ? "empty" : "null");
    EXPECT_EQ(checkResourceFile(none), "");
    EXPECT_FALSE(checkXsd(none));
    EXPECT_FALSE(initNewPackage(none));
    copyResource(none, none);  // no new package on this thread after the failed one
    EXPECT_FALSE(isValidPackageFolder(none));
  }
  const std::string log = pkg.log();
  for (const char* line : {"! No resource file name given", "! No schema file name given",
                           "! Package folder can not be empty ''",
                           "! No new package folder is defined to copy the resource '' into",
                           "! Folder '' is not valid Morvik Packaging folder"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  // A new package, then empty names and sources for the copy.
  TempDir work;
  ASSERT_TRUE(initNewPackage(work.path() + "new/"));
  copyResource(nullptr, pkg.path());
  copyResource("fonts", static_cast<const char*>(nullptr));
  EXPECT_NE(pkg.log().find("! Undefined resource ''"), std::string::npos) << pkg.log();
  EXPECT_NE(pkg.log().find("! Undefined resource 'fonts'"), std::string::npos) << pkg.log();
}

TEST_F(EnvLibrary, FolderThatIsAFile) {
  ASSERT_TRUE(init());
  TempDir work;
  const std::string file = work.write("plain", "a file, not a folder");
  EXPECT_FALSE(initNewPackage(file));
  EXPECT_NE(pkg.log().find("! libenv_initNewPackage: "), std::string::npos) << pkg.log();
  EXPECT_EQ(readFile(file), "a file, not a folder");
  EXPECT_FALSE(isValidPackageFolder(file.c_str()));
  // A package whose resources folder is a file.
  work.write("pkg/resources", "a file");
  EXPECT_FALSE(initNewPackage(work.path() + "pkg/"));
  EXPECT_FALSE(checkXsd(work.path() + "pkg/resources/morvik.xsd"));
  // A source package that is a file.
  ASSERT_TRUE(initNewPackage(work.path() + "new/"));
  copyResource("fonts", file);
  EXPECT_NE(pkg.log().find("! Undefined resource 'fonts'"), std::string::npos) << pkg.log();
  // A resource reference to copy whose folder is a file.
  work.write("logo.png", "png");
  TCurrentDirGuard here(work.path() + "pkg/");
  EXPECT_EQ(checkResourceFile(("res://" + work.path() + "logo.png").c_str()), "");
  EXPECT_NE(pkg.log().find("! libenv_checkResourceFile: "), std::string::npos) << pkg.log();
}

TEST_F(EnvLibrary, ReadOnlyPackage) {
  TempDir source;
  source.write("resources/fonts/a.ttf", "a");
  pkg.write("resources/morvik.xsd", "<!-- Build 10100 -->\r\n");
  // Everyone may read and the log may be written; nothing else may change.
  for (const std::string& folder : {pkg.path(), source.path()}) ::chmod(folder.c_str(), 0755);
  ::chmod(pkg.home.mkdir("logs").c_str(), 0777);
  for (const char* sub : {"resources", "resources/fonts", "resources/images", "resources/xml", "output"})
    ::chmod((pkg.path() + sub).c_str(), 0555);
  const int code = runUnprivileged([&] {
    if (!init()) return 1;
    if (initNewPackage(pkg.path())) return 2;
    if (checkXsd(pkg.path() + "resources/morvik.xsd")) return 3;
    copyResource("fonts", source.path());
    return 0;
  });
  for (const char* sub : {"resources", "resources/fonts", "resources/images", "resources/xml", "output"})
    ::chmod((pkg.path() + sub).c_str(), 0755);
  ASSERT_EQ(code, 0);
  const std::string log = pkg.log();
  EXPECT_NE(log.find("! Can not write the file '" + pkg.path() + "resources/morvik.xsd'"), std::string::npos) << log;
  EXPECT_NE(log.find("! Can not write the file '" + pkg.path() + "resources/images/preview-logo.svg'"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("! Can not copy the file '" + source.path() + "resources/fonts/a.ttf'"), std::string::npos)
      << log;
  EXPECT_EQ(readFile(pkg.path() + "resources/morvik.xsd"), "<!-- Build 10100 -->\r\n");
  EXPECT_FALSE(pathExists(pkg.path() + "resources/fonts/a.ttf"));
}

// Warnings of a log that cannot be written go to standard error; the work goes on.
TEST_F(EnvLibrary, LogThatCannotBeWritten) {
  pkg.write(".conf.json", R"({"log": {"out": "file", "info": true, "warnings": true,)"
                          R"( "path": "/no/such/folder/morvik.log"}})");
  ASSERT_TRUE(init(nullptr));  // its information line cannot be written either
  ASSERT_TRUE(init());
  TempDir work, source;
  source.write("resources/extra/one.txt", "1");
  source.write("resources/fonts/a.ttf", "a");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(initNewPackage(work.path() + "new/"));
  copyResource("extra", source.path());
  copyResource("fonts", source.path());
  EXPECT_FALSE(isValidPackageFolder(work.path().c_str()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("LibMorvikEnv.so: Can not copy the file '" + source.path() + "resources/extra/one.txt'"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("LibMorvikEnv.so: libenv_isValidPackageFolder: "), std::string::npos) << err;
  EXPECT_EQ(readFile(work.path() + "new/resources/fonts/a.ttf"), "a");
}
