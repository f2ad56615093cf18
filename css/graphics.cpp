// Background colour and images: each image n reads group n of its property.
#include <cstdint>
#include <string>
#include <vector>

#include "commons/graphics/color.h"
#include "css/mixins.h"
#include "css/papersize.h"
#include "css/style.h"
#include "css/styleread.h"

namespace {

// Cache keys "<prefix><n>" of the per-image values of the usual images. A key lives as
// long as the process and widens the key-id span of every cache that holds a later key,
// so the images past these (a sheet may list any number) are read afresh on each call
// rather than leaving a key per image number behind.
class TImageKeys {
public:
  explicit TImageKeys(const char* prefix) {
    keys_.reserve(kKept);
    for (std::uint32_t n = 0; n < kKept; ++n) keys_.emplace_back(prefix + std::to_string(n));
  }
  // Null past the kept images.
  const TStyleKey* at(std::uint32_t n) const { return n < kKept ? &keys_[n] : nullptr; }

private:
  static constexpr std::uint32_t kKept = 16;
  std::vector<TStyleKey> keys_;
};

// A length of image n, cached under its key when it has one.
template <class F>
SUnit imageUnit(TStyle& s, const TStyleKey* key, F compute) {
  if (key) return styleread::cachedUnit(s, *key, compute);
  return TStyle::converting([&] { return SUnit(TStyle::checkLength(compute())); });
}

// An enumeration of image n, cached under its key when it has one.
template <class E, class F>
E imageInt(TStyle& s, const TStyleKey* key, F compute) {
  if (key) return styleread::cachedInt<E>(s, *key, compute);
  return TStyle::converting(compute);
}

const std::string kSize = "background-size";
const std::string kPosition = "background-position";
const std::string kRepeat = "background-repeat";

// Word 1 sizes the width, word 2 (else word 1) the height; a paper name gives that sheet's side.
SUnit imageSize(const TStyle& s, std::uint32_t n, bool width) {
  const std::vector<std::string>* words = styleread::clampedWords(s, kSize, n);
  if (!words) return SUnit("none");
  if (words->empty()) return SUnit(width ? "auto" : "none");
  const std::string& word = (width || words->size() == 1) ? (*words)[0] : (*words)[1];
  if (TPaperSize::isValidSize(word)) return width ? TPaperSize::getWidth(word) : TPaperSize::getHeight(word);
  return SUnit(word);
}

BackgroundPosition imagePosition(const TStyle& s, std::uint32_t n, bool horizontal) {
  const std::vector<std::string>* words = styleread::clampedWords(s, kPosition, n);
  if (!words || words->empty()) return BackgroundPosition::Start;
  return str2BackgroundPosition((horizontal || words->size() == 1) ? (*words)[0] : (*words)[1]);
}

}  // namespace

SColor IGraphics::backgroundColor() {
  static const styleread::SProperty p("background-color");
  TStyle& s = *style();
  if (const SColor* hit = s.findColors(p.key)) return *hit;
  return s.colors(p.key, TStyle::converting([&] { return SColor(styleread::firstWord(s, p.name, "none")); }));
}

const std::vector<std::string>& IGraphics::backgroundImage() {
  static const styleread::SProperty p("background-image");
  TStyle& s = *style();
  if (const std::vector<std::string>* hit = s.findArray(p.key)) return *hit;
  return s.array(p.key, s.getDArrayValues(p.name));
}

SUnit IGraphics::backgroundSizeWidth(std::uint32_t n) {
  static const TImageKeys keys("background-size-width-");
  TStyle& s = *style();
  return imageUnit(s, keys.at(n), [&] { return imageSize(s, n, true); });
}

SUnit IGraphics::backgroundSizeHeight(std::uint32_t n) {
  static const TImageKeys keys("background-size-height-");
  TStyle& s = *style();
  return imageUnit(s, keys.at(n), [&] { return imageSize(s, n, false); });
}

BackgroundPosition IGraphics::backgroundPositionLeft(std::uint32_t n) {
  static const TImageKeys keys("background-position-left-");
  TStyle& s = *style();
  return imageInt<BackgroundPosition>(s, keys.at(n), [&] { return imagePosition(s, n, true); });
}

BackgroundPosition IGraphics::backgroundPositionTop(std::uint32_t n) {
  static const TImageKeys keys("background-position-top-");
  TStyle& s = *style();
  return imageInt<BackgroundPosition>(s, keys.at(n), [&] { return imagePosition(s, n, false); });
}

// The first word of group n; no-repeat for a group without words.
BackgroundRepeat IGraphics::backgroundRepeat(std::uint32_t n) {
  static const TImageKeys keys("background-repeat-");
  TStyle& s = *style();
  return imageInt<BackgroundRepeat>(s, keys.at(n), [&] {
    const std::vector<std::string>* words = styleread::clampedWords(s, kRepeat, n);
    return (words && !words->empty()) ? str2BackgroundRepeat((*words)[0]) : BackgroundRepeat::NoRepeat;
  });
}
