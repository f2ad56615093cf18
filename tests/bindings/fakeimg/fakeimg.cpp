// A stand-in image library for the tests of the binding: it counts the calls it gets and
// makes images whose behaviour the source name chooses.
//   fail*        the load fails
//   v<NN>.png    an image that needs PDF version N.N
//   *.svg        a form with the sub-image "sub.png" and two raw fonts
#include <map>
#include <memory>
#include <string>

#include "commons/exports.h"
#include "commons/indirectobj.h"
#include "commons/objects.h"
#include "outside/img/interface/imgformat.h"

namespace {

std::map<std::string, int> g_calls;
std::string g_report;
std::string g_name;

class TFakeImage final : public TImageFormat {
public:
  explicit TFakeImage(const std::string& name) {
    src(name);
    origWidth_ = 40;
    origHeight_ = 20;
    if (name.size() > 5 && name[0] == 'v') minPDFVer_ = std::stof(name.substr(1, 2)) / 10.0f;
    form_ = name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0;
    if (form_) minPDFVer_ = 1.7f;  // never raises the document's version
  }
  bool isFormObject() const override { return form_; }
  bool hasSubResources() const override { return form_; }
  std::vector<std::string> getSubImageSources() const override {
    return form_ ? std::vector<std::string>{"sub.png"} : std::vector<std::string>{};
  }
  void setSubImageIds(const std::vector<SLinkSrcId>& ids) override {
    for (const SLinkSrcId& id : ids) g_report += "id " + std::to_string(id.index) + " " + id.source + ";";
  }
  void swapSubImage(const std::string& from, const std::string& to) override { g_report += "swap " + from + " " + to + ";"; }
  std::vector<SRawFont> getRawFonts() const override {
    if (!form_) return {};
    return {SRawFont{"NoSuchFamilyAnywhere", "bold", "italic", "ab", 0, 0}, SRawFont{"Helvetica", "normal", "normal", "cd", 0, 0}};
  }
  void setFont(SRawFont font) override {
    g_report += "font " + font.name + " " + std::to_string(font.fontKey > 0) + " " + std::to_string(font.subsetMode) + ";";
  }
  TImageFormat* getCopy() const override { return new TFakeImage(*this); }
  std::uint64_t writeObjects(TObjects& objects, const std::string&, TGradients*, ColorSpace, ConvertImages) override {
    ++g_calls["writeObjects"];
    TIndirectObject* o = objects.add(0);
    o->args({"Type", "XObject"});
    o->args({"Subtype", form_ ? "Form" : "Image"});
    return o->num();
  }

private:
  TFakeImage(const TFakeImage&) = default;
  bool form_ = false;
};

std::map<std::string, std::unique_ptr<TFakeImage>> g_images;

}  // namespace

MORVIK_EXPORT bool libimg_init(const char*, int) {
  ++g_calls["libimg_init"];
  return true;
}

MORVIK_EXPORT const char* libimg_loadImage(const char* path, const void*) {
  ++g_calls["libimg_loadImage"];
  g_name = path ? path : "";
  if (g_name.rfind("fail", 0) == 0) return nullptr;
  g_images.try_emplace(g_name, std::make_unique<TFakeImage>(g_name));
  return g_name.c_str();
}

MORVIK_EXPORT TImageFormat* libimg_getImage(const char* name) {
  ++g_calls["libimg_getImage"];
  auto it = g_images.find(name ? name : "");
  return it == g_images.end() ? nullptr : it->second.get();
}

MORVIK_EXPORT TImageFormat* libimg_copyImage(const char* name) {
  ++g_calls["libimg_copyImage"];
  auto it = g_images.find(name ? name : "");
  return it == g_images.end() ? nullptr : it->second->getCopy();
}

MORVIK_EXPORT const void* libimg_getGradients(TImageFormat*) { return nullptr; }

// For the tests: how often an export was called, and what the images were told.
MORVIK_EXPORT int fakeimg_calls(const char* name) { return g_calls[name ? name : ""]; }
MORVIK_EXPORT const char* fakeimg_report() { return g_report.c_str(); }
