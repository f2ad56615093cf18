// Which PDF files a run wrote into the output folder, and moving the one written.
#include "outside/morvik/outputfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <thread>

#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

void age(const std::string& path) {
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

TEST(OutputFiles, OnlyNewOrChangedPdfFilesCount) {
  TempDir out;
  age(out.write("same.pdf", "a"));
  age(out.write("rewritten.PDF", "b"));
  age(out.write("grown.pdf", "c"));
  const TFolderStamps before = stampPdfFiles(out.path());
  EXPECT_EQ(before.size(), 3u);
  out.write("rewritten.PDF", "b");  // same size, new time
  age(out.write("grown.pdf", "cc"));
  out.write("new.pdf", "d");
  out.write("notes.txt", "e");
  out.mkdir("folder.pdf");
  std::vector<std::string> changed = changedPdfFiles(out.path(), before);
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, (std::vector<std::string>{out / "grown.pdf", out / "new.pdf", out / "rewritten.PDF"}));
}

TEST(OutputFiles, AMissingFolderHasNoFiles) {
  EXPECT_TRUE(stampPdfFiles("/nonexistent-folder/").empty());
  EXPECT_TRUE(changedPdfFiles("/nonexistent-folder/", {}).empty());
}

TEST(OutputFiles, PlacingIntoAFileAFolderOrItself) {
  TempDir a, b;
  std::string error;
  const std::string from = a.write("doc.pdf", "new");
  EXPECT_EQ(placeFile(from, from, error), from);
  EXPECT_EQ(readFile(from), "new");
  b.write("x.pdf", "old");
  EXPECT_EQ(placeFile(from, b / "x.pdf", error), b / "x.pdf");
  EXPECT_EQ(readFile(b / "x.pdf"), "new");
  EXPECT_FALSE(fileExists(from));
  a.write("doc.pdf", "again");
  EXPECT_EQ(placeFile(from, b.path(), error), b / "doc.pdf");
  EXPECT_EQ(readFile(b / "doc.pdf"), "again");
  a.write("doc.pdf", "kept");
  EXPECT_EQ(placeFile(from, b / "none/x.pdf", error), "");
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readFile(from), "kept");
}

// A device or a pipe named as the output takes the bytes and stays what it is: a rename
// would have put a plain file in its place (as root, in place of /dev/null). A pipe only:
// a device replaced by a fault would be the machine's.
TEST(OutputFiles, PlacingIntoAPipeWritesThroughIt) {
  TempDir a;
  std::string error;
  const std::string from = a.write("doc.pdf", "%PDF-1.7 bytes");
  const std::string pipe = a / "pipe.pdf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string read;
  std::thread reader([&] { read = readFile(pipe); });
  EXPECT_EQ(placeFile(from, pipe, error), pipe) << error;
  reader.join();
  EXPECT_EQ(read, "%PDF-1.7 bytes");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_FALSE(fileExists(from));
}

}  // namespace
