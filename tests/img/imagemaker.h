#pragma once
// Image files made for the tests with the image libraries themselves: each picture is
// given by a function of the pixel position, so a test knows every colour it wrote.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imgtest {

struct SRgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};
using TPicture = std::function<SRgba(int x, int y)>;

// Red on the top half, blue below, opaque.
SRgba redOverBlue(int x, int y, int height);

enum class PngKind { Rgb, Rgba, Gray, GrayTrns, Palette, PaletteTrns, Rgb16 };
std::string makePng(int w, int h, PngKind kind, const TPicture& picture, bool interlaced = false,
                    const std::string& icc = "");

enum class JpegKind { Gray, Rgb, AdobeCmyk };
std::string makeJpeg(int w, int h, JpegKind kind, const TPicture& picture, const std::string& icc = "");

// Palette positions: the colours of the picture's pixels, in order of first use (at most
// 256); the transparent position is the one of colours with alpha 0.
std::string makeGif(int w, int h, const TPicture& picture, bool interlaced = false);

// 1, 4, 8, 16, 24 or 32 bits; topDown writes rows from the top (a negative height);
// bitfields writes 16 and 32-bit pixels with masks (32 bits: with alpha).
std::string makeBmp(int w, int h, int bits, const TPicture& picture, bool topDown = false, bool bitfields = false);

// An SVG w x h user units: red on the top half, blue below.
std::string makeSvg(int w, int h);

// Profiles made with lcms: sRGB, a gray one, and (for a colour space that does not fit)
// a Lab profile.
std::string srgbProfile();
std::string grayProfile();
std::string labProfile();

}  // namespace imgtest
