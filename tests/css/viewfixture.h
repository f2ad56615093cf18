#pragma once
// A view style made without a sheet, filled from declaration text, under a parent style.
#include <memory>
#include <string>

#include "commons/tags.h"
#include "css/viewstyle.h"

inline std::unique_ptr<TViewStyle> view(const std::string& css, TStyle* parent = nullptr, Tag tag = Tag::P) {
  auto s = std::make_unique<TViewStyle>(nullptr, tag);
  s->initialize(css);
  if (parent) s->parent(parent);
  return s;
}
