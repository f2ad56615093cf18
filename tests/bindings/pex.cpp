// The binding of the PDF extractor: inactive (as the library leaves it) every operation
// gives its quiet answer; with a module the exports are called with the arguments
// given and their answers copied.
#include "pdf/bindings/pex.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "commons/objects.h"
#include "commons/pexobj.h"
#include "tests/support/logcapture.h"

namespace {

// Opens the fake extractor for one test. It has to be declared before the extractor that uses the
// handle: locals are destroyed in reverse order, so the module is closed last.
struct SModule {
  void* handle = dlopen(MORVIK_FAKE_PEX, RTLD_NOW | RTLD_LOCAL);
  ~SModule() {
    if (handle) dlclose(handle);
  }
  std::string calls() const {
    auto f = reinterpret_cast<const char* (*)()>(dlsym(handle, "fakepex_calls"));
    return f ? f() : "";
  }
};

}  // namespace

// The global binding tests false because nothing has set it, so the tests below build extractors
// of their own.
TEST(PdfExtractor, NothingCreatesTheProcessBinding) { EXPECT_FALSE(g_pex); }

TEST(PdfExtractor, InactiveAnswers) {
  TPDFExtractor pex(LogOut::None);
  EXPECT_FALSE(pex.isActive());
  EXPECT_EQ(pex.getPageCount("a.pdf"), -1);
  EXPECT_EQ(pex.requiredVersion(), 0.0f);
  EXPECT_EQ(pex.importPage(1, "a.pdf"), "");
  const std::unique_ptr<TBuffer> t = pex.useTemplate("a.pdf", 1, 2, 3, 4, 5, true);
  // Without a module the template is an empty buffer and not null, whereas the dictionary below
  // comes back as null, so callers have to test that one.
  ASSERT_TRUE(t);
  EXPECT_EQ(t->size(), 0u);
  EXPECT_FALSE(pex.getXobjectDict({{"a", true}}));
  TObjects objects;
  pex.setupImages({{"a", true}}, objects);
  pex.setPdfData("a.pdf", 3, "abc");
  EXPECT_TRUE(objects.order().empty());
}

TEST(PdfExtractor, InitLibraryKeepsTheHandleGiven) {
  SModule module;
  ASSERT_TRUE(module.handle) << dlerror();
  TLogCapture log;
  TPDFExtractor pex(LogOut::None);
  // No handle given and none held is the one case here that answers false, and it must not log the
  // module as enabled.
  EXPECT_FALSE(pex.initLibrary(nullptr));
  EXPECT_EQ(log.text().find("PEX Enabled"), std::string::npos) << log.text();
  EXPECT_TRUE(pex.initLibrary(module.handle));
  EXPECT_NE(log.text().find("PEX Enabled"), std::string::npos) << log.text();
  // Held: a later call without a handle still answers true.
  EXPECT_TRUE(pex.initLibrary(nullptr));
  EXPECT_TRUE(pex.isActive());
}

TEST(PdfExtractor, ActiveCallsReachTheExports) {
  SModule module;
  ASSERT_TRUE(module.handle) << dlerror();
  TPDFExtractor pex(LogOut::None);
  ASSERT_TRUE(pex.initLibrary(module.handle));
  pex.setPdfData("in.pdf", 3, "abc");
  EXPECT_EQ(pex.getPageCount("in.pdf"), 7);
  // The whole log is compared, which works because the test above calls neither of the two exports
  // that write to it.
  EXPECT_EQ(module.calls(), "setPdfData in.pdf 3;pagecount in.pdf;");
  EXPECT_FLOAT_EQ(pex.requiredVersion(), 1.6f);
  EXPECT_EQ(pex.importPage(2, "in.pdf"), "in.pdf#2");
  // The third and fourth numbers are passed on too, but the fake leaves them out of its text.
  EXPECT_EQ(pex.useTemplate("t", 1, 2, 3, 4, 5, true)->to_string(), "t 1 2 5 on");
  const std::unique_ptr<TBuffer> dict = pex.getXobjectDict({{"a", true}, {"b", false}});
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->to_string(), "/a+/b-");
  TObjects objects;
  pex.setupImages({{"x", true}}, objects);
  // The table was empty, so the single name gets object number 1.
  TPEXObject* o = objects.getPEX(1);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->toPDF()->to_string(), "1 0 obj\n<< /From (x) >>\nendobj\n");
}
