#pragma once
// A document element as the document model makes them, for the style engine's tests,
// benchmarks and fuzz targets: its cached style comes from the sheet and is kept, the
// uncached one is asked afresh, and it stands in the pseudo-classes named in `in`.
#include <set>
#include <string>

#include "commons/obj.h"
#include "css/csspath.h"

class TStyledElement : public TObject {
public:
  TStyledElement(TCSSPath& sheet, TStyledElement* parent, Tag tag) : TObject(parent), sheet_(sheet) { setTag(tag); }
  TBaseStyle* css(bool cached) override {
    if (!cached) return sheet_.fetchStyleForObjectNoCache(this);
    if (!style_) style_ = sheet_.fetchStyleForObject(this);
    return style_;
  }
  bool cssMatchWithPseudoClass(const std::string& name) override { return in.count(name) != 0; }
  bool pseudoTest(const std::string& name) override { return name.empty() || in.count(name) != 0; }
  std::set<std::string> in;  // the pseudo-classes the element stands in

private:
  TCSSPath& sheet_;
};
