#pragma once
// Styles of tables and their parts, of titles, topics and line breaks.
#include "commons/tags.h"
#include "css/viewstyle.h"

class TTableStyle : public TViewStyle {
public:
  explicit TTableStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Table) {}

  TStyleDescs getDescription() const override;
};

// theader, tbody, tfooter.
class TTableGroupStyle : public TViewStyle {
public:
  TTableGroupStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;
};

class TColumnStyle : public TViewStyle {
public:
  explicit TColumnStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Column) {}

  TStyleDescs getDescription() const override;
};

class TRowStyle : public TViewStyle {
public:
  explicit TRowStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Trow) {}
};

class TEntryStyle : public TViewStyle {
public:
  explicit TEntryStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Entry) {}

  TStyleDescs getDescription() const override;
};

class TTitleStyle : public TViewStyle {
public:
  explicit TTitleStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Title) {}
};

class TTopicStyle : public TViewStyle {
public:
  explicit TTopicStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Topic) {}
};

class TBrStyle : public TViewStyle {
public:
  explicit TBrStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Br) {}
};
