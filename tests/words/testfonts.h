#pragma once
// A fonts library of three faces for measuring words with real fonts: Courier and
// Helvetica as standard fonts, DejaVu Sans read from its TrueType file. It records
// what is asked of it, and a face can be made to answer for other styles.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "commons/core/buffer.h"
#include "fnt/font.h"
#include "fnt/fontcourierstand.h"
#include "fnt/fontcustom.h"
#include "fnt/fonthelveticastand.h"
#include "fnt/fontslib.h"

inline const char* kDejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A fonts library that holds a few faces and records every request.
class TTestFontsLib : public TFontsLib {
public:
  struct SRequest {
    std::string family;
    Weight weight;
    Style style;
    bool standard;
    bool operator==(const SRequest&) const = default;
  };

  TTestFontsLib() : TFontsLib(LogOut::Quiet) {
    add("courier", Weight::Normal, Style::Normal, std::make_unique<TFontCourierStandard>());
    add("helvetica", Weight::Normal, Style::Normal, std::make_unique<TFontHelveticaStandard>());
    auto dejavu = std::make_unique<TFontCustom>();
    std::unique_ptr<TBuffer> file = TBuffer::loadFromFile(kDejaVuSansFile);
    if (file && file->size() > 0) {
      dejavu->parse(*file);
      dejavu->initialize("dejavu sans-normal-normal");
      add("dejavu sans", Weight::Normal, Style::Normal, std::move(dejavu));
    }
  }

  void add(const std::string& family, Weight w, Style s, std::unique_ptr<TFont> font) {
    fonts_[{family, w, s}] = std::move(font);
  }
  // Makes a face of the family answer for another weight and style too.
  void alias(const std::string& family, Weight w, Style s, const std::string& to) {
    aliases_[{family, w, s}] = to;
  }

  TFont* loadFont(const std::string& family, Weight w, Style s, bool standard) override {
    {
      // Documents formatted at once on several threads ask it at once.
      const std::lock_guard<std::mutex> guard(requestsLock_);
      requests.push_back({family, w, s, standard});
    }
    auto a = aliases_.find({family, w, s});
    if (a != aliases_.end()) return find(a->second, Weight::Normal, Style::Normal);
    return find(family, w, s);
  }
  TFont* getFontByStyleKey(const std::string& key) override {
    for (auto& [id, f] : fonts_)
      if (f->fontStyleKey() == key) return f.get();
    return nullptr;
  }
  TFont* getCopyOfFont(const std::string& key) override {
    TFont* f = getFontByStyleKey(key);
    return f ? f->copy().release() : nullptr;
  }
  TFont* find(const std::string& family, Weight w, Style s) {
    auto it = fonts_.find({family, w, s});
    return it == fonts_.end() ? nullptr : it->second.get();
  }

  std::vector<SRequest> requests;

private:
  std::mutex requestsLock_;
  std::map<std::tuple<std::string, Weight, Style>, std::unique_ptr<TFont>> fonts_;
  std::map<std::tuple<std::string, Weight, Style>, std::string> aliases_;
};
