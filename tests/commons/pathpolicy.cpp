// Where references may lead under each policy: inside the package (links followed to
// their targets) when confined, anywhere when open; and which addresses a confined
// download may connect to.
#include "commons/pathpolicy.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <httplib.h>

#include <filesystem>

#include "commons/http.h"
#include "commons/settings.h"
#include "tests/pdf/package.h"
#include "tests/support/testutil.h"

namespace {

namespace fs = std::filesystem;

// Starts each test confined with downloads off: the first policy flag confines paths, the second
// allows downloads. The policy outlives a test, so TearDown puts back the default, which is open,
// before the library settings are released.
struct PathPolicy : testing::Test {
  SPackage pkg{kPackageConf, false};
  TempDir elsewhere;
  void SetUp() override {
    initLibrarySettings(pkg.path(), LogOut::Quiet, -1);
    setPathPolicy({true, false});
  }
  void TearDown() override {
    setPathPolicy({});
    releaseLibrarySettings();
  }
};

TEST_F(PathPolicy, ConfinedPathsStayInsideThePackageWithLinksFollowed) {
  elsewhere.write("secret.txt", "s");
  pkg.write("resources/xml/own.xml", "<variables/>");
  // Two links lead out of the package, one to a file and one to a whole folder, and the third
  // leads in from outside. The answer follows the target, not the place of the link.
  fs::create_symlink(elsewhere / "secret.txt", pkg.path() + "resources/xml/link.xml");
  fs::create_symlink(elsewhere.path(), pkg.path() + "resources/out");
  fs::create_symlink(pkg.path() + "resources/xml/own.xml", elsewhere / "in.xml");
  struct SCase {
    std::string path;
    bool allowed;
  };
  // A path need not exist to be judged, as not-yet.xml shows. Going up is fine while the result
  // stays inside: resources/xml/../../doc.xml comes to doc.xml in the package folder.
  const SCase cases[] = {
      {pkg.path() + "resources/xml/own.xml", true},
      {pkg.path() + "resources/xml/not-yet.xml", true},
      {pkg.path() + "resources/xml/../../doc.xml", true},
      {pkg.path() + "resources/xml/link.xml", false},
      {pkg.path() + "resources/out/secret.txt", false},
      {pkg.path() + "../outside.xml", false},
      {elsewhere / "secret.txt", false},
      {elsewhere / "in.xml", true},  // a link from outside into the package leads inside
      {"/etc/passwd", false},
      {"", false},
  };
  for (const SCase& c : cases) EXPECT_EQ(pathAllowed(c.path), c.allowed) << c.path;
  EXPECT_TRUE(pathAllowed(pkg.path() + "resources/fonts/a.ttf", pkg.path() + "resources/fonts/"));
  // The second argument narrows the allowed folder. This path comes to resources/images/a.ttf,
  // which is in the package but not under fonts.
  EXPECT_FALSE(pathAllowed(pkg.path() + "resources/fonts/../images/a.ttf", pkg.path() + "resources/fonts/"));
  // The same paths again under the open policy, where even the empty one is allowed.
  setPathPolicy({});
  for (const SCase& c : cases) EXPECT_TRUE(pathAllowed(c.path)) << c.path;
}

TEST_F(PathPolicy, DownloadsAreOffUnlessAllowed) {
  EXPECT_FALSE(downloadsAllowed());
  setPathPolicy({true, true});
  EXPECT_TRUE(downloadsAllowed());
  setPathPolicy({});
  EXPECT_TRUE(downloadsAllowed());
}

// The downloads themselves: refused before any connection when off, and on the address
// connected to when allowed, a name that resolves to loopback included.
TEST_F(PathPolicy, ConfinedDownloadsNeverReachLoopback) {
  LoopbackServer srv;
  srv.server().Get("/a.css", [](const httplib::Request&, httplib::Response& r) { r.set_content("p {}", "text/css"); });
  srv.start();
  // A name shows its loopback address only once resolved, so checking the text of the URL would
  // not be enough.
  const std::string byName = "http://localhost:" + std::to_string(srv.port()) + "/a.css";
  struct SCase {
    SPathPolicy policy;
    std::string url;
    const char* said;  // in the error; "" for a download that succeeds
  };
  const SCase cases[] = {
      {{true, false}, srv.url("/a.css"), "downloads are off"},
      {{true, true}, srv.url("/a.css"), "the address is not public"},
      {{true, true}, byName, "the address is not public"},
      {{true, true}, "http://[::1]:" + std::to_string(srv.port()) + "/a.css", "the address is not public"},
  };
  for (const SCase& c : cases) {
    setPathPolicy(c.policy);
    std::string body, error;
    EXPECT_FALSE(httpGet(c.url, body, error)) << c.url;
    // The message is compared so that a connection that merely failed does not count as a refusal.
    EXPECT_NE(error.find(c.said), std::string::npos) << error;
    EXPECT_EQ(body, "");
  }
  EXPECT_EQ(srv.hits("/a.css"), 0);
  setPathPolicy({});
  std::string body, error;
  // The same URL works under the open policy, which shows that the server was answering and the
  // zero hits came from the policy.
  EXPECT_TRUE(httpGet(srv.url("/a.css"), body, error)) << error;
  EXPECT_EQ(body, "p {}");
}

TEST_F(PathPolicy, ConfinedConnectionsReachOnlyPublicAddresses) {
  struct SCase {
    const char* address;
    bool allowed;
  };
  const SCase cases[] = {
      {"93.184.216.34", true},  {"8.8.8.8", true},          {"127.0.0.1", false},    {"127.8.9.10", false},
      {"10.1.2.3", false},      {"172.16.0.1", false},      {"172.31.255.255", false}, {"172.32.0.1", true},
      {"192.168.1.1", false},   {"169.254.169.254", false}, {"100.64.0.1", false},   {"0.0.0.0", false},
      {"224.0.0.1", false},     {"255.255.255.255", false}, {"::1", false},          {"::", false},
      {"::ffff:127.0.0.1", false}, {"::ffff:8.8.8.8", true}, {"fe80::1", false},     {"fd00::1", false},
      {"ff02::1", false},       {"64:ff9b::7f00:1", false}, {"2606:4700::1111", true},
  };
  for (const SCase& c : cases) {
    sockaddr_storage s{};
    // IPv4 is tried first; inet_pton returns 1 only for text it could read, so the rest must parse
    // as IPv6. The storage is big enough for either form, and the family tells which one it holds.
    if (inet_pton(AF_INET, c.address, &reinterpret_cast<sockaddr_in*>(&s)->sin_addr) == 1) {
      s.ss_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &reinterpret_cast<sockaddr_in6*>(&s)->sin6_addr), 1) << c.address;
      s.ss_family = AF_INET6;
    }
    EXPECT_EQ(addressAllowed(reinterpret_cast<sockaddr*>(&s)), c.allowed) << c.address;
  }
  setPathPolicy({});
  sockaddr_in loop{};
  loop.sin_family = AF_INET;
  loop.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_TRUE(addressAllowed(reinterpret_cast<sockaddr*>(&loop)));
}

}  // namespace
