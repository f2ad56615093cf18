// The decoders of the image library: the facts they read of each format, the pixels
// they give, the files they refuse, and the colour conversions.
#include <gtest/gtest.h>

#include <string>

#include "outside/img/colorconvert.h"
#include "outside/img/decoded.h"
#include "tests/img/imagemaker.h"

namespace {

using namespace img;
using namespace imgtest;

// The 8 is fixed here so the function has the plain (x, y) form the picture makers call. The
// checks below expect red in the first row and blue in the last.
SRgba halves(int x, int y) { return redOverBlue(x, y, 8); }
// Opaque red on the left, see-through on the right.
SRgba leftRed(int x, int) { return x < 4 ? SRgba{255, 0, 0, 255} : SRgba{0, 0, 0, 0}; }

// Chooses the reader by the leading bytes, as no file name is involved. WMF and unknown bytes fall
// to the default, which sets an error too, so a refusal from here also carries a reason.
bool header(const std::string& bytes, SHeader& h, std::string& error) {
  switch (sniff(bytes)) {
    case Kind::Jpeg: return readJpegHeader(bytes, h, error);
    case Kind::Png: return readPngHeader(bytes, h, error);
    case Kind::Gif: return readGifHeader(bytes, h, error);
    case Kind::Bmp: return readBmpHeader(bytes, h, error);
    case Kind::Svg: return readSvgHeader(bytes, h, error);
    default: error = "unknown"; return false;
  }
}

// The same choice as header(), but for a full decode. The two switches must list the same kinds,
// since the tests ask both about the same bytes and expect matching answers.
bool pixels(const std::string& bytes, SPixels& p, std::string& error) {
  switch (sniff(bytes)) {
    case Kind::Jpeg: return decodeJpeg(bytes, p, error);
    case Kind::Png: return decodePng(bytes, p, error);
    case Kind::Gif: return decodeGif(bytes, p, error);
    case Kind::Bmp: return decodeBmp(bytes, p, error);
    case Kind::Svg: return renderSvg(bytes, p, error);
    default: error = "unknown"; return false;
  }
}

// The colour at (x, y), palette looked up.
SRgba at(const SPixels& p, int x, int y) {
  // Pixels lie row by row without padding, so (1, 2) in a picture 8 wide is pixel 2 * 8 + 1 = 17.
  // The cast makes the product a std::size_t before it can overflow an int.
  const std::size_t i = static_cast<std::size_t>(y) * p.width + x;
  SRgba c;
  // An indexed picture has one byte per pixel, a position in a palette of three-byte entries:
  // position 2 starts at palette byte 6.
  if (p.indexed()) {
    const std::uint8_t* e = p.palette.data() + p.data[i] * 3;
    c = {e[0], e[1], e[2], 255};
  } else if (p.model == Model::Gray) {
    c = {p.data[i], p.data[i], p.data[i], 255};
  } else {
    // This step of three bytes fits RGB only. CMYK has four bytes per pixel, so the result means
    // nothing for it, though the index stays inside the data; the format test skips such pictures
    // before it looks at the colours.
    c = {p.data[i * 3], p.data[i * 3 + 1], p.data[i * 3 + 2], 255};
  }
  // Alpha is a plane of its own, one byte per pixel whatever the colour model, and is empty for a
  // picture without transparency. In that case the 255 set above stands.
  if (!p.alpha.empty()) c.a = p.alpha[i];
  return c;
}

// What a format must report. The indexed and alpha flags are compared twice, with the header's
// facts and with the decoded pixels, so the two ways of reading a file cannot drift apart.
struct SFormatCase {
  const char* name;
  std::string bytes;
  Kind kind;
  Model model;
  bool indexed;
  bool alpha;
};

TEST(ImageDecoders, EachFormatReadsItsFactsAndPixels) {
  // Palette formats still have the model Rgb, because the model describes the palette's colours
  // and indexed tells how the pixels point to them. The cases painted with leftRed are those that
  // need transparency.
  const SFormatCase cases[] = {
      {"png rgb", makePng(8, 8, PngKind::Rgb, halves), Kind::Png, Model::Rgb, false, false},
      {"png rgba", makePng(8, 8, PngKind::Rgba, leftRed), Kind::Png, Model::Rgb, false, true},
      {"png 16-bit", makePng(8, 8, PngKind::Rgb16, halves), Kind::Png, Model::Rgb, false, false},
      {"png interlaced", makePng(8, 8, PngKind::Rgb, halves, true), Kind::Png, Model::Rgb, false, false},
      {"png palette", makePng(8, 8, PngKind::Palette, halves), Kind::Png, Model::Rgb, true, false},
      {"png palette tRNS", makePng(8, 8, PngKind::PaletteTrns, leftRed), Kind::Png, Model::Rgb, true, true},
      {"png gray tRNS", makePng(8, 8, PngKind::GrayTrns, leftRed), Kind::Png, Model::Gray, false, true},
      {"jpeg rgb", makeJpeg(8, 8, JpegKind::Rgb, halves), Kind::Jpeg, Model::Rgb, false, false},
      {"jpeg gray", makeJpeg(8, 8, JpegKind::Gray, halves), Kind::Jpeg, Model::Gray, false, false},
      {"jpeg adobe cmyk", makeJpeg(8, 8, JpegKind::AdobeCmyk, halves), Kind::Jpeg, Model::Cmyk, false, false},
      {"gif", makeGif(8, 8, halves), Kind::Gif, Model::Rgb, true, false},
      {"gif interlaced", makeGif(8, 8, halves, true), Kind::Gif, Model::Rgb, true, false},
      {"gif transparent", makeGif(8, 8, leftRed), Kind::Gif, Model::Rgb, true, true},
      {"bmp 1", makeBmp(8, 8, 1, halves), Kind::Bmp, Model::Rgb, true, false},
      {"bmp 4", makeBmp(8, 8, 4, halves), Kind::Bmp, Model::Rgb, true, false},
      {"bmp 8 top-down", makeBmp(8, 8, 8, halves, true), Kind::Bmp, Model::Rgb, true, false},
      {"bmp 16", makeBmp(8, 8, 16, halves), Kind::Bmp, Model::Rgb, false, false},
      {"bmp 16 bit fields", makeBmp(8, 8, 16, halves, false, true), Kind::Bmp, Model::Rgb, false, false},
      {"bmp 24", makeBmp(8, 8, 24, halves), Kind::Bmp, Model::Rgb, false, false},
      {"bmp 32", makeBmp(8, 8, 32, halves, true), Kind::Bmp, Model::Rgb, false, false},
      {"bmp 32 alpha", makeBmp(8, 8, 32, leftRed, false, true), Kind::Bmp, Model::Rgb, false, true},
      {"svg", makeSvg(8, 8), Kind::Svg, Model::Rgb, false, true},
  };
  for (const SFormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    SHeader h;
    std::string error;
    // An ASSERT leaves the whole test, so the cases after a failed one do not run. The decode
    // below needs it most: at() would index empty vectors if there were no pixels.
    ASSERT_TRUE(header(c.bytes, h, error)) << error;
    EXPECT_EQ(h.kind, c.kind);
    EXPECT_EQ(h.width, 8);
    EXPECT_EQ(h.height, 8);
    EXPECT_EQ(h.model, c.model);
    EXPECT_EQ(h.indexed, c.indexed);
    EXPECT_EQ(h.alpha, c.alpha);
    SPixels p;
    ASSERT_TRUE(pixels(c.bytes, p, error)) << error;
    EXPECT_EQ(p.indexed(), c.indexed);
    EXPECT_EQ(!p.alpha.empty(), c.alpha);
    // The first row and the last show the picture's own colours (JPEG within its loss).
    const int w = p.width, last = p.height - 1;
    // The corners come from the decoded size, not from the 8 of the header: an SVG reports its own
    // size in the header but is rendered much larger.
    const SRgba top = at(p, 0, 0), bottom = at(p, w - 1, last), right = at(p, w - 1, 0);
    if (c.model == Model::Cmyk) continue;  // its inks: seen in a test of its own
    // These are the leftRed pictures: opaque at x = 0, see-through at the right edge. The SVG has
    // an alpha plane as well, but its picture is red above blue, so it belongs to the last branch.
    if (c.alpha && c.kind != Kind::Svg) {
      EXPECT_GT(top.r, 200);
      EXPECT_GT(top.a, 200);
      EXPECT_LT(right.a, 50);
    } else if (c.model == Model::Gray) {
      // Only the gray JPEG arrives here, as the gray PNG with tRNS was taken by the alpha branch.
      // Its red half must come out light and its blue half dark.
      EXPECT_GT(top.r, 200);
      EXPECT_LT(bottom.r, 50);
    } else {
      EXPECT_GT(top.r, 200);
      EXPECT_LT(top.b, 60);
      EXPECT_LT(bottom.r, 60);
      EXPECT_GT(bottom.b, 200);
    }
  }
}

TEST(ImageDecoders, EmbeddedProfilesAreKept) {
  const std::string icc = srgbProfile();
  SHeader h;
  std::string error;
  ASSERT_TRUE(readPngHeader(makePng(4, 4, PngKind::Rgb, halves, false, icc), h, error)) << error;
  EXPECT_EQ(h.icc, icc);
  // A fresh header for the JPEG, so that the profile read from the PNG cannot satisfy the second
  // check.
  SHeader j;
  ASSERT_TRUE(readJpegHeader(makeJpeg(4, 4, JpegKind::Rgb, halves, icc), j, error)) << error;
  EXPECT_EQ(j.icc, icc);
}

// The flag and the pixels speak of different things. Code that passes the file's bytes on needs
// invertedCmyk, because the inks are stored inverted; code that takes the pixels gets 0 for no ink
// and must not invert them again.
TEST(ImageDecoders, AnAdobeCmykJpegIsInvertedAndItsPixelsArePlain) {
  SHeader h;
  std::string error;
  const std::string file = makeJpeg(8, 8, JpegKind::AdobeCmyk, halves);
  ASSERT_TRUE(readJpegHeader(file, h, error));
  EXPECT_TRUE(h.invertedCmyk);
  SPixels p;
  ASSERT_TRUE(decodeJpeg(file, p, error));
  // Red is cyan 0, magenta and yellow full, no black.
  EXPECT_LT(p.data[0], 30);
  EXPECT_GT(p.data[1], 220);
  EXPECT_GT(p.data[2], 220);
  EXPECT_LT(p.data[3], 30);
}

// A JPEG header declaring a size, with nothing after it.
std::string jpegDeclaring(int w, int h) {
  // Only the declared size is changed; the rest of the small file stays. The marker FF C0 is
  // followed by two length bytes and one precision byte, so the height starts at offset 5 and the
  // width at offset 7, high byte first. 8200 is 0x2008 and is written as 20 08.
  std::string j = makeJpeg(8, 8, JpegKind::Gray, halves);
  const std::size_t sof = j.find("\xFF\xC0");
  j[sof + 5] = static_cast<char>(h >> 8);
  j[sof + 6] = static_cast<char>(h & 0xFF);
  j[sof + 7] = static_cast<char>(w >> 8);
  j[sof + 8] = static_cast<char>(w & 0xFF);
  return j;
}

// The CRC-32 that PNG chunks use, worked out bit by bit without a table: it starts with all ones
// and is inverted at the end.
std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // The subtraction turns the lowest bit into a mask: 1 gives all ones and applies the
    // polynomial, 0 gives zero and leaves only the shift.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A PNG whose header (with its CRC) says w x h of that depth and colour type; its data
// is that of a small picture.
std::string pngDeclaring(std::uint32_t w, std::uint32_t h, int depth = 8, int type = 2) {
  std::string p = makePng(8, 8, PngKind::Rgb, halves);
  // PNG numbers have the high byte first: i = 0 takes the top 8 bits, i = 3 the lowest. 30001 is
  // 0x7531 and becomes 00 00 75 31.
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  };
  // After the 8-byte signature come the chunk's length and, at 12, its type. The data begins at 16
  // with width, height, depth and colour type.
  put32(16, w);
  put32(20, h);
  p[24] = static_cast<char>(depth);
  p[25] = static_cast<char>(type);
  // This must come after the other changes. The CRC covers the 4 type bytes and 13 data bytes, 17
  // from offset 12; with an old CRC the file would be refused for that and never reach the size
  // checks.
  put32(29, crc32(std::string_view(p).substr(12, 17)));
  return p;
}

// Only header() is asked, so reading the facts must already refuse a file whose damage or shortage
// lies in the pixel data.
TEST(ImageDecoders, BadFilesAreRefusedWithAReason) {
  const std::string png = makePng(16, 16, PngKind::Rgb, halves), jpeg = makeJpeg(16, 16, JpegKind::Rgb, halves),
                    gif = makeGif(16, 16, halves), bmp = makeBmp(16, 16, 24, halves);
  // A first frame declaring 20000 x 4000 pixels in a few bytes.
  std::string gifHuge = gif;
  // The search starts behind the 6-byte signature and the 7-byte screen descriptor. After the
  // comma come left and top, two bytes each, then width and height with the low byte first: 20000
  // is 0x4E20, written 20 4E. The result is 80 megapixels, below the limit of 100 that a PNG case
  // names, so the short data has to give it away.
  const std::size_t frame = gifHuge.find(',', 13);
  gifHuge[frame + 5] = static_cast<char>(20000 & 0xFF);
  gifHuge[frame + 6] = static_cast<char>(20000 >> 8);
  gifHuge[frame + 7] = static_cast<char>(4000 & 0xFF);
  gifHuge[frame + 8] = static_cast<char>(4000 >> 8);
  std::string bmpRle = makeBmp(8, 8, 8, halves);
  // Offset 30 is the compression field of the BMP header, and 1 means run-length coding with 8
  // bits per pixel.
  bmpRle[30] = 1;
  std::string bmpHuge = makeBmp(8, 8, 24, halves);
  // The width starts at offset 18 with the low byte first, so FF FF 00 declares 65535 pixels a row
  // over the data of an 8 x 8 picture.
  bmpHuge[18] = bmpHuge[19] = static_cast<char>(0xFF);
  bmpHuge[20] = 0;
  const struct {
    const char* name;
    std::string bytes;
    const char* reason = "";  // part of the error, where the reason matters
  } cases[] = {
      {"truncated png", png.substr(0, png.size() / 2)},
      {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2)},
      {"truncated gif", gif.substr(0, gif.size() / 2)},
      {"truncated bmp", bmp.substr(0, bmp.size() / 2)},
      {"truncated svg", makeSvg(8, 8).substr(0, 60)},
      {"corrupt png", png.substr(0, 40) + std::string(200, 'x')},
      {"corrupt jpeg", jpeg.substr(0, 30) + std::string(300, '\x55')},
      {"text named png", "this is only text, not a picture"},
      {"jpeg 65535 x 65535", jpegDeclaring(65535, 65535)},
      // 67 megapixels in a few hundred bytes: refused before a row is decoded.
      {"jpeg declaring more than its data holds", jpegDeclaring(8200, 8200), "too little data"},
      {"png 30001 wide", pngDeclaring(30001, 10), "larger than 30000 pixels a side"},
      {"png of 200 megapixels", pngDeclaring(20000, 10000), "more than 100 megapixels"},
      {"png inflating to gigabytes", pngDeclaring(10000, 10000, 16, 6)},
      {"gif declaring more than its data holds", gifHuge},
      {"rle bmp", bmpRle},
      {"bmp larger than its file", bmpHuge},
      {"svg entity bomb",
       "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
       "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><text>&h;&h;&h;&h;</text></svg>",
       "declares entities"},
      // librsvg would keep memory of each declaration: the file never reaches it.
      {"svg declaring one entity",
       "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY w \"10\">]>"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"&w;\" height=\"10\"/>",
       "declares entities"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SHeader h;
    std::string error;
    EXPECT_FALSE(header(c.bytes, h, error));
    EXPECT_FALSE(error.empty());
    // A case that names no reason passes here with any error, since an empty text is found at
    // position 0; the check above still demands some error text.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

// Damage libjpeg reads past with a warning, guessing the pixels: such a file would go
// into the PDF as it is, and every reader would meet the damage again.
TEST(ImageDecoders, AJpegLibjpegCannotDecodeWholeIsRefused) {
  // A gradient instead of two flat halves gives the scan varied data to damage. The largest value
  // is 63 * 4 = 252, which still fits a byte.
  const std::string jpeg =
      makeJpeg(64, 64, JpegKind::Rgb, [](int x, int y) { return SRgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, 255}; });
  const std::size_t sos = jpeg.find("\xFF\xDA");
  ASSERT_NE(sos, std::string::npos);
  // The two length bytes after the scan marker count themselves but not the marker, so the coded
  // data starts at sos + 2 + length: with three components the length is 12 and the data starts at
  // sos + 14. The unsigned casts keep a byte above 127 from turning negative.
  const std::size_t data = sos + 2 + ((static_cast<unsigned char>(jpeg[sos + 2]) << 8) | static_cast<unsigned char>(jpeg[sos + 3]));
  // The 2 leaves out the end marker, so the middle is that of the coded data alone.
  const std::size_t middle = data + (jpeg.size() - 2 - data) / 2;
  // The undamaged file comes first to show that the damage causes the refusals. FF 00 stands for
  // one data byte FF, so four pairs give 32 one bits, more than the 16 of the longest code. That
  // string needs its explicit length, as it would otherwise end at the first zero byte.
  const struct {
    const char* name;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"whole", jpeg, false},
      {"a restart marker in the middle of the scan", jpeg.substr(0, middle) + "\xFF\xD3" + jpeg.substr(middle), true},
      {"a run of ones no Huffman code has", jpeg.substr(0, middle) + std::string("\xFF\x00\xFF\x00\xFF\x00\xFF\x00", 8) +
                                                jpeg.substr(middle + 8),
       true},
      {"bytes before the scan's marker", jpeg.substr(0, sos) + "abc" + jpeg.substr(sos), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SHeader h;
    std::string error;
    // The damage lies at or behind the scan marker, yet the header read must refuse it: a caller
    // that only reads the facts and then embeds the file has no later chance to notice.
    EXPECT_EQ(header(c.bytes, h, error), !c.refused) << error;
    if (c.refused) {
      EXPECT_NE(error.find("Corrupt JPEG data"), std::string::npos) << error;
    }
    SPixels p;
    // The decoder has to refuse by itself too, without relying on an earlier header read.
    EXPECT_EQ(pixels(c.bytes, p, error), !c.refused) << error;
  }
}

TEST(ImageDecoders, AnSvgNeverReadsAFileItNames) {
  // An image outside the package, by absolute path and by a relative one.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" "
      "height=\"10\"><image xlink:href=\"file:///etc/passwd\" width=\"10\" height=\"10\"/>"
      "<image xlink:href=\"../../secret.png\" width=\"10\" height=\"10\"/></svg>";
  SPixels p;
  std::string error;
  // A reference that is not followed is no error: the render succeeds and the image is simply left
  // out.
  ASSERT_TRUE(renderSvg(svg, p, error)) << error;
  // Nothing may be drawn, not even a mark for a missing image. ASSERT stops at the first wrong
  // pixel instead of reporting each one of a large render.
  for (std::uint8_t a : p.alpha) ASSERT_EQ(a, 0);
}

// The scale is 2048 / 200 = 10.24, which makes the height 1024 and keeps the proportions. Row 10
// then lies in the red upper half and row 1000 in the blue lower one.
TEST(ImageDecoders, AnSvgIsRenderedWithItsLongerSideAt2048) {
  SPixels p;
  std::string error;
  ASSERT_TRUE(renderSvg(makeSvg(200, 100), p, error)) << error;
  EXPECT_EQ(p.width, 2048);
  EXPECT_EQ(p.height, 1024);
  EXPECT_EQ(at(p, 10, 10).r, 255);
  EXPECT_EQ(at(p, 10, 1000).b, 255);
}

TEST(ImageDecoders, WmfAndUnknownFilesAreNotImages) {
  // The length is given because the bytes end in zeros, which a plain literal would lose. WMF gets
  // a kind of its own, but header() and pixels() have no reader for it.
  EXPECT_EQ(sniff(std::string("\xD7\xCD\xC6\x9A\0\0", 6)), Kind::Wmf);
  EXPECT_EQ(sniff("%PDF-1.5\n"), Kind::Unknown);
  EXPECT_EQ(sniff(""), Kind::Unknown);
}

TEST(ImageColours, TransformsFollowTheDocumentsColourFormulas) {
  SPixels p;
  p.width = 3;
  p.height = 1;
  p.model = Model::Rgb;
  p.data = {255, 0, 0, 0, 0, 0, 255, 255, 255};
  // transformPixels works in place, so each conversion gets its own copy and p stays the RGB
  // source.
  SPixels cmyk = p;
  transformPixels(cmyk, Model::Cmyk);
  // Red is 0 1 1 0; black is the four inks; white no ink.
  EXPECT_EQ(cmyk.data, (std::vector<std::uint8_t>{0, 255, 255, 0, 255, 255, 255, 255, 0, 0, 0, 0}));
  SPixels gray = p;
  transformPixels(gray, Model::Gray);
  // Gray is the plain mean of the three channels, not a weighted one: red gives (255 + 0 + 0) / 3
  // = 85.
  EXPECT_EQ(gray.data, (std::vector<std::uint8_t>{85, 0, 255}));
  // Starts from the CMYK result, so it checks the way back as well: black with all four inks full
  // must stop at 0 and not wrap around.
  SPixels back = cmyk;
  transformPixels(back, Model::Rgb);
  EXPECT_EQ(back.data, (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0, 255, 255, 255}));
  // A palette turns, its positions stay.
  SPixels indexed;
  indexed.width = 2;
  indexed.height = 1;
  indexed.data = {1, 0};
  indexed.palette = {255, 255, 255, 0, 0, 0};
  // Two palette entries of three bytes become two of one byte. Their order is kept, which is why
  // the pixels need no change.
  transformPixels(indexed, Model::Gray);
  EXPECT_EQ(indexed.data, (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(indexed.palette, (std::vector<std::uint8_t>{255, 0}));
}

TEST(ImageColours, ByProfileNeedsAProfileOfTheTargetSpace) {
  SPixels p;
  p.width = 1;
  p.height = 1;
  p.data = {255, 255, 255};
  std::string error;
  SPixels gray = p;
  const std::string profile = grayProfile();  // it holds the time it was made
  // The profile is made once and kept, because the last check on gray compares bytes and a second
  // call could give a different time.
  ASSERT_TRUE(convertByProfile(gray, profile, Model::Gray, error)) << error;
  EXPECT_EQ(gray.model, Model::Gray);
  ASSERT_EQ(gray.data.size(), 1u);
  EXPECT_GT(gray.data[0], 250);
  // The result carries the profile it was converted with, so its gray values can be interpreted
  // later.
  EXPECT_EQ(gray.icc, profile);
  SPixels wrong = p;
  // Three kinds of refusal: an RGB profile for a CMYK target, a Lab profile, whose space is not
  // the RGB asked for, and bytes that are no profile at all.
  EXPECT_FALSE(convertByProfile(wrong, srgbProfile(), Model::Cmyk, error));
  EXPECT_FALSE(convertByProfile(wrong, labProfile(), Model::Rgb, error));
  EXPECT_FALSE(convertByProfile(wrong, "not a profile", Model::Rgb, error));
}

}  // namespace
