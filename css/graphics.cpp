// Background colour and images: each image n reads group n of its property.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "commons/graphics/color.h"
#include "css/mixins.h"
#include "css/papersize.h"
#include "css/style.h"
#include "css/styleread.h"

namespace {

// Cache keys "<prefix><n>" of the per-image values, interned once per image index. The
// usual indexes are made up front; later ones once each, under a lock.
class TImageKeys {
public:
  explicit TImageKeys(const char* prefix) : prefix_(prefix) {
    fixed_.reserve(kFixed);
    for (std::uint32_t n = 0; n < kFixed; ++n) fixed_.emplace_back(prefix_ + std::to_string(n));
  }
  const TStyleKey& at(std::uint32_t n) const {
    if (n < kFixed) return fixed_[n];
    std::lock_guard<std::mutex> guard(lock_);
    auto it = more_.find(n);
    if (it == more_.end()) it = more_.emplace(n, TStyleKey(prefix_ + std::to_string(n))).first;
    return it->second;
  }

private:
  static constexpr std::uint32_t kFixed = 16;
  std::string prefix_;
  std::vector<TStyleKey> fixed_;
  mutable std::mutex lock_;
  mutable std::map<std::uint32_t, TStyleKey> more_;
};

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
  return styleread::cachedUnit(s, keys.at(n), [&] { return imageSize(s, n, true); });
}

SUnit IGraphics::backgroundSizeHeight(std::uint32_t n) {
  static const TImageKeys keys("background-size-height-");
  TStyle& s = *style();
  return styleread::cachedUnit(s, keys.at(n), [&] { return imageSize(s, n, false); });
}

BackgroundPosition IGraphics::backgroundPositionLeft(std::uint32_t n) {
  static const TImageKeys keys("background-position-left-");
  TStyle& s = *style();
  return styleread::cachedInt<BackgroundPosition>(s, keys.at(n), [&] { return imagePosition(s, n, true); });
}

BackgroundPosition IGraphics::backgroundPositionTop(std::uint32_t n) {
  static const TImageKeys keys("background-position-top-");
  TStyle& s = *style();
  return styleread::cachedInt<BackgroundPosition>(s, keys.at(n), [&] { return imagePosition(s, n, false); });
}

// The first word of group n; no-repeat for a group without words.
BackgroundRepeat IGraphics::backgroundRepeat(std::uint32_t n) {
  static const TImageKeys keys("background-repeat-");
  TStyle& s = *style();
  return styleread::cachedInt<BackgroundRepeat>(s, keys.at(n), [&] {
    const std::vector<std::string>* words = styleread::clampedWords(s, kRepeat, n);
    return (words && !words->empty()) ? str2BackgroundRepeat((*words)[0]) : BackgroundRepeat::NoRepeat;
  });
}
