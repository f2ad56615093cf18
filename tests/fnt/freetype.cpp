// The reader against FreeType, on the real fonts of the system.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "commons/nonumber.h"
#include "tests/fnt/sfntedit.h"

namespace {

using namespace fnttest;

// Owns a private copy of the font data together with the library and the face opened on it.
// FT_New_Memory_Face reads from the caller's buffer instead of copying it, so bytes_ has to stay
// unchanged for as long as face_ is open.
class FreeTypeFace {
public:
  // A font that cannot be opened is recorded as a failure but does not stop the test, and face_
  // stays null. Callers therefore assert on get() before they use the arrow operator.
  explicit FreeTypeFace(const std::string& bytes) : bytes_(bytes) {
    EXPECT_EQ(FT_Init_FreeType(&lib_), 0);
    EXPECT_EQ(FT_New_Memory_Face(lib_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                                 static_cast<FT_Long>(bytes_.size()), 0, &face_),
              0);
  }
  // The face goes before the library, since FT_Done_FreeType destroys the faces that are still
  // open and a later FT_Done_Face would touch freed memory.
  ~FreeTypeFace() {
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  FT_Face operator->() const { return face_; }
  FT_Face get() const { return face_; }

  // The character map the reader uses: (3,10) format 12, else the first format 4 of
  // platform 0 or (3,1).
  void selectReadersCharmap() {
    ASSERT_NE(face_, nullptr);
    FT_CharMap chosen = nullptr;
    for (int i = 0; i < face_->num_charmaps; ++i) {
      FT_CharMap m = face_->charmaps[i];
      if (m->platform_id == 3 && m->encoding_id == 10 && FT_Get_CMap_Format(m) == 12) {
        chosen = m;
        break;
      }
    }
    // Runs only when the first pass found nothing, and the !chosen test ends it at the first
    // match, so the order of the font's own map list decides between several candidates.
    for (int i = 0; !chosen && i < face_->num_charmaps; ++i) {
      FT_CharMap m = face_->charmaps[i];
      if ((m->platform_id == 0 || (m->platform_id == 3 && m->encoding_id == 1)) && FT_Get_CMap_Format(m) == 4)
        chosen = m;
    }
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(FT_Set_Charmap(face_, chosen), 0);
  }

  // Outline top in font units.
  long glyphTop(FT_UInt glyph) const {
    // Loading replaces the face's single glyph slot, so the box must be taken before any other
    // glyph is loaded.
    EXPECT_EQ(FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
    FT_BBox box;
    // The control box spans the off-curve points as well, so it equals the true top of the shape
    // only where no control point lies above the curve.
    FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    return box.yMax;
  }

private:
  std::string bytes_;
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// Turns font units into thousandths of an em: with 2048 units per em the scale is 0.48828125, and
// 1024 gives 500. Results are compared with exact float equality, so changing the order of
// operations here can break matches.
float em(float scale, long v) { return static_cast<float>(v) * scale; }

void expectSameAsFreeType(const std::string& path, bool expectKerning, bool beyondBmp) {
  SCOPED_TRACE(path);
  const std::string bytes = fileBytes(path);
  auto font = parseFont(bytes);
  FreeTypeFace ft(bytes);
  ASSERT_NE(ft.get(), nullptr);
  ft.selectReadersCharmap();
  const float scale = 1000.0f / static_cast<float>(ft->units_per_EM);

  EXPECT_EQ(font->unitsPerEm(), ft->units_per_EM);
  EXPECT_EQ(font->numGlyphs(), ft->num_glyphs);
  EXPECT_EQ(font->postscriptName(), FT_Get_Postscript_Name(ft.get()));
  EXPECT_EQ(font->familyName(), ft->family_name);
  EXPECT_EQ(font->bbox(Box::Left), em(scale, ft->bbox.xMin));
  EXPECT_EQ(font->bbox(Box::Bottom), em(scale, ft->bbox.yMin));
  EXPECT_EQ(font->bbox(Box::Right), em(scale, ft->bbox.xMax));
  EXPECT_EQ(font->bbox(Box::Top), em(scale, ft->bbox.yMax));

  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft.get(), FT_SFNT_HHEA));
  ASSERT_NE(hhea, nullptr);
  EXPECT_EQ(font->hheaAscender(), em(scale, hhea->Ascender));
  EXPECT_EQ(font->hheaDescender(), em(scale, hhea->Descender));
  EXPECT_EQ(font->hheaLineGap(), em(scale, hhea->Line_Gap));
  // FreeType holds this field as unsigned, and the cast reinterprets it as signed: a stored 40000
  // is expected back as -25536 before scaling.
  EXPECT_EQ(font->hheaAdvancedWidthMax(), em(scale, static_cast<std::int16_t>(hhea->advance_Width_Max)));

  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft.get(), FT_SFNT_OS2));
  ASSERT_NE(os2, nullptr);
  EXPECT_EQ(font->weightClass(), os2->usWeightClass);
  // Only the exact value 2 refuses embedding by itself, while either bit of 0x300 refuses it in
  // combination with others: 2 gives false, 8 gives true, 0x108 gives false.
  const bool embeddable = os2->fsType != 2 && (os2->fsType & 0x300) == 0;
  EXPECT_EQ(font->isFontEmbedable(), embeddable);
  EXPECT_EQ(font->isFontBold(), (os2->fsSelection & 0x20) != 0);
  EXPECT_EQ(font->isFontBold(), (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0);
  EXPECT_EQ(font->useTypoMetrics(), (os2->fsSelection & 0x80) != 0);
  EXPECT_EQ(font->typoAscender(), em(scale, os2->sTypoAscender));
  EXPECT_EQ(font->typoDescender(), em(scale, os2->sTypoDescender));
  // A gap of zero is expected to come back as "no number", not as 0.
  if (os2->sTypoLineGap != 0)
    EXPECT_EQ(font->typoLineGap(), em(scale, os2->sTypoLineGap));
  else
    EXPECT_TRUE(isNoNumber(font->typoLineGap()));
  EXPECT_EQ(font->strikeoutSize(), em(scale, os2->yStrikeoutSize));
  EXPECT_EQ(font->strikeoutPos(), em(scale, os2->yStrikeoutPosition));
  // The stem width is derived from the weight class alone: 400 / 65 squared is 37.87, giving 87,
  // and 700 gives 165.
  const float q = static_cast<float>(os2->usWeightClass) / 65.0f;
  EXPECT_EQ(font->stemV(), 50 + static_cast<int>(q * q));

  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft.get(), FT_SFNT_POST));
  ASSERT_NE(post, nullptr);
  // The angle is 16.16 fixed point, split into a signed whole part and an unsigned fraction. For
  // -11.5 the bits are 0xFFF48000: the high half is -12, the low half adds 0.5.
  const auto angle = static_cast<std::uint32_t>(post->italicAngle);
  const float italic =
      static_cast<float>(static_cast<std::int16_t>(angle >> 16)) + static_cast<float>(angle & 0xFFFF) / 65536.0f;
  EXPECT_EQ(font->italicAngle(), italic);
  EXPECT_EQ(font->isFontItalic(), italic != 0);
  EXPECT_EQ(font->underlinePosition(), em(scale, post->underlinePosition));
  EXPECT_EQ(font->underlineThickness(), em(scale, post->underlineThickness));
  // Each addend is a separate bit, so adding equals setting it: a bold italic proportional font
  // gives 4 + 64 + 262144 = 262212. The bold bit follows the weight class here, not the selection
  // bit checked above.
  int flags = 4;
  if (italic != 0) flags += 64;
  if (os2->usWeightClass >= 600) flags += 262144;
  if (post->isFixedPitch) flags += 1;
  EXPECT_EQ(font->flags(), flags);

  // Every code up to U+2FFFF: its glyph and its width.
  const TBytes cid = font->getCid2GidMap(true);
  // Counts how many codes lead to each glyph over the whole range; the kerning check below depends
  // on it.
  std::map<FT_UInt, int> codesOfGlyph;
  std::uint32_t widths = 0;
  std::uint32_t maxCode = 0;
  int mismatches = 0;
  // Stops after about ten mismatches to keep the log short. The counters are then incomplete, so
  // failures further down may only be consequences of this one.
  for (std::uint32_t code = 0; code <= 0x2FFFF && mismatches < 10; ++code) {
    const FT_UInt glyph = FT_Get_Char_Index(ft.get(), code);
    if (glyph != 0) maxCode = code;
    // The map holds two bytes per code, high byte first: bytes 130 and 131 being 02 1A send code
    // 65 to glyph 538. Codes past the end of the map count as glyph 0.
    const std::uint32_t ours = 2 * std::size_t{code} + 1 < cid.size() ? (cid[2 * code] << 8) | cid[2 * code + 1] : 0;
    if (ours != glyph) {
      ADD_FAILURE() << "code " << code << ": glyph " << ours << ", FreeType " << glyph;
      ++mismatches;
    }
    if (glyph != 0) ++codesOfGlyph[glyph];
    int expected = 0;
    // Code 0 is left out because its slot holds a count, checked after the loop, and 0xFFFF is
    // expected to have width 0 even if it is mapped.
    if (glyph != 0 && code != 0 && code != 0xFFFF) {
      FT_Fixed advance = 0;
      EXPECT_EQ(FT_Get_Advance(ft.get(), glyph, FT_LOAD_NO_SCALE, &advance), 0);
      expected = static_cast<std::uint16_t>(std::round(static_cast<float>(advance) * scale));
      ++widths;
    }
    if (code != 0 && font->getCharWidth(static_cast<int>(code)) != expected) {
      ADD_FAILURE() << "code " << code << ": width " << font->getCharWidth(static_cast<int>(code)) << ", expected "
                    << expected;
      ++mismatches;
    }
  }
  // Slot 0 is expected to hold the number of codes given a width, cut to 16 bits: 70000 codes
  // would read as 4464.
  EXPECT_EQ(font->getCharWidth(0), static_cast<int>(widths & 0xFFFF));
  EXPECT_EQ(font->getSpaceIWidth(), font->getCharWidth(32));
  FT_Fixed advance0 = 0;
  FT_Get_Advance(ft.get(), 0, FT_LOAD_NO_SCALE, &advance0);
  // This one stays in raw font units, whereas the default width below is scaled and truncated, not
  // rounded as character widths are: 1366 units of 2048 are 666.99 and give 666, not 667.
  EXPECT_EQ(font->missingWidth(), advance0);
  EXPECT_EQ(font->defaultWidth(), static_cast<std::uint16_t>(static_cast<float>(advance0) * scale));

  EXPECT_EQ(font->xHeight(), em(scale, ft.glyphTop(FT_Get_Char_Index(ft.get(), 'x'))));
  EXPECT_EQ(font->capHeight(), em(scale, ft.glyphTop(FT_Get_Char_Index(ft.get(), 'H'))));

  // Kerning of the pairs of printable ASCII and Latin-1 letters.
  EXPECT_EQ(font->hasKernData(), expectKerning);
  EXPECT_EQ(FT_HAS_KERNING(ft.get()) != 0, expectKerning);
  int kerned = 0;
  for (std::uint32_t a = 33; a < 256; ++a) {
    for (std::uint32_t b = 33; b < 256; ++b) {
      const FT_UInt ga = FT_Get_Char_Index(ft.get(), a);
      const FT_UInt gb = FT_Get_Char_Index(ft.get(), b);
      int expected = 0;
      // Kerning is expected only when both glyphs exist and each is reached from exactly one code.
      // If 0x2D and 0xAD shared a glyph, its count would be 2 and its pairs would expect 0. The 32
      // is compared with glyph indices, not character codes.
      if (ga != 0 && gb != 0 && ga != 32 && gb != 32 && codesOfGlyph[ga] == 1 && codesOfGlyph[gb] == 1) {
        FT_Vector k{};
        FT_Get_Kerning(ft.get(), ga, gb, FT_KERNING_UNSCALED, &k);
        // The cast truncates toward zero: -113 units of 2048 are -55.18 and give -55. A value that
        // shrinks to 0 is not counted as kerned.
        expected = static_cast<int>(static_cast<float>(k.x) * scale);
      }
      if (expected != 0) ++kerned;
      ASSERT_EQ(font->getKernSpace(a, b), expected) << a << " " << b;
    }
  }
  // Without this floor the pair loop would also pass if both sides answered 0 throughout.
  if (expectKerning) {
    EXPECT_GT(kerned, 50);
  }
  // Both character map readers: format 12 past U+FFFF, or format 4 alone.
  EXPECT_EQ(maxCode > 0xFFFF, beyondBmp);
  EXPECT_EQ(font->isCIDFont(), !font->sipset() && !font->smpset());
  if (beyondBmp) {
    EXPECT_TRUE(font->smpset());
  }
}

TEST(FontFreeType, DejaVuSans) { expectSameAsFreeType(kDejaVuSans, true, true); }
TEST(FontFreeType, DejaVuSansBold) { expectSameAsFreeType(kDejaVuSansBold, true, true); }
TEST(FontFreeType, DejaVuSerifItalic) { expectSameAsFreeType(kDejaVuSerifItalic, true, true); }
// With no kerning expected, the pair loop still runs and requires 0 for each pair FreeType does
// not kern.
TEST(FontFreeType, DejaVuSansMono) { expectSameAsFreeType(kDejaVuMono, false, true); }
TEST(FontFreeType, LiberationSans) { expectSameAsFreeType(kLiberationSans, true, false); }
TEST(FontFreeType, LiberationSansBold) { expectSameAsFreeType(kLiberationSansBold, true, false); }
TEST(FontFreeType, LiberationSerifBoldItalic) { expectSameAsFreeType(kLiberationSerifBoldItalic, true, false); }
TEST(FontFreeType, LiberationMono) { expectSameAsFreeType(kLiberationMono, false, false); }

}  // namespace

namespace {

// The crafted fonts of the tests are fonts FreeType reads.
TEST(FontFreeType, SyntheticFont) {
  const std::string bytes = SSynthFont::standard().build();
  FreeTypeFace ft(bytes);
  ASSERT_NE(ft.get(), nullptr);
  EXPECT_EQ(ft->num_glyphs, 7);
  EXPECT_EQ(FT_Get_Char_Index(ft.get(), 'A'), 2u);
  // No character map is selected here, so this relies on FreeType picking a Unicode map that
  // reaches past U+FFFF when it opens the face.
  EXPECT_EQ(FT_Get_Char_Index(ft.get(), 0x1D400), 3u);
  ASSERT_EQ(FT_Load_Glyph(ft.get(), 6, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
  EXPECT_EQ(ft->glyph->outline.n_points, 10);
  EXPECT_EQ(ft->glyph->outline.n_contours, 3);
  EXPECT_EQ(ft->glyph->metrics.horiAdvance, 1220);
  EXPECT_STREQ(FT_Get_Postscript_Name(ft.get()), "MorvikSynth-Regular");
}

}  // namespace

namespace {

// An unhinted outline in font units, with its advance.
struct SOutline {
  std::vector<std::pair<long, long>> points;
  std::vector<char> tags;
  // Index of the last point of each contour: contours of 4 and 3 points are stored as 3 and 6.
  std::vector<short> contours;
  long advance = 0;
  bool operator==(const SOutline&) const = default;
};

// Copies the outline out of the glyph slot, because the next load on the same face overwrites it.
// FreeType assembles composite glyphs while loading, so a subset that renumbers components still
// compares equal to its source.
SOutline outlineOf(FT_Face face, FT_UInt glyph) {
  SOutline o;
  EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0) << glyph;
  const FT_Outline& out = face->glyph->outline;
  for (int i = 0; i < out.n_points; ++i) {
    o.points.emplace_back(out.points[i].x, out.points[i].y);
    o.tags.push_back(out.tags[i]);
  }
  o.contours.assign(out.contours, out.contours + out.n_contours);
  o.advance = face->glyph->metrics.horiAdvance;
  return o;
}

// Takes the first map with this platform and encoding, whatever its format. The choice stays
// active on the face, so later lookups use it until another map is selected.
bool selectCharmap(FT_Face face, int platform, int encoding) {
  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->platform_id == platform && face->charmaps[i]->encoding_id == encoding)
      return FT_Set_Charmap(face, face->charmaps[i]) == 0;
  return false;
}

std::vector<std::uint16_t> units(std::u16string_view text) { return {text.begin(), text.end()}; }

// Letters and spaces repeat, so the simple subset is also tested with several one-byte codes that
// lead to the same shape.
const std::u16string kText = u"Hello w\u00f6rld! \u00c0\u00c9\u00ce\u00d5\u00dc \u00e7\u00f1 \u20ac\u2030 \u01fa\u01fb \u03a9\u0416 "
                             u"0123456789 fi \u00e9\u00e8\u00ea \u1e9e ?";

// Builds a simple subset, a CID subset and a full repackage, each from a freshly parsed font so
// that none sees state left by another. Glyphs are matched by outline and advance, as subsets may
// number them differently.
void expectSubsetsReadByFreeType(const std::string& path) {
  SCOPED_TRACE(path);
  const std::string bytes = fileBytes(path);
  FreeTypeFace source(bytes);
  ASSERT_NE(source.get(), nullptr);
  source.selectReadersCharmap();
  const std::vector<std::uint16_t> codes = units(kText);

  // Simple: one-byte code k (or k + 1 through the Macintosh map) selects codes[k].
  auto simpleFont = parseFont(bytes);
  auto simple = simpleFont->makeSubset(codes);
  ASSERT_NE(simple, nullptr);
  const std::string simpleBytes = simple->to_string();
  FreeTypeFace sub(simpleBytes);
  ASSERT_NE(sub.get(), nullptr);
  EXPECT_EQ(sub->num_glyphs, SFontView::of(simpleBytes).numGlyphs);
  for (std::size_t k = 0; k < codes.size(); ++k) {
    FT_UInt want = FT_Get_Char_Index(source.get(), codes[k]);
    // In the simple subset an unmapped code below 128 is expected to show the question mark, if
    // the font has one; other unmapped codes show glyph 0. The CID subset has no such substitute.
    if (want == 0 && codes[k] < 128 && FT_Get_Char_Index(source.get(), '?') != 0) want = FT_Get_Char_Index(source.get(), '?');
    ASSERT_TRUE(selectCharmap(sub.get(), 3, 0));
    const FT_UInt got = FT_Get_Char_Index(sub.get(), static_cast<FT_ULong>(k));
    ASSERT_TRUE(selectCharmap(sub.get(), 1, 0));
    EXPECT_EQ(FT_Get_Char_Index(sub.get(), static_cast<FT_ULong>(k + 1)), got) << k;
    EXPECT_EQ(outlineOf(sub.get(), got), outlineOf(source.get(), want)) << "code " << codes[k];
  }

  // CID: every mapped code reaches its glyph through the CIDToGIDMap and the subset's map.
  auto cidFont = parseFont(bytes);
  auto cid = cidFont->makeSubsetCID(codes);
  ASSERT_NE(cid, nullptr);
  const std::string cidBytes = cid->to_string();
  FreeTypeFace cidFace(cidBytes);
  ASSERT_NE(cidFace.get(), nullptr);
  EXPECT_EQ(cidFace->num_glyphs, SFontView::of(cidBytes).numGlyphs);
  ASSERT_TRUE(selectCharmap(cidFace.get(), 3, 1));
  // Read from the same font object after makeSubsetCID, because the indices must be those of the
  // subset and not of the source font.
  const TBytes map = cidFont->getCid2GidMap(false);
  for (std::uint16_t code : codes) {
    const FT_UInt want = FT_Get_Char_Index(source.get(), code);
    const FT_UInt gid = (map[2 * std::size_t{code}] << 8) | map[2 * std::size_t{code} + 1];
    EXPECT_EQ(FT_Get_Char_Index(cidFace.get(), code), gid) << code;
    if (want != 0) {
      EXPECT_NE(gid, 0u) << code;
    }
    EXPECT_EQ(outlineOf(cidFace.get(), gid), outlineOf(source.get(), want)) << "code " << code;
  }

  // The whole font: every glyph as it was.
  auto fullFont = parseFont(bytes);
  const std::string fullBytes = fullFont->repackage()->to_string();
  FreeTypeFace full(fullBytes);
  ASSERT_NE(full.get(), nullptr);
  // Fatal on purpose: the loop uses one index for both faces, which makes sense only if the glyph
  // counts agree.
  ASSERT_EQ(full->num_glyphs, source->num_glyphs);
  for (FT_Long g = 0; g < full->num_glyphs; ++g)
    ASSERT_EQ(outlineOf(full.get(), static_cast<FT_UInt>(g)), outlineOf(source.get(), static_cast<FT_UInt>(g))) << g;
}

TEST(FontFreeType, SubsetsOfDejaVuSans) { expectSubsetsReadByFreeType(kDejaVuSans); }
TEST(FontFreeType, SubsetsOfDejaVuSerifItalic) { expectSubsetsReadByFreeType(kDejaVuSerifItalic); }
TEST(FontFreeType, SubsetsOfLiberationSans) { expectSubsetsReadByFreeType(kLiberationSans); }
TEST(FontFreeType, SubsetsOfLiberationMono) { expectSubsetsReadByFreeType(kLiberationMono); }

// Crafted fonts: long glyph offsets and a character map without its glyph list.
TEST(FontFreeType, SubsetsOfCraftedFonts) {
  SSynthFont s = SSynthFont::standard();
  s.longLoca = true;
  // Short offsets are stored halved in 16 bits and reach at most 131070. Padding this glyph to
  // 131060 bytes leaves too little room for the others, so the subset must use long offsets.
  s.glyphs[3].data.resize(0x20000 - 12, '\0');
  const std::string bytes = s.build();
  FreeTypeFace source(bytes);
  ASSERT_NE(source.get(), nullptr);
  for (bool cid : {false, true}) {
    auto font = parseFont(bytes);
    auto built = cid ? font->makeSubsetCID({'B', 0xC1}) : font->makeSubset({'B', 0xC1});
    ASSERT_NE(built, nullptr);
    const std::string sub = built->to_string();
    EXPECT_EQ(SFontView::of(sub).locFormat, 1);
    FreeTypeFace face(sub);
    ASSERT_NE(face.get(), nullptr);
    EXPECT_EQ(face->num_glyphs, 5);  // .notdef, B, Aacute, A, acute
    ASSERT_TRUE(selectCharmap(face.get(), 3, cid ? 1 : 0));
    // The simple subset is addressed by position in the request, 0 and 1, and the CID subset by
    // the original codes.
    EXPECT_EQ(outlineOf(face.get(), FT_Get_Char_Index(face.get(), cid ? 'B' : 0)), outlineOf(source.get(), 3));
    EXPECT_EQ(outlineOf(face.get(), FT_Get_Char_Index(face.get(), cid ? 0xC1 : 1)), outlineOf(source.get(), 5));
  }

  SSynthFont many;
  many.format12 = false;
  many.longLoca = true;
  many.kerning.clear();
  // Fills index 0, so that the glyph added for g in the loop below has index g.
  many.glyphs.push_back(simpleGlyph({{0, 0}, {10, 0}, {0, 10}}, 100));
  std::vector<std::uint16_t> codes;
  for (int g = 1; g <= 7000; ++g) {
    many.glyphs.push_back(simpleGlyph({{0, 0}, {static_cast<std::int16_t>(g % 500), 0}, {0, 10}}, static_cast<std::uint16_t>(g)));
    // Using only even codes prevents neighbours from sharing a range. Format 4 needs 8 bytes per
    // range, so 7000 lone codes plus the closing range and a 16-byte header take 56024 bytes. A
    // glyph list would add 14000 and exceed the 16-bit length field.
    many.codes.emplace_back(2 * g, static_cast<std::uint16_t>(g));
    codes.push_back(static_cast<std::uint16_t>(2 * g));
  }
  const std::string manyBytes = many.build();
  FreeTypeFace manySource(manyBytes);
  ASSERT_NE(manySource.get(), nullptr);
  auto font = parseFont(manyBytes);
  auto built = font->makeSubsetCID(codes);
  ASSERT_NE(built, nullptr);
  const std::string sub = built->to_string();
  FreeTypeFace face(sub);
  ASSERT_NE(face.get(), nullptr);
  ASSERT_TRUE(selectCharmap(face.get(), 3, 1));
  // Halving the code recovers the source glyph: 14000 is glyph 7000. Shapes repeat every 500
  // glyphs, but the advance equals g, so a wrong mapping still shows up.
  for (std::uint16_t c : codes) ASSERT_EQ(outlineOf(face.get(), FT_Get_Char_Index(face.get(), c)), outlineOf(manySource.get(), c / 2u)) << c;
}

}  // namespace
