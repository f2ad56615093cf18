// What the service reads of a request before it formats: keys, session names, the body's
// kind and the unpacked folder.
#include "outside/service/request.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "commons/platform.h"
#include "tests/support/testutil.h"

namespace {

namespace fs = std::filesystem;

const std::string kHash = "0123456789ABCDEF0123456789abcdef";

TEST(ServiceRequest, KeysMatchOnlyWhole) {
  EXPECT_TRUE(keyMatches("secret", "secret"));
  for (const char* given : {"", "secre", "secret!", "Secret", "secretsecret"}) EXPECT_FALSE(keyMatches(given, "secret"));
  EXPECT_FALSE(keyMatches("", ""));  // a service without a key lets nobody in
}

TEST(ServiceRequest, SessionPartsAreTakenOut) {
  struct SCase {
    std::string name, plain;
  };
  const SCase cases[] = {
      {"doc~session~" + kHash + ".xml", "doc.xml"},
      {"doc~session~" + kHash, "doc"},
      {"a~session~x~session~" + kHash + ".css", "a~session~x.css"},
      {"doc~session~0123.xml", "doc~session~0123.xml"},  // too short
      {"doc~session~" + std::string(32, 'G') + ".xml", "doc~session~" + std::string(32, 'G') + ".xml"},
      {"doc.xml", "doc.xml"},
      {"~session~", "~session~"},
  };
  for (const SCase& c : cases) EXPECT_EQ(withoutSessionPart(c.name), c.plain) << c.name;
}

TEST(ServiceRequest, ZipBodiesAreRecognised) {
  EXPECT_TRUE(looksLikeZip(std::string("PK\x03\x04rest")));
  EXPECT_TRUE(looksLikeZip(std::string("PK\x05\x06", 4) + std::string(18, '\0')));
  for (const std::string& body : {std::string(""), std::string("PK"), std::string("{\"a\":1}"), std::string("PK\x01\x02")})
    EXPECT_FALSE(looksLikeZip(body)) << body;
}

TEST(ServiceRequest, ErrorRepliesKeepTheirForm) {
  const nlohmann::json forbidden = nlohmann::json::parse(errorReplyJson({403, "Forbidden", ""}));
  EXPECT_EQ(forbidden, nlohmann::json::parse(R"({"statusCode": 403, "error": {"type": "Forbidden"}})"));
  // A hostile name in a description stays valid JSON.
  const std::string text = errorReplyJson({400, "BadRequest", "the document '\xFF\"x' failed"});
  EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << text;
}

TEST(ServiceRequest, FolderLosesSessionNamesAndListsItsDocuments) {
  TempDir dir;
  const std::string pkg = dir.mkdir("package");
  dir.write("package/report~session~" + kHash + ".xml", "<document/>");
  dir.write("package/report~session~" + kHash + ".css", "p {}");
  dir.write("package/other.XML", "<document/>");
  dir.write("package/resources/images/a~session~" + kHash + ".png", "png");
  dir.write("package/resources/xml/vars.xml", "<variables/>");
  dir.write("outside.txt", "keep");
  fs::create_symlink(dir / "outside.txt", pkg + "link~session~" + kHash + ".xml");
  EXPECT_EQ(prepareRequestFolder(pkg), (std::vector<std::string>{"other.XML", "report.xml"}));
  EXPECT_TRUE(fileExists(pkg + "report.css"));
  EXPECT_TRUE(fileExists(pkg + "resources/images/a.png"));
  EXPECT_TRUE(fs::is_symlink(pkg + "link~session~" + kHash + ".xml"));  // links are left alone
  EXPECT_EQ(readFile(dir / "outside.txt"), "keep");
}

}  // namespace
