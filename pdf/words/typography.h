#pragma once
// Font metrics at the size of a text, in points: what a line needs of its words and of
// its bands to find its height and base line.

class ITypography {
public:
  virtual ~ITypography() = default;
  // Descents come out positive.
  virtual float getDescent() const = 0;
  virtual float getHheaDescent() const = 0;
  virtual float getAscent() const = 0;
  virtual float getHheaAscent() const = 0;
  virtual float getCapHeight() const = 0;
  virtual float getXHeight() const = 0;

protected:
  ITypography() = default;
  ITypography(const ITypography&) = default;
  ITypography& operator=(const ITypography&) = default;
};
