#pragma once
// A leader: a pattern repeated over the room the line leaves it.
#include <cstdint>
#include <string>

#include "pdf/words/wordtext.h"

class TLeaderStyle;

class TWordLeader : public TWordText {
public:
  TWordLeader(TPDFDocument* doc, TLeaderStyle* style, const std::string& pattern, float tabStops, const SFont& font);
  TWordLeader(TPDFDocument* doc, TLeaderStyle* style, const std::string& pattern, float tabStops, TWordLookPtr look);

  TWordPtr copy() const override;
  bool isText() const override { return false; }
  bool isLeader() const override { return true; }
  bool isFixedWidth() const override { return false; }
  // The line decides a leader's advance; it has no height or metrics of its own.
  float height() const override { return 0.0f; }
  float getDescent() const override { return 0.0f; }
  float getHheaDescent() const override { return 0.0f; }
  float getAscent() const override { return 0.0f; }
  float getHheaAscent() const override { return 0.0f; }
  float getCapHeight() const override { return 0.0f; }
  float getXHeight() const override { return 0.0f; }

  virtual TLeaderStyle* css() const { return style_; }
  virtual const std::string& pattern() const { return text_; }
  // The pattern as often as it fits into width (at least once when width is 0 or
  // more), then count full stops.
  virtual std::string getDots(float width, std::uint32_t count);
  virtual float tabStops() const { return tabStops_; }
  // The percentage of its line's free room the leader asks for; 0 for a given width.
  float roomPercent() const;
  // The room a leader of a given width takes beyond its pattern: the width, and for a
  // blank or a rule the spaces at its ends, which stand outside that width; 0 for a
  // percentage.
  float givenRoom() const;

  // The most copies of the pattern one leader writes.
  static constexpr std::uint32_t kMaxCopies = 10000;

private:
  // The width of one pattern element: the style's, else the pattern's own.
  float _step();

  TLeaderStyle* style_;
  float tabStops_;
};
