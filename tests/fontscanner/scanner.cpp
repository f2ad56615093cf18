// glyphomat run as the fonts library runs it: a child process with an argument vector,
// on temporary output and profile folders.
#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/platform.h"
#include "tests/fntlib/ftfont.h"
#include "tests/support/pdffixture.h"
#include "tests/support/systemfiles.h"
#include "tests/support/testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the scanner program as a child process on temporary folders and judges it by its exit code,
// its printed text and the files it leaves. Each test fills the output folder, a font folder
// elsewhere or the profile folder, calls scan(), then compares rip files, copies and folder
// listings with what ftReadFont says about the same system fonts. The fixture gives each test its
// own output and profile folders, so no test sees another's rip files. Fonts with unusual names or
// embedding permissions are made by patching the bytes of a real font in memory.
const std::string kNotice = "\n== Glyphomat is intended for internal use only == \n\n";
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kMono = "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
const std::string kCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// No separator is put between the two parts, so one of them has to supply it.
std::string scanner() { return std::string(MORVIK_OUT_DIR) + libnames::kFontScanner; }

// The vector is taken by value, so putting the program path in front leaves the caller's argument
// list as it was.
SToolRun scan(std::vector<std::string> args) {
  args.insert(args.begin(), scanner());
  return runTool(args);
}

// getline drops the line feed and gives no extra empty entry for a final one, so an empty text
// gives an empty vector. A carriage return would stay in the line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// A rip file: its first line and the style lines in any order.
void expectRip(const std::string& path, const std::string& family, std::vector<std::string> styleLines) {
  std::vector<std::string> got = lines(readFile(path));
  // Leaves only this helper when the file is empty, not the calling test; without it got[0] would
  // read past the end.
  ASSERT_FALSE(got.empty()) << path;
  EXPECT_EQ(got[0], "familyName=" + family);
  got.erase(got.begin());
  // Both sides are sorted and compared whole, so a style line written twice fails just as a
  // missing one does.
  std::sort(got.begin(), got.end());
  std::sort(styleLines.begin(), styleLines.end());
  EXPECT_EQ(got, styleLines) << path;
}

std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names = g_listDir(folder);
  std::sort(names.begin(), names.end());
  return names;
}

// Font bytes with every spelling of a family name (Macintosh and UTF-16) replaced by
// another of the same length.
std::string renamed(const std::string& bytes, const std::string& from, const std::string& to) {
  // Both names must have the same length, which is not checked here: the font's tables are found
  // by offset and its names by stored length, and neither is rewritten.
  std::string out = bytes;
  auto wide = [](const std::string& s) {
    std::string w;
    // A zero byte before each character gives big-endian UTF-16, which is right for ASCII names
    // only: "De" becomes 00 44 00 65.
    for (char c : s) w += std::string(1, '\0') + c;
    return w;
  };
  // The plain pass cannot touch the UTF-16 spelling, whose letters are separated by zero bytes.
  // Searching resumes after the inserted text, so a replacement that contained the old name would
  // not be matched again.
  for (auto [f, t] : {std::pair{from, to}, std::pair{wide(from), wide(to)}})
    for (std::size_t at = out.find(f); at != std::string::npos; at = out.find(f, at + t.size())) out.replace(at, f.size(), t);
  return out;
}

// Font bytes with the OS/2 embedding permissions set.
std::string withFsType(std::string bytes, std::uint16_t fsType) {
  // The casts to unsigned bytes stop a char of 0x80 or more from being sign-extended and spoiling
  // the upper bits.
  auto u16 = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]) << 8 | static_cast<std::uint8_t>(bytes[at + 1]); };
  auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at)) << 16 | u16(at + 2); };
  const unsigned tables = u16(4);
  for (unsigned i = 0; i < tables; ++i) {
    // The table directory follows a 12-byte header in records of 16 bytes, so record 2 starts at
    // 12 + 32 = 44. Within a record the tag comes first and the table's offset is at byte 8.
    const std::size_t rec = 12 + 16 * i;
    if (bytes.compare(rec, 4, "OS/2") == 0) {
      // The first 8 is the offset field of the record, the second the place of the permissions
      // within the OS/2 table.
      const std::size_t at = u32(rec + 8) + 8;
      // Stored high byte first: 0x108 is written as 01 08.
      bytes[at] = static_cast<char>(fsType >> 8);
      bytes[at + 1] = static_cast<char>(fsType & 0xFF);
    }
  }
  return bytes;
}

// The profile folder must be declared before the two guards, which take its path when they are
// built. Members are destroyed in reverse order, so the folder also outlives the guards.
class Scanner : public testing::Test {
protected:
  TempDir profile;
  EnvGuard userProfile{"USERPROFILE", profile.path().c_str()};
  EnvGuard homeVar{"HOME", profile.path().c_str()};
  TempDir work;
  std::string out;  // the output folder, ending in "/"

  // The output folder lies deep enough for a family name with two "../" steps to land inside the
  // work folder, where a test can look for it.
  void SetUp() override { out = work.mkdir("a/b/out"); }
  void copy(const std::string& from, const std::string& to) const {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(requireSystemFile(from), to, fs::copy_options::overwrite_existing);
  }
};

TEST_F(Scanner, TheNoticeWhenThereIsNothingToDo) {
  // None of these argument lists names a usable output folder: the option is absent, has no value,
  // has an empty one or is followed by another option. That is not an error, so the exit code
  // stays 0.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--refresh"},
      {"-t", "1", "--locations"},
      {"-o"},
      {"-o", ""},
      {"-o", "-t", "1", "--refresh"},  // "-t" is read as the next option
      {"--output", "--refresh"},
  };
  for (const auto& args : cases) {
    SToolRun r = scan(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, kNotice);
  }
}

TEST_F(Scanner, RefreshDescribesTheFolderOwnFonts) {
  copy(kSans, out + "DejaVuSans.ttf");
  copy(kSansBold, out + "DejaVuSans-Bold.TTF");
  copy(kMono, out + "sub/Mono.ttf");  // sub-folders are not entered
  work.write("a/b/out/junk.ttf", "no font here");
  work.write("a/b/out/notes.txt", "text");
  const bool haveCff = fileExists(kCff);
  if (haveCff) copy(kCff, out + "Nimbus.otf");
  // The same request in short and long spellings and in a different order; both must give the same
  // result.
  for (const auto& args : {std::vector<std::string>{"-o", out, "-t", "1", "--refresh"},
                           std::vector<std::string>{"--refresh", "--temp", "1", "--output", out}}) {
    // Rip files of the first pass are removed so that the second is judged on its own output.
    for (const std::string& name : g_listDir(out))
      if (g_checkFileType(name) == "RIP") removeFile(out + name);
    SToolRun r = scan(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    const SFtFont regular = ftReadFont(kSans), bold = ftReadFont(kSansBold);
    ASSERT_EQ(regular.family, bold.family);
    expectRip(out + regular.family + ".rip", regular.family,
              {regular.style() + "=DejaVuSans.ttf", bold.style() + "=DejaVuSans-Bold.TTF"});
    // The junk file and the CFF font stay in place but get no rip file, and the rip's name is
    // spelled out, so the family is fixed here too. The "sub" folder exists but is not expected,
    // as the listing holds files only.
    std::vector<std::string> expected = {"DejaVu Sans.rip", "DejaVuSans-Bold.TTF", "DejaVuSans.ttf", "junk.ttf",
                                         "notes.txt"};
    if (haveCff) expected.push_back("Nimbus.otf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(out), expected);  // no copies, no list left
  }
}

TEST_F(Scanner, AContinuationRunHandlesTheListedFonts) {
  const std::string elsewhere = work.mkdir("fonts");
  copy(kSans, elsewhere + "Sans.ttf");
  copy(kSansBold, elsewhere + "SansBold.ttf");
  copy(kMono, elsewhere + "NotListed.ttf");
  work.write("a/b/out/SansBold.ttf", "already here");
  // The last entry names a file that does not exist; it must be passed over without failing the
  // run or staying in the list.
  work.write("a/b/out/riplist.txt", elsewhere + "Sans.ttf\n" + elsewhere + "SansBold.ttf\n" + elsewhere + "gone.ttf\n");
  SToolRun r = scan({"-o", out, "-t", "1"});
  EXPECT_EQ(r.code, 0);
  const SFtFont regular = ftReadFont(kSans), bold = ftReadFont(kSansBold);
  // The style lines give the plain file names, although the copies on disk end in ".tmp".
  expectRip(out + regular.family + ".rip", regular.family,
            {regular.style() + "=Sans.ttf", bold.style() + "=SansBold.ttf"});
  EXPECT_EQ(filesIn(out), (std::vector<std::string>{"DejaVu Sans.rip", "Sans.ttf.tmp", "SansBold.ttf",
                                                    "SansBold.ttf.tmp"}));
  EXPECT_EQ(readFile(out + "Sans.ttf.tmp"), readFile(kSans));
  EXPECT_EQ(readFile(out + "SansBold.ttf"), "already here");

  // Without the temp flag the copies keep their names; a file of that name stays.
  work.write("a/b/out/riplist.txt", elsewhere + "Sans.ttf\n" + elsewhere + "SansBold.ttf\n");
  r = scan({"-o", out, "-t", "0"});
  EXPECT_EQ(readFile(out + "Sans.ttf"), readFile(kSans));
  EXPECT_EQ(readFile(out + "SansBold.ttf"), "already here");
  EXPECT_FALSE(fileExists(out + "riplist.txt"));
  EXPECT_EQ(lines(readFile(out + "DejaVu Sans.rip")).size(), 5u);  // two more style lines, one family line
}

// The rip list shrinks as fonts are handled; each state is written as a whole new file, so
// a run that resumes never reads half a list.
TEST_F(Scanner, TheRipListIsReplacedWhole) {
  const std::string elsewhere = work.mkdir("fonts");
  copy(kSans, elsewhere + "Sans.ttf");
  copy(kMono, elsewhere + "Mono.ttf");
  const std::string list = work.write("a/b/out/riplist.txt", elsewhere + "Sans.ttf\n" + elsewhere + "Mono.ttf\n");
  // The run has to happen inside the callback, while the list is being observed. Two fonts are
  // listed so that there is a shortened list to write before the final removal.
  EXPECT_TRUE(replacesWhole(list, [&] { EXPECT_EQ(scan({"-o", out, "-t", "0"}).code, 0); }));
  EXPECT_FALSE(fileExists(list));
  EXPECT_EQ(readFile(out + "Sans.ttf"), readFile(kSans));
}

TEST_F(Scanner, LocationsFindSystemAndProfileFontsInSubFolders) {
  copy(kMono, profile.path() + ".fonts/deep/er/ProfileFont.ttf");
  copy(kSans, profile.path() + ".local/share/fonts/x/LocalFont.TTF");
  // Links are followed, but each folder is entered once.
  fs::create_directory_symlink(profile.path() + ".fonts/deep", profile.path() + ".fonts/deep/er/loop");
  // "loop" points back to its own ancestor and "again" reaches the same folder by a second path. A
  // walk that did not remember its folders would describe ProfileFont.ttf more than once, which
  // the count of 1 below would show.
  fs::create_directory_symlink(profile.path() + ".fonts/deep/er", profile.path() + ".local/share/fonts/again");
  work.write("a/b/out/DejaVuSans.ttf.tmp", "kept");
  SToolRun r = scan({"-o", out, "-t", "1", "--locations"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(readFile(out + "ProfileFont.ttf.tmp"), readFile(kMono));
  EXPECT_EQ(readFile(out + "LocalFont.TTF.tmp"), readFile(kSans));
  EXPECT_EQ(readFile(out + "DejaVuSans.ttf.tmp"), "kept");
  if (fileExists("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf")) {
    EXPECT_TRUE(fileExists(out + "LiberationSerif-Regular.ttf.tmp"));
  }
  if (fileExists(kCff)) {
    EXPECT_FALSE(fileExists(out + "NimbusSans-Regular.otf.tmp"));  // CFF outlines
  }
  EXPECT_FALSE(fileExists(out + "riplist.txt"));
  const std::string mono = ftReadFont(kMono).family;
  // Installed fonts of the same family may add their own lines to this rip, so single lines are
  // counted instead of comparing the whole file.
  const std::vector<std::string> monoLines = lines(readFile(out + mono + ".rip"));
  EXPECT_EQ(std::count(monoLines.begin(), monoLines.end(), "normal=ProfileFont.ttf"), 1);
  EXPECT_EQ(std::count(monoLines.begin(), monoLines.end(), "familyName=" + mono), 1);
  for (const std::string& name : g_listDir(out)) {
    const std::string type = g_checkFileType(name);
    EXPECT_TRUE(type == "RIP" || type == "TMP") << name;
  }
}

TEST_F(Scanner, FamilyAndFileNamesThatCannotBeRipFiles) {
  const std::string sans = readFile(kSans);
  const std::string family = ftReadFont(kSans).family;  // "DejaVu Sans", 11 characters
  // Every replacement name below is 11 characters long, padded with spaces where needed, because
  // renamed() keeps the length.
  ASSERT_EQ(family.size(), 11u);
  const struct {
    const char* file;
    std::string name;
    const char* rip;  // null: the font is skipped
  } cases[] = {
      {"up.ttf", "../../evil1", nullptr},
      {"slash.ttf", "dir/evil.xx", nullptr},
      {"back.ttf", "dir\\evil.xx", nullptr},
      {"break.ttf", "Line\nBreak1", nullptr},
      {"return.ttf", "Line\rBreak2", nullptr},
      {"dots.ttf", "..         ", nullptr},
      {"safe.ttf", "Safe Family", "Safe Family"},
      {"padded.ttf", "  Padded   ", "Padded"},
  };
  for (const auto& c : cases) work.write(std::string("a/b/out/") + c.file, renamed(sans, family, c.name));
  // This font keeps its real family, so the absence of a "DejaVu Sans.rip" below shows that it was
  // skipped for its file name.
  copy(kSans, out + "line\nname.ttf");  // a file name that would forge rip lines
  SToolRun r = scan({"-o", out, "-t", "1", "--refresh"});
  EXPECT_EQ(r.code, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.rip) expectRip(out + c.rip + ".rip", c.rip, {"normal=" + std::string(c.file)});
  }
  std::vector<std::string> rips;
  for (const std::string& name : g_listDir(out))
    if (g_checkFileType(name) == "RIP") rips.push_back(name);
  std::sort(rips.begin(), rips.end());
  // The exact list covers the skipped fonts, for which the loop above checks nothing.
  EXPECT_EQ(rips, (std::vector<std::string>{"Padded.rip", "Safe Family.rip"}));
  // From a/b/out/, the name "../../evil1" climbs to a/, so a rip written under it unchecked would
  // appear here.
  EXPECT_FALSE(pathExists(work / "a/evil1.rip"));
  EXPECT_FALSE(pathExists(out + "dir"));
}

TEST_F(Scanner, FontsThatMayNotBeEmbedded) {
  const std::string sans = readFile(kSans);
  const struct {
    std::uint16_t fsType;
    // 0x108 joins a bit that is accepted alone (8) with one that is refused alone (0x100); the
    // refusal wins.
    bool described;
  } cases[] = {{0, true}, {2, false}, {4, true}, {8, true}, {0x100, false}, {0x200, false}, {0x108, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fsType);
    // Adding 100000 and dropping the first digit pads to five digits: 2 gives 100002, then "Embed
    // 00002". Each font so gets a family, and a rip file, of its own.
    const std::string family = "Embed " + std::to_string(c.fsType + 100000).substr(1);  // 11 characters
    const std::string name = "f" + std::to_string(c.fsType) + ".ttf";
    work.write("a/b/out/" + name, withFsType(renamed(sans, ftReadFont(kSans).family, family), c.fsType));
  }
  // One run handles all the fonts, so a refused one must not keep the others from being described.
  SToolRun r = scan({"-o", out, "-t", "1", "--refresh"});
  EXPECT_EQ(r.code, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fsType);
    // Must build the name exactly as the first loop does; otherwise the refused cases would pass
    // merely because no such file exists.
    const std::string family = "Embed " + std::to_string(c.fsType + 100000).substr(1);
    EXPECT_EQ(fileExists(out + family + ".rip"), c.described);
  }
}

}  // namespace
