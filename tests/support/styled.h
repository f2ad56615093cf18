#pragma once
// A style of class T (made with no sheet and the constructor's further arguments) filled
// from declaration text, and linked to a parent style when one is given.
#include <memory>
#include <string>

class TStyle;

template <class T, class... A>
std::unique_ptr<T> styled(const std::string& css, TStyle* parent, A... args) {
  auto s = std::make_unique<T>(nullptr, args...);
  s->initialize(css);
  if (parent) s->parent(parent);
  return s;
}
