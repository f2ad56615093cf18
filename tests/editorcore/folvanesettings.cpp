// Folvane.ini: the file form, the settings read from it, the start-up decisions and the
// protected API key.
#include "editor/core/folvanesettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "editor/core/inifile.h"
#include "editor/core/secretstore.h"
#include "tests/support/testutil.h"

namespace {

unsigned modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(IniFile, ReadsTheFileForm) {
  const TIniFile ini = TIniFile::Parse(
      "\xEF\xBB\xBF[App]\r\nFirstStart=0\r\n; a comment\n[mainform]\nLeft = -12\nWidth=abc\nSourceXml=/d/r\xC3\xA4.xml\n"
      "garbage without equals\n=novalue\n[Bad]\nKey=\xFF\xFE\n[Remote]\nUrl=http://x/?a=b\n");
  EXPECT_FALSE(ini.ReadBool("App", "FirstStart", true));
  EXPECT_EQ(ini.ReadInteger("MainForm", "Left", 0), -12);   // sections and keys ignore case
  EXPECT_EQ(ini.ReadInteger("MainForm", "Width", 77), 77);  // not a number: the default
  EXPECT_EQ(ini.ReadString("MainForm", "SourceXml", ""), "/d/r\xC3\xA4.xml");
  EXPECT_FALSE(ini.Value("Bad", "Key"));                    // invalid UTF-8 is dropped
  EXPECT_EQ(ini.ReadString("Remote", "Url", ""), "http://x/?a=b");  // the first "=" splits
}

TEST(IniFile, BooleansAndIntegersAsWritten) {
  struct Case {
    const char* value;
    bool boolean;  // read with default true
    int integer;   // read with default 5
  } cases[] = {{"1", true, 1}, {"0", false, 0}, {"2", true, 2}, {"", true, 5}, {"yes", true, 5},
               {"+7", true, 7}, {"99999999999", true, 5}, {"-0", false, 0}};
  for (const Case& c : cases) {
    const TIniFile ini = TIniFile::Parse(std::string("[S]\nK=") + c.value + "\n");
    EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean) << c.value;
    EXPECT_EQ(ini.ReadInteger("S", "K", 5), c.integer) << c.value;
  }
  TIniFile out;
  out.WriteBool("S", "T", true);
  out.WriteBool("S", "F", false);
  out.WriteInteger("S", "N", -40);
  out.WriteString("S", "Text", "two\nlines");
  EXPECT_EQ(out.Text(), "[S]\nT=1\nF=0\nN=-40\nText=two lines\n");
}

TEST(IniFile, SavedWholeThroughARenameReadableByTheUserOnly) {
  TempDir dir;
  const std::string path = dir.write("Folvane.ini", "[Old]\nA=1\n");
  TIniFile ini = TIniFile::Load(path);
  ini.WriteString("New", "B", "2");
  EXPECT_TRUE(replacesWhole(path, [&] { ASSERT_TRUE(ini.Save(path)); }));
  EXPECT_EQ(readFile(path), "[Old]\nA=1\n\n[New]\nB=2\n");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_FALSE(TIniFile::Load(dir / "missing.ini").HasSection("Old"));
}

struct StartFixture : ::testing::Test {
  TempDir dir;
  std::string home = dir.mkdir("Morvik");
  std::string key = dir / "config/folvane/secret.key";
  TFolvaneSettings read(const std::string& text) {
    return TFolvaneSettings::Read(TIniFile::Parse(text), home, TDesignedValues{}, key);
  }
};

TEST_F(StartFixture, FirstStartAndTheNext) {
  const TDesignedValues designed;
  TFolvaneSettings first = read("");
  EXPECT_TRUE(first.firstStart);
  EXPECT_EQ(first.main, designed.main);
  EXPECT_EQ(first.initialDir, home);
  EXPECT_EQ(first.packages, std::vector<std::string>{home});
  EXPECT_EQ(first.log.left, designed.main.left + 60);
  EXPECT_EQ(first.remoteApiExtract, "/package/extract");
  EXPECT_EQ(first.remoteApiInventory, "/package/inventory");
  EXPECT_EQ(first.previewZoom, "100 %");
  EXPECT_TRUE(first.cached);

  first.main = {10, 20, 900, 700};
  first.cssHeight = 333;
  first.docBufferSize = 100000;  // kept within 16..8192
  first.recentFiles = {dir.write("a.xml", "<a/>")};
  TIniFile ini = TIniFile::Parse("[OpenRecent]\n0=x\n5=y\n[Packages]\n0=z\n");
  first.Write(ini, EBackEnd::Folvane, key);
  EXPECT_FALSE(ini.ReadBool("App", "FirstStart", true));
  EXPECT_EQ(ini.ReadInteger("MainForm", "DocBufferSize", 0), 8192);
  EXPECT_FALSE(ini.Value("OpenRecent", "5"));  // the old list is replaced whole
  EXPECT_EQ(ini.ReadString("Packages", "0", ""), home);

  const TFolvaneSettings next = TFolvaneSettings::Read(ini, home, designed, key);
  EXPECT_FALSE(next.firstStart);
  EXPECT_EQ(next.main, (TGeometry{10, 20, 900, 700}));
  EXPECT_EQ(next.cssHeight, 333);
  EXPECT_EQ(next.log.left, 60);  // as saved
  const auto fresh = read("[App]\nFirstStart=0\n[MainForm]\nLeft=10\nTop=20\n");
  EXPECT_EQ(fresh.log.left, 70);  // the main window's left and top + 60
  EXPECT_EQ(fresh.log.top, 80);
  EXPECT_EQ(next.recentFiles, first.recentFiles);
}

TEST_F(StartFixture, GeometryIsIgnoredOnTheFirstStart) {
  const auto s = read("[App]\nFirstStart=1\n[MainForm]\nLeft=500\nDocBufferSize=3\n");
  EXPECT_EQ(s.main.left, TDesignedValues{}.main.left);
  EXPECT_EQ(s.docBufferSize, 16);
  EXPECT_EQ(s.previewSize, 1);  // the preview's thumbnails start at "Medium"
}

TEST_F(StartFixture, RecentFilesAndPackages) {
  const std::string a = dir.write("a.xml", ""), c = dir.write("c.xml", ""), p = dir.mkdir("pack");
  // Key 1 names a deleted file, 2 repeats 0, 4 comes after the missing 3.
  const auto s = read("[OpenRecent]\n0=" + a + "\n1=" + dir / "gone.xml" + "\n2=" + a + "\n3=" + c +
                      "\n5=" + dir / "late.xml" + "\n[Packages]\n0=" + dir / "nofolder/" + "\n1=" + p + "\n2=" + p +
                      "\n");
  EXPECT_EQ(s.recentFiles, (std::vector<std::string>{a, c}));
  EXPECT_EQ(s.packages, (std::vector<std::string>{p}));
  EXPECT_EQ(read("[Packages]\n0=" + dir / "x/" + "\n1=" + dir / "y/" + "\n").packages,
            std::vector<std::string>{home});
}

TEST_F(StartFixture, GarbageReadsAsDefaults) {
  const auto s = read(std::string("\x00\x01[[[\n\xFF\xFF=\xFE\n[App\nFirstStart=0\n", 28));
  EXPECT_TRUE(s.firstStart);
  EXPECT_EQ(s.sourceXml, "");
}

TEST_F(StartFixture, BackEndChosenFromTheKeys) {
  const std::string cli = dir.write("Morvik.exe", "");
  struct Case {
    std::string location;
    bool cliInUse;
    std::string url;
    bool remoteInUse;
    EBackEnd expected;
  } cases[] = {
      {"", false, "", false, EBackEnd::Folvane},
      {cli, true, "", false, EBackEnd::CommandLine},
      {dir / "missing.exe", true, "", false, EBackEnd::Folvane},
      {cli, false, "", false, EBackEnd::Folvane},
      {cli, true, "http://r", true, EBackEnd::Remote},  // the remote service wins
      {cli, true, "", true, EBackEnd::CommandLine},     // no URL: the next that qualifies
      {"", false, "", true, EBackEnd::Folvane},
      {"", false, "http://r", false, EBackEnd::Folvane},
  };
  for (const Case& c : cases)
    EXPECT_EQ(g_chooseBackEnd(c.location, c.cliInUse, c.url, c.remoteInUse), c.expected)
        << c.location << " " << c.url;
  // The back-end in use is what the two InUse keys record.
  TIniFile ini;
  read("").Write(ini, EBackEnd::Remote, key);
  EXPECT_TRUE(ini.ReadBool("Remote", "InUse", false));
  EXPECT_FALSE(ini.ReadBool("CLIApp", "InUse", true));
}

TEST_F(StartFixture, WorkingFolderAndCaption) {
  const std::string doc = dir.write("pkg/doc.xml", "<a/>");
  const std::string initial = dir.mkdir("initial");
  EXPECT_EQ(g_workingFolder(doc, initial, home), dir / "pkg/");
  EXPECT_EQ(g_workingFolder(dir / "pkg/gone.xml", initial, home), initial);  // only InitialDir exists
  EXPECT_EQ(g_workingFolder("", dir / "noinitial", home), home);
  EXPECT_EQ(g_mainCaptionText("/p/doc.xml", 0), "Folvane [/p/doc.xml] (0)");
  EXPECT_EQ(g_mainCaptionText("/p/doc.xml", 2), "Folvane [/p/doc.xml] (2)");
}

TEST_F(StartFixture, ApiKeyStoredProtectedAndReadBack) {
  auto s = read("[Remote]\nApiKey=plain-from-before\n");
  EXPECT_EQ(s.remoteApiKey, "plain-from-before");  // an earlier plain value is accepted
  TIniFile ini;
  s.Write(ini, EBackEnd::Folvane, key);
  const std::string stored = ini.ReadString("Remote", "ApiKey", "");
  EXPECT_EQ(stored.rfind("enc:", 0), 0u);
  EXPECT_EQ(stored.find("plain-from-before"), std::string::npos);
  EXPECT_EQ(modeOf(key), 0600u);
  EXPECT_EQ(TFolvaneSettings::Read(ini, home, {}, key).remoteApiKey, "plain-from-before");

  // A damaged value or another user's key opens nothing.
  std::string damaged = stored;
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(g_unprotectSecret(damaged, key));
  EXPECT_FALSE(g_unprotectSecret(stored, dir / "other/secret.key"));
  EXPECT_FALSE(g_unprotectSecret("enc:", key));
  // Two writes of one key differ (a fresh nonce each time).
  EXPECT_NE(g_protectSecret("k", key), g_protectSecret("k", key));
  EXPECT_EQ(g_protectSecret("", key), "");
}

TEST(SecretKeyFile, OutsideThePackageHome) {
  TempDir dir;
  {
    EnvGuard xdg("XDG_CONFIG_HOME", (dir / "xdg").c_str());
    EXPECT_EQ(g_secretKeyFile(), dir / "xdg/folvane/secret.key");
  }
  EnvGuard xdg("XDG_CONFIG_HOME", nullptr);
  EnvGuard user("USERPROFILE", nullptr);
  EnvGuard profile("HOME", dir.path().c_str());
  EXPECT_EQ(g_secretKeyFile(), dir / ".config/folvane/secret.key");
}

}  // namespace
