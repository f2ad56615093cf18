#pragma once
// A document for the style benchmarks: a body with sections ("fig", class "s<k>") of 100
// paragraphs each ("p", class "c<i mod 10>"), so one element path in ten is new and the
// rest repeat. The first paragraph of a section is its first child.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/obj.h"
#include "commons/tags.h"
#include "css/csspath.h"
#include "css/style.h"

class TBenchElem : public TObject {
public:
  TBenchElem(TCSSPath& sheet, TBenchElem* parent, Tag tag) : TObject(parent), sheet_(sheet) { setTag(tag); }
  TBaseStyle* css(bool cached) override {
    if (!cached) return sheet_.fetchStyleForObjectNoCache(this);
    if (!style_) style_ = sheet_.fetchStyleForObject(this);
    return style_;
  }
  bool cssMatchWithPseudoClass(const std::string& name) override { return name == "first-child" && first; }
  bool first = false;

private:
  TCSSPath& sheet_;
};

// Appends pieces one by one (GCC 12 warns falsely on literal + temporary string at -O2).
inline void put(std::string& to, std::initializer_list<std::string_view> pieces) {
  for (std::string_view p : pieces) to.append(p);
}

inline std::string named(std::string_view prefix, int i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

struct SBenchDoc {
  std::unique_ptr<TCSSPath> sheet;
  std::vector<std::unique_ptr<TBenchElem>> elems;
  std::vector<TBenchElem*> paragraphs;
};

// No style is asked for yet.
inline SBenchDoc makeBenchDoc(const std::string& css, int paragraphs) {
  SBenchDoc d;
  d.sheet = std::make_unique<TCSSPath>();
  d.sheet->parse(css, "");
  d.elems.push_back(std::make_unique<TBenchElem>(*d.sheet, nullptr, Tag::Body));
  TBenchElem* body = d.elems.back().get();
  TBenchElem* section = nullptr;
  for (int i = 0; i < paragraphs; ++i) {
    if (i % 100 == 0) {
      d.elems.push_back(std::make_unique<TBenchElem>(*d.sheet, body, Tag::Fig));
      section = d.elems.back().get();
      section->setAttribute("class", named("s", i / 100));
    }
    d.elems.push_back(std::make_unique<TBenchElem>(*d.sheet, section, Tag::P));
    TBenchElem* p = d.elems.back().get();
    p->setAttribute("class", named("c", i % 10));
    p->first = (i % 100 == 0);
    d.paragraphs.push_back(p);
  }
  return d;
}
