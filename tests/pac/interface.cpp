// The C interface of LibMorvikPac.so, loaded with dlopen as its callers load it: the
// document list, the collection run and its ZIP package checked with the standard
// tools, unpacking, inventories and session hashes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commons/files.h"
#include "commons/platform.h"
#include "tests/pdf/package.h"
#include "tests/support/zipmaker.h"

namespace {

namespace fs = std::filesystem;

using TInit = bool (*)(const char*, int);
using TAdd = std::size_t (*)(const char*);
using TTags = std::size_t (*)(bool, const char*);
using TProcess = void (*)(const char*, const char*, const char*, bool);
using TCompress = bool (*)(const char*, const char*);
using TExtract = bool (*)(const char*, const char*);
using TInventoryFn = bool (*)(const char*);
using THash = const char* (*)();
using THandler = bool (*)(void*);
using TVoid = void (*)();

// The folder members every package has, and the schema its documents validate with.
const std::vector<std::string> kLayout = {"logs/",           "output/",           "resources/",
                                          "resources/fonts/", "resources/hyphenation/", "resources/images/",
                                          "resources/pdf/",  "resources/profiles/", "resources/xml/",
                                          "resources/morvik.xsd"};

std::vector<std::string> withLayout(std::vector<std::string> names) {
  names.insert(names.end(), kLayout.begin(), kLayout.end());
  std::sort(names.begin(), names.end());
  return names;
}

class Interface : public testing::Test {
protected:
  SPackage pkg;
  TempDir caller;
  TempDir out;
  std::unique_ptr<TCurrentDirGuard> dir;
  void* lib = nullptr;

  void SetUp() override {
    dir = std::make_unique<TCurrentDirGuard>(caller.path());
    lib = dlopen((std::string(MORVIK_OUT_DIR) + "LibMorvikPac.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(lib) << dlerror();
  }
  void TearDown() override {
    if (lib) {
      fn<TVoid>("lib_uninit")();
      dlclose(lib);
    }
    dir.reset();
  }
  template <class F>
  F fn(const char* name) {
    void* p = dlsym(lib, name);
    EXPECT_TRUE(p) << name;
    return reinterpret_cast<F>(p);
  }
  bool init() { return fn<TInit>("libpac_init")(pkg.path().c_str(), 1); }
  std::size_t add(const std::string& name) { return fn<TAdd>("libpac_addXmlFile")(name.c_str()); }
  void reset() { fn<TVoid>("libpac_resetXmlFiles")(); }
  void process(const std::string& zip, const std::string& hash = "", const std::string& inventory = "",
               bool validate = true) {
    fn<TProcess>("libpac_processXmlFiles")(zip.c_str(), hash.c_str(), inventory.c_str(), validate);
  }
  bool compress(const std::string& zip, const std::string& hash = "") {
    return fn<TCompress>("libpac_compress")(zip.c_str(), hash.c_str());
  }
  bool extract(const std::string& zip, const std::string& dest) {
    return fn<TExtract>("libpac_extract")(zip.c_str(), dest.c_str());
  }
  // One package of the given documents into out/<name>; the ZIP path.
  std::string pack(const std::vector<std::string>& docs, const std::string& name = "pkg.zip",
                   const std::string& hash = "", const std::string& inventory = "") {
    reset();
    for (const std::string& d : docs) add(d);
    const std::string zip = out / name;
    process(zip, hash, inventory);
    EXPECT_TRUE(compress(zip, hash)) << pkg.log();
    return zip;
  }
  std::string log() const { return pkg.log(); }
  std::size_t count(const std::string& what) const {
    const std::string text = log();
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

const std::string kImageDoc = documentXml(
    "<style location=\"doc.css\"/>\n<frame><region-body><image src=\"res://a.png\"/>"
    "<image src=\"res://a.png\"/><p>x</p></region-body></frame>");

TEST_F(Interface, EveryExportResolves) {
  for (const char* name :
       {"libpac_init", "libpac_setFontsLibHandler", "libpac_setTagsForLib", "libpac_addXmlFile",
        "libpac_resetXmlFiles", "libpac_processXmlFiles", "libpac_compress", "libpac_extract",
        "libpac_makeInventory", "libpac_generateSessionHash", "libpac_resetResources", "g_xmlCallbackSchemaError",
        "lib_uninit"})
    EXPECT_TRUE(dlsym(lib, name)) << name;
}

TEST_F(Interface, CallsBeforeInitAnswerTheirEmptyResults) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(add("a.xml"), 0u);
  EXPECT_EQ(fn<TTags>("libpac_setTagsForLib")(true, "*"), 0u);
  reset();
  process(out / "x.zip");
  EXPECT_FALSE(compress(out / "x.zip"));
  EXPECT_FALSE(extract(out / "x.zip", out / "d"));
  EXPECT_FALSE(fn<TInventoryFn>("libpac_makeInventory")(""));
  EXPECT_FALSE(fn<THandler>("libpac_setFontsLibHandler")(nullptr));
  fn<TVoid>("libpac_resetResources")();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("libpac_compress called before libpac_init or after lib_uninit"), std::string::npos) << err;
  EXPECT_FALSE(pathExists(out / "x"));
  // The session hash needs no initialisation.
  const std::string hash = fn<THash>("libpac_generateSessionHash")();
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_EQ(hash.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  ASSERT_TRUE(init());
  fn<TVoid>("lib_uninit")();
  testing::internal::CaptureStderr();
  EXPECT_EQ(add("a.xml"), 0u);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("after lib_uninit"), std::string::npos);
}

// A folder that fails the package check is refused with the reason, never bound as the home.
TEST_F(Interface, InitRefusesAFolderThatIsNoPackage) {
  for (const char* missing : {"logs", "output"}) {
    SCOPED_TRACE(missing);
    TempDir folder;
    for (const char* sub : {"logs", "output", "resources"})
      if (std::string(sub) != missing) folder.mkdir(sub);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fn<TInit>("libpac_init")(folder.path().c_str(), 1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Could not initialized LibPac: "), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("has no '") + missing + "' folder"), std::string::npos) << err;
    testing::internal::CaptureStderr();
    EXPECT_EQ(add("a.xml"), 0u);  // nothing is bound
    EXPECT_NE(testing::internal::GetCapturedStderr().find("before libpac_init"), std::string::npos);
  }
}

// An archive that cannot be written is a failure even when a file of its name exists.
TEST_F(Interface, CompressFailsWhenTheArchiveIsNotWritten) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame/>"));
  // The name fits the file-name limit; the writer's temporary name beside it does not.
  const std::string zip = out / (std::string(248, 'z') + ".zip");
  out.write(fs::path(zip).filename().string(), "an older archive");
  reset();
  add("doc.xml");
  process(zip);
  EXPECT_FALSE(compress(zip));
  EXPECT_EQ(readFile(zip), "an older archive");
  reset();
}

TEST_F(Interface, AddingSelectingAndResetting) {
  ASSERT_TRUE(init());
  pkg.write("a.xml", documentXml("<tags>#red</tags>\n<frame/>"));
  pkg.write("b.xml", documentXml("<tags>#blue</tags>\n<frame/>"));
  pkg.write("docs/c.xml", documentXml("<frame/>"));
  EXPECT_EQ(add("docs\\c.xml"), 1u);
  EXPECT_EQ(add("missing.xml"), 1u);
  EXPECT_EQ(add(""), 1u);
  EXPECT_EQ(add("a.xml"), 2u);
  EXPECT_EQ(add("a.xml"), 3u);  // nothing checks for repeats
  EXPECT_NE(log().find(": Inserting file: 'docs\\c.xml' OK"), std::string::npos) << log();
  // Listed by its base name, it is looked for at the package's top level by the run.
  process(out / "c.zip", "", "", false);
  EXPECT_NE(log().find("! Could not load XML document 'c.xml'"), std::string::npos) << log();
  EXPECT_NE(log().find(": Failed! Inserting file: 'missing.xml'"), std::string::npos) << log();
  auto tags = fn<TTags>("libpac_setTagsForLib");
  EXPECT_EQ(tags(true, "red"), 1u);
  EXPECT_EQ(tags(true, "green"), 0u);
  EXPECT_NE(log().find(": Selected documents: 0"), std::string::npos) << log();
  EXPECT_EQ(tags(true, "*"), 2u);
  reset();
  EXPECT_NE(log().find(": Files reset"), std::string::npos);
  EXPECT_EQ(add("b.xml"), 1u);
  EXPECT_EQ(std::string(caller.path()), currentDir());
}

TEST_F(Interface, APackageHoldsTheDocumentsAndWhatTheyUse) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", kImageDoc);
  pkg.write("doc.css", "@import \"more.css\";\np { font-family: helvetica; }\n");
  pkg.write("more.css", "p { color: red; }\n");
  pkg.write("resources/images/a.png", "png bytes");
  pkg.write("resources/hyphenation/en.json", "{}");
  const std::string zip = pack({"doc.xml"});
  std::string report;
  EXPECT_TRUE(zipTests(zip, &report)) << report;
  EXPECT_EQ(zipMembers(zip), withLayout({"doc.xml", "doc.css", "more.css", "resources/images/a.png"}));
  EXPECT_FALSE(pathExists(out / "pkg"));
  EXPECT_NE(log().find(": Resources: doc.xml (Success)"), std::string::npos) << log();
  EXPECT_NE(log().find(": Fonts: 0"), std::string::npos) << log();
  EXPECT_NE(log().find(": Files: 3"), std::string::npos) << log();
  EXPECT_EQ(log().find("No aliases file to copy"), std::string::npos);
  EXPECT_EQ(std::string(caller.path()), currentDir());
  // File members are deflated.
  const SToolRun verbose = runTool({"zipinfo", "-v", zip});
  EXPECT_NE(verbose.out.find("compression method:                             deflated"), std::string::npos);
}

TEST_F(Interface, ASessionHashRenamesDocumentsAndStyleSheets) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", kImageDoc);
  pkg.write("doc.css", "@import \"more.css\";\n");
  pkg.write("more.css", "p { color: red; }\n");
  pkg.write("resources/images/a.png", "png bytes");
  const std::string hash = fn<THash>("libpac_generateSessionHash")();
  const std::string zip = pack({"doc.xml"}, "s.zip", hash);
  EXPECT_EQ(zipMembers(zip), withLayout({"doc~session~" + hash + ".xml", "doc~session~" + hash + ".css",
                                         "more~session~" + hash + ".css", "resources/images/a.png"}));
}

TEST_F(Interface, OnlyAZipExtensionIsZipped) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame/>"));
  const std::string upper = pack({"doc.xml"}, "UP.ZIP");
  EXPECT_TRUE(zipTests(upper));
  EXPECT_FALSE(pathExists(out / "UP"));
  reset();
  add("doc.xml");
  process(out / "doc.tmp");
  EXPECT_FALSE(compress(out / "doc.tmp"));
  EXPECT_FALSE(pathExists(out / "doc.tmp"));
  EXPECT_TRUE(fileExists(out / "doc/doc.xml"));  // the work folder stays
}

TEST_F(Interface, AnEmptyListStillMakesTheLayout) {
  ASSERT_TRUE(init());
  reset();
  process(out / "empty.zip");
  for (const std::string& f : kLayout) {
    if (f.back() == '/') {
      EXPECT_TRUE(folderExists(out / "empty/" + f)) << f;  // the schema comes at compress
    }
  }
  EXPECT_TRUE(compress(out / "empty.zip"));
  EXPECT_EQ(zipMembers(out / "empty.zip"), withLayout({}));
}

// The ZIP beside a package of the stem's name: the package is never the work folder.
TEST_F(Interface, ThePackageBesideTheZipIsNeverTouched) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame/>"));
  out.write("pkg/keep.txt", "mine");
  out.write("pkg-1/also.txt", "mine too");
  const std::string zip = pack({"doc.xml"});
  EXPECT_EQ(readFile(out / "pkg/keep.txt"), "mine");
  EXPECT_EQ(readFile(out / "pkg-1/also.txt"), "mine too");
  EXPECT_FALSE(pathExists(out / "pkg-2"));
  EXPECT_EQ(zipMembers(zip), withLayout({"doc.xml"}));
  // A compress of a ZIP path no run prepared writes nothing and deletes nothing.
  EXPECT_FALSE(compress(out / "pkg.zip"));
  EXPECT_FALSE(compress(pkg.path().substr(0, pkg.path().size() - 1) + ".zip"));
  EXPECT_TRUE(fileExists(pkg.path() + "doc.xml"));
  EXPECT_NE(log().find("No documents were collected for"), std::string::npos) << log();
}

TEST_F(Interface, ARelativeZipPathIsRefused) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame/>"));
  add("doc.xml");
  process("rel.zip");
  EXPECT_FALSE(compress("rel.zip"));
  EXPECT_FALSE(pathExists(caller / "rel"));
  EXPECT_FALSE(pathExists(pkg.path() + "rel"));
  EXPECT_NE(log().find("! The ZIP path 'rel.zip' is not absolute"), std::string::npos) << log();
}

TEST_F(Interface, LinksInTheWorkFolderAreNeitherArchivedNorFollowed) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame/>"));
  TempDir elsewhere;
  elsewhere.write("secret.txt", "secret");
  add("doc.xml");
  const std::string zip = out / "l.zip";
  process(zip);
  ASSERT_EQ(::symlink(elsewhere.path().c_str(), (out / "l/resources/linked").c_str()), 0);
  ASSERT_EQ(::symlink((elsewhere / "secret.txt").c_str(), (out / "l/secret.txt").c_str()), 0);
  ASSERT_TRUE(compress(zip));
  EXPECT_EQ(zipMembers(zip), withLayout({"doc.xml"}));
  EXPECT_FALSE(pathExists(out / "l"));
  EXPECT_EQ(readFile(elsewhere / "secret.txt"), "secret");
}

TEST_F(Interface, AReceiversInventoryDecidesWhichImagesTravel) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame><region-body><image src=\"res://same.png\"/>"
                                   "<image src=\"res://other.png\"/></region-body></frame>"));
  pkg.write("resources/images/same.png", "same");
  pkg.write("resources/images/other.png", "here");
  const std::string inventory = R"({"resources":{"images":{"same.png":")" + md5("same") + R"(","other.png":")" +
                                md5("there") + R"("}}})";
  EXPECT_EQ(zipMembers(pack({"doc.xml"}, "i.zip", "", inventory)), withLayout({"doc.xml", "resources/images/other.png"}));
}

struct SInventoryText {
  const char* text;
  bool warned;
};

class InventoryTexts : public Interface, public testing::WithParamInterface<SInventoryText> {};

// Texts that are no inventory, or one that does not parse: every file is taken.
TEST_P(InventoryTexts, LeaveEveryFileIn) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame><region-body><image src=\"res://same.png\"/></region-body></frame>"));
  pkg.write("resources/images/same.png", "same");
  EXPECT_EQ(zipMembers(pack({"doc.xml"}, "t.zip", "", GetParam().text)),
            withLayout({"doc.xml", "resources/images/same.png"}));
  EXPECT_EQ(log().find("! The receiver's inventory cannot be read, every file is taken") != std::string::npos,
            GetParam().warned)
      << log();
}

INSTANTIATE_TEST_SUITE_P(Interface, InventoryTexts,
                         testing::Values(SInventoryText{"{}", false}, SInventoryText{"not json", false},
                                         SInventoryText{"/no/such/inventory.json", false},
                                         SInventoryText{"{\"resources\": [broken", true},
                                         SInventoryText{"{\"resources\": 5}", true}));

TEST_F(Interface, AnInventoryFileNamedByItsPathIsRead) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", documentXml("<frame><region-body><image src=\"res://same.png\"/></region-body></frame>"));
  pkg.write("resources/images/same.png", "same");
  const std::string file = out.write("inv.json", R"({"resources":{"images":{"same.png":")" + md5("same") + "\"}}}");
  EXPECT_EQ(zipMembers(pack({"doc.xml"}, "f.zip", "", file)), withLayout({"doc.xml"}));
}

TEST_F(Interface, MakeInventoryPrintsOrWritesTheJson) {
  ASSERT_TRUE(init());
  pkg.write("resources/images/a.png", "png");
  auto make = fn<TInventoryFn>("libpac_makeInventory");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(make(""));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.rfind("{\"resources\":{", 0), 0u) << printed;
  EXPECT_NE(printed.find("\"a.png\":\"" + md5("png") + "\""), std::string::npos) << printed;
  EXPECT_TRUE(make((out / "inv.json").c_str()));
  EXPECT_EQ(readFile(out / "inv.json"), printed);
  EXPECT_FALSE(make((out / "no/such/folder/inv.json").c_str()));
  // The inventory made replaces the library's: a later run still filters through it.
  pkg.write("doc.xml", documentXml("<frame><region-body><image src=\"res://a.png\"/></region-body></frame>"));
  EXPECT_EQ(zipMembers(pack({"doc.xml"}, "m.zip", "", printed)), withLayout({"doc.xml"}));
}

TEST_F(Interface, MalformedAndInvalidDocumentsAndMissingFilesAnswerAndWarn) {
  ASSERT_TRUE(init());
  pkg.write("bad.xml", "<document><frame></document>");
  pkg.write("invalid.xml", documentXml("<frame><nonsense/></frame>"));
  pkg.write("refs.xml", documentXml("<style location=\"gone.css\"/>\n<frame><region-body>"
                                    "<image src=\"res://gone.png\"/><p style=\"font-family: nowhere\">x</p>"
                                    "</region-body></frame>"));
  pkg.write("ok.xml", documentXml("<frame/>"));
  const std::string zip = pack({"bad.xml", "invalid.xml", "refs.xml", "ok.xml"});
  EXPECT_NE(log().find("! Could not load XML document 'bad.xml'"), std::string::npos) << log();
  EXPECT_NE(log().find(": Resources: invalid.xml (Failed!)"), std::string::npos) << log();
  EXPECT_NE(log().find("! Failed to load CSS into the document (LibPac)"), std::string::npos) << log();
  EXPECT_NE(log().find("! File 'gone.png' does not exists"), std::string::npos) << log();
  EXPECT_EQ(zipMembers(zip), withLayout({"bad.xml", "invalid.xml", "ok.xml", "refs.xml"}));
}

TEST_F(Interface, ExtractingAPackageWithoutFontsIntoAMissingNestedFolder) {
  ASSERT_TRUE(init());
  pkg.write("doc.xml", kImageDoc);
  pkg.write("doc.css", "p { color: red; }\n");
  pkg.write("resources/images/a.png", "png bytes");
  const std::string zip = pack({"doc.xml"});
  const std::string dest = out / "deep/er/dest";
  EXPECT_TRUE(extract(zip, dest)) << log();
  EXPECT_EQ(readFile(dest + "/doc.xml"), kImageDoc);
  EXPECT_EQ(readFile(dest + "/resources/images/a.png"), "png bytes");
  EXPECT_FALSE(pathExists(dest + "/resources/fonts/catalog.json"));
  EXPECT_EQ(log().find("Fonts catalog"), std::string::npos);
}

TEST_F(Interface, ExtractingWhatIsNoPackage) {
  ASSERT_TRUE(init());
  const std::string text = out.write("text.zip", "just some text");
  EXPECT_FALSE(extract(text, out / "d1"));
  EXPECT_EQ(count("! ZIP error: The archive is corrupted or could not be parsed: "), 1u) << log();
  EXPECT_EQ(count("! "), 1u) << log();
  EXPECT_FALSE(extract(out / "missing.zip", out / "d2"));
  EXPECT_NE(log().find("! An unexpected error occurred: File '" + out / "missing.zip" + "' does not exists"),
            std::string::npos)
      << log();
  const std::string zip = out / "real.zip";
  {
    TZipMaker maker(zip);
    maker.file("a.txt", "a");
    ASSERT_TRUE(maker.close());
  }
  EXPECT_FALSE(extract(zip, "/proc/no-such-place/d3"));
  EXPECT_NE(log().find("! Failed to create the directory"), std::string::npos) << log();
}

TEST_F(Interface, ExtractingAHostileArchiveWritesOnlyWhatLiesInside) {
  ASSERT_TRUE(init());
  const std::string zip = out / "hostile.zip";
  {
    TZipMaker maker(zip);
    maker.file("doc.xml", "<document/>");
    maker.file("../escape.txt", "out");
    maker.file("..\\escape2.txt", "out");
    maker.link("resources/link", "/etc");
    ASSERT_TRUE(maker.close());
  }
  const std::string dest = out.mkdir("dest");
  EXPECT_FALSE(extract(zip, dest));
  EXPECT_EQ(readFile(dest + "doc.xml"), "<document/>");
  EXPECT_FALSE(pathExists(out / "escape.txt"));
  EXPECT_FALSE(pathExists(out / "escape2.txt"));
  EXPECT_FALSE(fs::is_symlink(dest + "resources/link"));
  EXPECT_NE(log().find("! The member '../escape.txt' is not extracted"), std::string::npos) << log();
  EXPECT_NE(log().find("! The member 'resources/link' is not extracted: it is a symbolic link"), std::string::npos);
}

TEST_F(Interface, NullTextsAreEmptyTexts) {
  ASSERT_TRUE(init());
  reset();
  EXPECT_EQ(fn<TAdd>("libpac_addXmlFile")(nullptr), 0u);
  fn<TProcess>("libpac_processXmlFiles")(nullptr, nullptr, nullptr, false);
  EXPECT_FALSE(fn<TCompress>("libpac_compress")(nullptr, nullptr));
  EXPECT_FALSE(fn<TExtract>("libpac_extract")(nullptr, nullptr));
  EXPECT_EQ(fn<TTags>("libpac_setTagsForLib")(false, nullptr), 0u);
  EXPECT_EQ(std::string(caller.path()), currentDir());
}

}  // namespace
