// Unpacking hostile archives made here with libzip: what may not be written is refused
// with a warning naming the member, everything else still arrives, and nothing is ever
// written outside the destination or through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "pac/zip/unzip.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "tests/support/logcapture.h"
#include "tests/support/testutil.h"
#include "tests/support/zipmaker.h"

namespace {

namespace fs = std::filesystem;

// The destination lies one level below root/, so a member that climbs out by one step still lands
// in the temporary folder, where outside() finds it. dir comes first because the initialisers of
// zip and dest use it. dest ends in a slash, and the tests append names to it directly.
struct Unzip : testing::Test {
  TempDir dir;
  TLogCapture log;
  std::string zip = dir / "in.zip";
  std::string dest = dir.mkdir("root/dest");  // root/ stands for "outside"

  // Every file below root/ other than the destination's, by path relative to root/.
  std::vector<std::string> outside() const {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dir / "root")) {
      const std::string rel = fs::relative(e.path(), dir / "root").generic_string();
      // With position 0, rfind only tests the beginning: "dest/a.txt" is dropped and "evil.txt" is
      // kept.
      if (rel.rfind("dest", 0) != 0) found.push_back(rel);
    }
    return found;
  }
  std::vector<std::string> inside() const {
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(dest))
      found.push_back(fs::relative(e.path(), dest).generic_string());
    // The directory iterator gives no fixed order, so the list is sorted before tests compare it.
    // Folders are in it as well as files.
    std::sort(found.begin(), found.end());
    return found;
  }
};

struct SHostileName {
  const char* name;
  // The text expected after "is not extracted: " in the warning.
  const char* why;
};

// Unzip is already a testing::Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class HostileNames : public Unzip, public testing::WithParamInterface<SHostileName> {};

// The hostile member stands between two good ones: the one after it shows that a refusal skips a
// single member and does not end the extraction, though the result is still false.
TEST_P(HostileNames, AreRefusedAndTheRestIsWritten) {
  TZipMaker maker(zip);
  maker.file("good.txt", "good");
  maker.file(GetParam().name, "evil");
  maker.file("later/also.txt", "also");
  ASSERT_TRUE(maker.close());
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_EQ(readFile(dest + "good.txt"), "good");
  EXPECT_EQ(readFile(dest + "later/also.txt"), "also");
  EXPECT_TRUE(outside().empty());
  // An absolute name would land outside the temporary folder altogether, where outside() does not
  // look.
  EXPECT_FALSE(fileExists("/tmp/abs-member-from-test.txt"));
  // The warning quotes the name as the archive holds it, backslashes and control characters
  // included, not a normalised form.
  EXPECT_NE(log.text().find(std::string("The member '") + GetParam().name + "' is not extracted: " + GetParam().why),
            std::string::npos)
      << log.text();
}

INSTANTIATE_TEST_SUITE_P(
    Archive, HostileNames,
    testing::Values(SHostileName{"../evil.txt", "its name climbs out of the folder"},
                    SHostileName{"..\\evil.txt", "its name climbs out of the folder"},
                    SHostileName{"a/../../evil.txt", "its name climbs out of the folder"},
                    SHostileName{"a\\..\\..\\evil.txt", "its name climbs out of the folder"},
                    SHostileName{"/tmp/abs-member-from-test.txt", "its name is absolute"},
                    SHostileName{"\\tmp\\abs-member-from-test.txt", "its name is absolute"},
                    SHostileName{"C:/evil.txt", "its name names a drive"},
                    SHostileName{"c:..\\evil.txt", "its name names a drive"},
                    SHostileName{"bad\x01name.txt", "its name holds control characters"},
                    SHostileName{"bad\nname.txt", "its name holds control characters"}));

// Odd but harmless names count as success: the result is true and the log stays empty. "a\d.txt"
// becomes a/d.txt, "a/../e.txt" becomes e.txt, "./f.txt" becomes f.txt, and a folder without files
// is still made.
TEST_F(Unzip, NamesThatStayInsideAreNormalised) {
  TZipMaker maker(zip);
  maker.folder("a/b/");
  maker.file("a/b/c.txt", "c");
  maker.file("a\\d.txt", "d");
  maker.file("a/../e.txt", "e");
  maker.file("./f.txt", "f");
  maker.folder("empty/");
  ASSERT_TRUE(maker.close());
  EXPECT_TRUE(extractZipSafely(zip, dest)) << log.text();
  EXPECT_EQ(inside(), (std::vector<std::string>{"a", "a/b", "a/b/c.txt", "a/d.txt", "e.txt", "empty", "f.txt"}));
  EXPECT_EQ(log.text(), "");
}

TEST_F(Unzip, LinkMembersAreRefused) {
  TZipMaker maker(zip);
  maker.link("ln", "../outside.txt");
  // Comes after the link, so it would be written through it if the link had been made.
  maker.file("ln/x.txt", "through the link");
  maker.file("ok.txt", "ok");
  ASSERT_TRUE(maker.close());
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_NE(log.text().find("The member 'ln' is not extracted: it is a symbolic link"), std::string::npos);
  std::error_code ec;
  // The error code keeps the check from throwing when nothing of that name exists.
  EXPECT_FALSE(fs::is_symlink(dest + "ln", ec));
  EXPECT_EQ(readFile(dest + "ok.txt"), "ok");
}

// Here the links are in place before the extraction and the archive's names are all plain, so
// checking names alone is not enough: the path on disk has to be looked at too. A link on the way
// to a member refuses it, while a link at the member's own place is replaced.
TEST_F(Unzip, NothingIsWrittenThroughALinkAlreadyInTheDestination) {
  const std::string elsewhere = dir.mkdir("root/elsewhere");
  dir.write("root/target.txt", "kept");
  ASSERT_EQ(::symlink(elsewhere.c_str(), (dest + "sub").c_str()), 0);
  ASSERT_EQ(::symlink((dir / "root/target.txt").c_str(), (dest + "file.txt").c_str()), 0);
  TZipMaker maker(zip);
  maker.file("sub/x.txt", "x");
  maker.folder("sub/deeper/");
  maker.file("file.txt", "new");
  ASSERT_TRUE(maker.close());
  // False because of the two members below sub; file.txt is written all the same.
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_NE(log.text().find("The member 'sub/x.txt' is not extracted: its path passes through a symbolic link"),
            std::string::npos)
      << log.text();
  EXPECT_NE(log.text().find("The member 'sub/deeper/' is not extracted"), std::string::npos);
  // Covers the folder member as well: sub/deeper/ must not be made behind the link.
  EXPECT_TRUE(fs::is_empty(elsewhere));
  // The file replaces the link itself; the file the link named keeps its bytes.
  EXPECT_EQ(readFile(dir / "root/target.txt"), "kept");
  EXPECT_FALSE(fs::is_symlink(dest + "file.txt"));
  EXPECT_EQ(readFile(dest + "file.txt"), "new");
}

TEST_F(Unzip, AnExistingFileIsReplacedWholeAndNoTemporaryStays) {
  dir.write("root/dest/a.txt", "old");
  TZipMaker maker(zip);
  maker.file("a.txt", "new");
  ASSERT_TRUE(maker.close());
  // The extraction runs inside the callback and is checked there, as the outer result is about how
  // a.txt was replaced, not about what extractZipSafely returned.
  EXPECT_TRUE(replacesWhole(dest + "a.txt", [&] { EXPECT_TRUE(extractZipSafely(zip, dest)); }));
  EXPECT_EQ(readFile(dest + "a.txt"), "new");
  // A temporary file left beside the new one would appear in this list.
  EXPECT_EQ(inside(), std::vector<std::string>{"a.txt"});
}

// The temporary name of a member must not outgrow the file-name limit its own name keeps to.
TEST_F(Unzip, NamesNearTheFileNameLimitExtract) {
  // 255 bytes is the usual limit for one name on Linux, so a temporary name made by adding to the
  // member's own would fail. The nested name has 250 + 4 = 254 bytes, one short of the limit.
  const std::string longest(255, 'n');
  const std::string nested = "d/" + std::string(250, 'm') + ".txt";
  TZipMaker maker(zip);
  maker.file(longest, "long");
  maker.file(nested, "nested");
  ASSERT_TRUE(maker.close());
  EXPECT_TRUE(extractZipSafely(zip, dest)) << log.text();
  EXPECT_EQ(readFile(dest + longest), "long");
  EXPECT_EQ(readFile(dest + nested), "nested");
  EXPECT_EQ(inside(), (std::vector<std::string>{"d", nested, longest}));
}

// 1 << 30 is 1073741824 bytes, twice the limit of 536870912. small.txt stands first and would fit
// by itself, so its absence shows that the total is judged before the first member is written.
TEST_F(Unzip, AGigabyteOfZerosIsStoppedBeforeAnythingIsWritten) {
  TZipMaker maker(zip);
  maker.file("small.txt", "small");
  maker.zeros("zeros.bin", 1ull << 30);
  ASSERT_TRUE(maker.close());
  // The packed size stays below 8 MiB, so the size of the archive alone tells nothing about what
  // it unpacks to.
  EXPECT_LT(fs::file_size(zip), 8u << 20);
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_NE(log.text().find("unpack to more than 536870912 bytes: nothing is extracted"), std::string::npos)
      << log.text();
  EXPECT_TRUE(inside().empty());
}

TEST_F(Unzip, AHundredThousandMembersAreStopped) {
  TZipMaker maker(zip);
  // Empty members, so that their number is over its limit while their bytes are not.
  for (int i = 0; i < 100000; ++i) maker.file("m" + std::to_string(i), "");
  ASSERT_TRUE(maker.close());
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_NE(log.text().find("holds 100000 members, more than the 50000 allowed: nothing is extracted"),
            std::string::npos)
      << log.text();
  EXPECT_TRUE(inside().empty());
}

TEST_F(Unzip, SmallerLimitsStopSmallerArchives) {
  TZipMaker maker(zip);
  maker.file("a.txt", std::string(600, 'a'));
  maker.file("b.txt", std::string(600, 'b'));
  ASSERT_TRUE(maker.close());
  EXPECT_FALSE(extractZipSafely(zip, dest, {1, 1u << 20, {}}));
  EXPECT_FALSE(extractZipSafely(zip, dest, {10, 1000, {}}));
  EXPECT_TRUE(inside().empty());
  // Reaching a limit exactly is allowed: 2 members and 1200 bytes pass.
  EXPECT_TRUE(extractZipSafely(zip, dest, {2, 1200, {}}));
}

TEST_F(Unzip, ATruncatedArchiveCannotBeParsed) {
  TZipMaker maker(zip);
  maker.file("a.txt", std::string(5000, 'a'));
  ASSERT_TRUE(maker.close());
  const auto size = fs::file_size(zip);
  // A ZIP file keeps its directory of members at the end, so the first half alone cannot be
  // opened. That is an exception and not a false result, which stands for members left out.
  fs::resize_file(zip, size / 2);
  EXPECT_THROW(extractZipSafely(zip, dest), EZipUnreadable);
  EXPECT_TRUE(inside().empty());
}

TEST_F(Unzip, ADamagedMemberIsReportedAndTheOthersArrive) {
  TZipMaker maker(zip);
  std::string noise;
  // The bytes run through 251 different values before they repeat, so even deflated the data
  // reaches past the 200 bytes that the damage below needs.
  for (int i = 0; i < 20000; ++i) noise += static_cast<char>((i * 7919) % 251);
  maker.file("bad.bin", noise);
  maker.file("good.txt", "good");
  ASSERT_TRUE(maker.close());
  std::string bytes = readFile(zip);
  const std::size_t data = bytes.find("bad.bin") + 7;  // the local header's name, then the data
  // XOR with a value other than 0 changes each of the 100 bytes. The length stays the same and the
  // directory at the end is untouched, so the archive still opens and only this member fails.
  for (std::size_t i = data + 100; i < data + 200; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  filePutContents(zip, bytes);
  EXPECT_FALSE(extractZipSafely(zip, dest));
  EXPECT_NE(log.text().find("The member 'bad.bin' is not extracted: it cannot be read"), std::string::npos)
      << log.text();
  EXPECT_EQ(readFile(dest + "good.txt"), "good");
  EXPECT_FALSE(fileExists(dest + "bad.bin"));
  // Neither a partly written bad.bin nor its temporary file is left behind.
  EXPECT_EQ(inside(), std::vector<std::string>{"good.txt"});
}

TEST_F(Unzip, AFileThatIsNoArchiveCannotBeParsed) {
  filePutContents(zip, "This is not a ZIP file at all, just text.");
  EXPECT_THROW(extractZipSafely(zip, dest), EZipUnreadable);
  // A missing archive is reported by the same exception as one that cannot be parsed.
  EXPECT_THROW(extractZipSafely(dir / "missing.zip", dest), EZipUnreadable);
}

}  // namespace
