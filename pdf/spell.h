#pragma once
// The binding of the outside hyphenation library. Hyphenation through it is not built
// yet: the binding exists and answers that no library is loaded.
#include <memory>

class TSpell {
public:
  TSpell() = default;
  virtual ~TSpell() = default;
  TSpell(const TSpell&) = delete;
  TSpell& operator=(const TSpell&) = delete;

  virtual bool isActive() const { return false; }
};

// The library's binding; made by the library's initialisation and kept until the end.
extern std::unique_ptr<TSpell> g_spell;
