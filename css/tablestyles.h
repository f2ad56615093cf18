#pragma once
// Styles of tables and their parts, of titles, topics and line breaks.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/tags.h"
#include "css/viewstyle.h"

class TTableStyle : public TViewStyle {
public:
  explicit TTableStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Table) {}

  TStyleDescs getDescription() const override;
  SUnit height() override;  // "inline" unless declared: the rows decide
};

// theader, tbody, tfooter.
class TTableGroupStyle : public TViewStyle {
public:
  TTableGroupStyle(TCSSPath* owner, Tag tag) : TViewStyle(owner, tag) {}

  TStyleDescs getDescription() const override;
  // Whether the group is repeated on every page of the table: a header unless it says
  // otherwise, a footer when it says so, a body never.
  virtual bool repeated();
};

class TColumnStyle : public TViewStyle {
public:
  explicit TColumnStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Column) {}

  TStyleDescs getDescription() const override;
  SUnit width() override;  // "1*" unless declared: an equal share
  // The properties a column hands on to the entries in it, in a fixed order.
  virtual const std::vector<std::string>& getInheritedPropsToEntry();
};

class TRowStyle : public TViewStyle {
public:
  explicit TRowStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Trow) {}

  ReferenceOrientation referenceOrientation() override { return ReferenceOrientation::R0; }
  std::int32_t columnSpan() override { return 1; }
};

class TEntryStyle : public TViewStyle {
public:
  explicit TEntryStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Entry) {}

  TStyleDescs getDescription() const override;
  // "auto" unless declared when the entry runs horizontally, else "inline".
  SUnit height() override;
  // -1 unless declared; an unknown word -1, the number 0 as 0.
  std::int32_t blockBreak() override;
  // A whole number as written, at least 1; a word that is not a number 1.
  std::int32_t columnSpan() override;
  virtual std::int32_t rowSpan();
  bool someParentWidthInline() override { return false; }
};

class TTitleStyle : public TViewStyle {
public:
  explicit TTitleStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Title) {}

  Weight fontWeight() override;  // bold unless its own declarations say otherwise
  FollowNext followNext() override;  // always unless declared
  std::int32_t blockBreak() override;  // 1 unless declared; an unknown word 1
};

class TTopicStyle : public TViewStyle {
public:
  explicit TTopicStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Topic) {}

  SUnit height() override;  // "inline" unless declared
};

class TBrStyle : public TViewStyle {
public:
  explicit TBrStyle(TCSSPath* owner) : TViewStyle(owner, Tag::Br) {}

  SUnit height() override;  // "inline" unless declared
};
