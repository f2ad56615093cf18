#pragma once
// Styles of lists (ul, ol) and their items.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TListStyle : public TViewStyle {
public:
  TListStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;
};

class TLiStyle : public TViewStyle {
public:
  explicit TLiStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Li) {}

  TStyleDescs getDescription() const override;
};
