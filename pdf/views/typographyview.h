#pragma once
// One line of a paragraph, cut into bands that hold its words. So far only what the
// words read of their line: where it starts on the paper and how much it holds.
class TTypographyView {
public:
  virtual ~TTypographyView() = default;
  // x of the line's start on the paper, in points.
  virtual float paperLeft() const = 0;
  // The width taken by the words placed on the line so far.
  virtual float totalContentWidth() = 0;

protected:
  TTypographyView() = default;
  TTypographyView(const TTypographyView&) = default;
  TTypographyView& operator=(const TTypographyView&) = default;
};
