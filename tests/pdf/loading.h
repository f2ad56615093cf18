#pragma once
// A test fixture with an initialised library over a temporary package, the package as
// current folder, and documents loaded from text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/platform.h"
#include "pdf/document/document.h"
#include "pdf/production/frame.h"
#include "pdf/library/libmain.h"
#include "tests/pdf/package.h"

class DocumentTest : public testing::Test {
protected:
  SPackage pkg;
  std::unique_ptr<TCurrentDirGuard> dir;

  void SetUp() override {
    ASSERT_TRUE(initInstances(pkg.path(), LogOut::File, "", -1));
    dir = std::make_unique<TCurrentDirGuard>(pkg.path());
  }
  void TearDown() override {
    dir.reset();
    releaseInstances();
  }

  std::unique_ptr<TPDFDocument> doc(const std::string& xml, bool validate = false, bool* result = nullptr,
                                    const std::string& name = "report.xml") {
    auto d = std::make_unique<TPDFDocument>(name, validate, "");
    bool ok = d->load(reinterpret_cast<const std::uint8_t*>(xml.data()), static_cast<std::int32_t>(xml.size()));
    if (result) *result = ok;
    return d;
  }
  bool loads(const std::string& xml, bool validate = false) {
    bool ok = false;
    doc(xml, validate, &ok);
    return ok;
  }
  static std::string frame(const std::string& bodyContent = "<p>x</p>") {
    return "<frame><region-body>" + bodyContent + "</region-body></frame>";
  }
  // A document of one frame whose body holds the content; the body is its first region.
  std::unique_ptr<TPDFDocument> body(const std::string& content) { return doc(documentXml(frame(content))); }
  static TPDFObject* bodyOf(TPDFDocument& d, std::size_t frameIndex = 0) { return d.frames().at(frameIndex)->child(); }
  std::string failureOf(const std::string& xml, bool validate = false) {
    try {
      doc(xml, validate);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};
