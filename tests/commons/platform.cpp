/*
 * Checks the layer over the operating system: folders and paths, child processes, dynamic
 * libraries and the replacing of files. Tests that touch files work in a temporary folder and
 * often count its entries at the end, so that leftovers show. A replacing file collects its writes
 * apart from the target, and the target changes only at commit. Some tests need a second process
 * or thread: one runs its own program again, one kills a forked writer, and one reads while
 * another thread writes.
 */
#include "commons/platform.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "tests/support/testutil.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

TEST(Platform, ProfileFolderPrefersUserProfile) {
  EnvGuard up("USERPROFILE", "/tmp/up");
  EnvGuard home("HOME", "/tmp/home");
  EXPECT_EQ(profileFolder(), "/tmp/up");
}

TEST(Platform, ProfileFolderFallsBackToHome) {
  EnvGuard up("USERPROFILE", nullptr);
  EnvGuard home("HOME", "/tmp/home");
  EXPECT_EQ(profileFolder(), "/tmp/home");
}

TEST(Platform, CurrentDirGuardRestoresOnException) {
  TempDir dir;
  std::string before = currentDir();
  try {
    TCurrentDirGuard g(dir.path());
    ASSERT_TRUE(g.ok());
    EXPECT_EQ(absolutePath(currentDir()), absolutePath(dir.path()));
    // The guard is destroyed while the exception unwinds, so the old directory is back before the
    // check after the catch.
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(currentDir(), before);
}

TEST(Platform, CurrentDirGuardToMissingFolderStays) {
  std::string before = currentDir();
  {
    TCurrentDirGuard g("/nonexistent/folder/for/sure");
    EXPECT_FALSE(g.ok());
    EXPECT_EQ(currentDir(), before);
  }
  // Checked again after the guard is gone: a guard that could not change the directory must not
  // move it on its way out either.
  EXPECT_EQ(currentDir(), before);
}

TEST(Platform, RunProcessPassesArgumentsWithoutShell) {
  TempDir dir;
  std::string target = dir / "a; touch injected";
  // The whole text is one argument: no shell sees the ";".
  EXPECT_EQ(runProcess({"touch", target}), 0);
  EXPECT_TRUE(fileExists(target));
  EXPECT_FALSE(fileExists(dir / "injected"));
  // A shell would have run the second command in the current directory, so the file is looked for
  // there too.
  EXPECT_FALSE(fileExists("injected"));
}

TEST(Platform, RunProcessExitCodes) {
  EXPECT_EQ(runProcess({"sh", "-c", "exit 3"}), 3);
  std::string err;
  // -1 means that no program ran, which keeps it apart from an exit code such as the 3 above; an
  // empty argument list is answered the same way.
  EXPECT_EQ(runProcess({"/nonexistent/program"}, &err), -1);
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(runProcess({}, &err), -1);
}

TEST(Platform, DynamicLoading) {
  TDynLib lib("libz.so.1");
  ASSERT_TRUE(lib.loaded()) << lib.error();
  EXPECT_NE(lib.symbol("zlibVersion"), nullptr);
  EXPECT_EQ(lib.symbol("noSuchSymbolHere"), nullptr);
  TDynLib missing("LibDoesNotExist.so");
  EXPECT_FALSE(missing.loaded());
  EXPECT_FALSE(missing.error().empty());
  // Asking a library that did not load for a symbol gives null, as for an unknown symbol.
  EXPECT_EQ(missing.symbol("x"), nullptr);
}

// A program started by a relative path still knows its folder after the directory
// changes: the test runs itself so, in its own folder.
TEST(Platform, ModuleFolderOfAProgramStartedByARelativePath) {
  // The variable marks the second run. It moves to another directory first, where the relative
  // path it was started by no longer leads to the program. Without this branch the child would
  // start itself again and again.
  if (const char* expected = std::getenv("MORVIK_MODULE_FOLDER")) {
    ASSERT_TRUE(changeDir("/"));
    EXPECT_EQ(moduleFolder(), expected);
    return;
  }
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string folder = self.parent_path().string() + "/";
  EXPECT_EQ(moduleFolder(), folder);
  TCurrentDirGuard cwd(folder);
  ASSERT_TRUE(cwd.ok());
  // Set before the start so that the child inherits it. The filter limits the child to this test,
  // and its exit code carries the result back: 0 only if its checks passed.
  EnvGuard expected("MORVIK_MODULE_FOLDER", folder.c_str());
  const int rc = runProcess({"./" + self.filename().string(), "--gtest_filter=Platform.ModuleFolderOf*"});
  EXPECT_EQ(rc, 0);
}

TEST(Platform, PathSeparators) {
  EXPECT_TRUE(isPathSeparator('/'));
  EXPECT_TRUE(isPathSeparator('\\'));
  EXPECT_FALSE(isPathSeparator(':'));
  // Both kinds of separator count: the slash is at 1, the backslash at 3, and the last one wins.
  EXPECT_EQ(lastSeparator("a/b\\c"), 3u);
  EXPECT_EQ(lastSeparator("abc"), std::string::npos);
  EXPECT_EQ(toSlashes("a\\b\\c"), "a/b/c");
}

TEST(Platform, SafeFileNames) {
  struct Case { const char* name; bool safe; };
  const Case cases[] = {
      {"a.png", true},       {"", false},         {"..", false},        {"a/b.png", false},
      {"a\\b.png", false},   {"..\\x.png", false}, {"C:x.png", false},  {"x..png", false},
      {"logo-1.PNG", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeFileName(c.name), c.safe) << c.name;
  // The length is given because the name has a zero byte inside; as a plain C string it would end
  // after "a" and look harmless.
  EXPECT_FALSE(isSafeFileName(std::string_view("a\0b", 3)));
}

TEST(Platform, FileSystemChecks) {
  TempDir dir;
  std::string f = dir.write("x.txt", "1");
  EXPECT_TRUE(fileExists(f));
  EXPECT_FALSE(folderExists(f));
  EXPECT_TRUE(folderExists(dir.path()));
  EXPECT_FALSE(fileExists(dir.path()));
  EXPECT_TRUE(pathExists(f));
  EXPECT_FALSE(pathExists(""));
  EXPECT_TRUE(createFolder(dir / "sub"));
  // Only the last folder of a path is created, so a missing parent makes it fail.
  EXPECT_FALSE(createFolder(dir / "missing/sub"));
  EXPECT_TRUE(copyFileKeep(f, dir / "y.txt"));
  EXPECT_EQ(readFile(dir / "y.txt"), "1");
}

TEST(Platform, FilesAreReplacedWhole) {
  TempDir dir;
  const std::string target = dir / "res.bin";
  ASSERT_TRUE(writeFileReplacing(target, "first"));
  EXPECT_EQ(readFile(target), "first");
  ASSERT_TRUE(writeFileReplacing(target, ""));
  EXPECT_EQ(readFile(target), "");
  EXPECT_FALSE(writeFileReplacing(dir / "missing/res.bin", "x"));
  const std::string src = dir.write("src.txt", "copied");
  ASSERT_TRUE(copyFileKeep(src, target));
  EXPECT_EQ(readFile(target), "copied");
  // A source that cannot be read must leave the existing target untouched.
  EXPECT_FALSE(copyFileKeep(dir / "none.txt", target));
  EXPECT_EQ(readFile(target), "copied");
  // No temporary file stays behind, after success or failure.
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
  }
  // The two are res.bin and src.txt.
  EXPECT_EQ(entries, 2u);
}

// A file written in pieces: the old file stays until commit, a header can be put right
// afterwards, and a file given up or spoilt leaves no temporary behind.
TEST(Platform, AFileWrittenInPiecesReplacesTheOldOneAtCommit) {
  TempDir dir;
  const std::string target = dir.write("out.pdf", "old");
  {
    TReplacingFile file(target);
    ASSERT_TRUE(file.opened());
    EXPECT_TRUE(file.write("%PDF-1.5\n") && file.write("body"));
    // Nine bytes for the header line, newline included, and four for the body.
    EXPECT_EQ(file.size(), 13u);
    // "%PDF-" takes bytes 0 to 4, so the version starts at 5. The overwrite has the same length
    // and leaves the size alone.
    EXPECT_TRUE(file.writeAt(5, "1.7"));
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(readFile(target), "old");
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(readFile(target), "%PDF-1.7\nbody");
  {
    TReplacingFile file(target);
    // No commit follows, so leaving the block drops the text and the old file stays.
    EXPECT_TRUE(file.write("given up"));
  }
  {
    // Overwriting past the end spoils the file: nothing more is written, commit fails.
    TReplacingFile file(target);
    EXPECT_TRUE(file.write("abc"));
    // Three bytes are written, and two more from offset 2 would end at 4.
    EXPECT_FALSE(file.writeAt(2, "cd"));
    EXPECT_TRUE(file.failed());
    EXPECT_FALSE(file.write("more"));
    EXPECT_FALSE(file.commit());
  }
  EXPECT_EQ(readFile(target), "%PDF-1.7\nbody");
  TReplacingFile missing(dir / "missing/out.pdf");
  EXPECT_FALSE(missing.opened());
  EXPECT_FALSE(missing.write("x"));
  EXPECT_FALSE(missing.commit());
  std::size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
  }
  EXPECT_EQ(entries, 1u);
}

// A writer killed halfway (no destructor runs) leaves the folder as it was: the file has
// no name before it is committed.
TEST(Platform, AKilledWriterLeavesNoPartFile) {
  TempDir dir;
  const std::string target = dir / "out.pdf";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TReplacingFile file(target);
    // The child leaves by _exit or by the signal, never by returning, so it neither removes the
    // folder it shares with the parent nor runs further tests.
    if (!file.write(std::string(600 * 1024, 'x'))) _exit(2);
    raise(SIGKILL);
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Exit code 2 would mean that the write failed and 3 that the signal did not end the child;
  // neither would test a killed writer.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Writes are gathered before they reach the file: many small ones and a large one come
// out in order, and an overwrite may reach into what is written and what is gathered.
TEST(Platform, AFileWrittenInManyPiecesKeepsEveryByte) {
  TempDir dir;
  const std::string target = dir / "many.bin";
  std::string expected;
  TReplacingFile file(target);
  ASSERT_TRUE(file.opened());
  for (int i = 0; i < 20000; ++i) {
    const std::string piece = std::to_string(i) + (i % 7 ? " " : "\n");
    ASSERT_TRUE(file.write(piece));
    expected += piece;
  }
  const std::string large(600 * 1024, 'L');
  ASSERT_TRUE(file.write(large));
  expected += large;
  ASSERT_TRUE(file.write("tail"));
  expected += "tail";
  EXPECT_EQ(file.size(), expected.size());
  // Across the end of the large write and into the gathered tail.
  const std::string patch = "0123456789";
  const std::size_t at = expected.size() - 7;
  // The tail is the last 4 bytes and the patch starts 10 before the end, so its 7 bytes replace
  // six of the large write and the first of the tail.
  ASSERT_TRUE(file.writeAt(at - 3, patch.substr(0, 7)));
  expected.replace(at - 3, 7, patch.substr(0, 7));
  // This one lands in the very first pieces, written long before.
  ASSERT_TRUE(file.writeAt(1, "xy"));
  expected.replace(1, 2, "xy");
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(readFile(target), expected);
}

TEST(Platform, AReaderSeesTheOldFileOrTheWholeNewOne) {
  TempDir dir;
  const std::string target = dir / "shared.bin";
  const std::string a(256 * 1024, 'a'), b(256 * 1024, 'b');
  // The file exists before the reader starts, so an empty read counts as torn as well.
  ASSERT_TRUE(writeFileReplacing(target, a));
  std::atomic<bool> done{false};
  std::atomic<int> torn{0}, reads{0};
  std::thread reader([&] {
    while (!done.load()) {
      std::ifstream in(target, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string got = ss.str();
      // Each content is one repeated letter, so a mixture or a shortened file equals neither.
      if (got != a && got != b) ++torn;
      ++reads;
    }
  });
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(writeFileReplacing(target, i % 2 ? a : b));
  while (reads.load() < 20) std::this_thread::yield();
  // Set only after at least 20 reads, so the test cannot pass without the reader having looked.
  // The join comes before the count is taken.
  done = true;
  reader.join();
  EXPECT_EQ(torn.load(), 0);
}
