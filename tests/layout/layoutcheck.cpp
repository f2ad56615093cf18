#include "tests/layout/layoutcheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "tests/support/pdffixture.h"

namespace {

// Room for rounding in poppler's boxes and for glyphs that stand a little outside their box.
constexpr float kEdge = 0.75f;

std::string attr(const std::string& tag, const char* name) {
  const std::string key = std::string(" ") + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return tag.substr(from, tag.find('"', from) - from);
}

float num(const std::string& tag, const char* name) { return std::strtof(attr(tag, name).c_str(), nullptr); }

std::string unescaped(const std::string& s) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}};
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    bool done = false;
    if (s[i] == '&')
      for (const auto& [from, to] : kEntities)
        if (s.compare(i, std::char_traits<char>::length(from), from) == 0) {
          out += to;
          i += std::char_traits<char>::length(from);
          done = true;
          break;
        }
    if (!done) out += s[i++];
  }
  return out;
}

std::string where(const SWordBox& w) {
  std::ostringstream s;
  s << "'" << w.text << "' (page " << w.page << " at " << w.xMin << "," << w.yMin << "-" << w.xMax << "," << w.yMax
    << ")";
  return s.str();
}

float height(const SWordBox& w) { return w.yMax - w.yMin; }

// A word's box runs from its font's ascent to its descent, some nine tenths of the size,
// so the boxes of lines set at least as far apart as their size never meet: words overlap
// when their boxes share more than a sliver of both directions.
bool overlapping(const SWordBox& a, const SWordBox& b) {
  const float ix = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
  const float iy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
  return ix > 1.0f && iy > std::max(0.5f, 0.1f * std::min(height(a), height(b)));
}

bool sameLine(const SWordBox& a, const SWordBox& b) {
  const float iy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
  return iy > 0.5f * std::min(height(a), height(b));
}

class TChecker {
public:
  TChecker(const std::vector<SWordBox>& words, const std::vector<SPageSize>& pages, const SLayoutExpect& expect)
      : words_(words), pages_(pages), expect_(expect) {}

  std::vector<std::string> run() {
    findTokens();
    checkInsidePages();
    checkOrder();
    if (!expect_.overlapsAllowed) checkOverlaps();
    return std::move(faults_);
  }

private:
  const std::vector<SWordBox>& words_;
  const std::vector<SPageSize>& pages_;
  const SLayoutExpect& expect_;
  std::vector<std::string> faults_;
  std::unordered_map<std::string, std::size_t> at_;  // body token -> its word
  std::set<std::size_t> bodyWords_;

  void fault(const std::string& line) {
    // A broken layout can give thousands: the first ones tell enough.
    if (faults_.size() < 40) faults_.push_back(line);
  }

  void findTokens() {
    std::unordered_map<std::string, int> wanted;  // body token -> times found
    std::set<std::string> repeating;
    for (const auto& run : expect_.body)
      for (const auto& w : run.words) {
        if (!wanted.emplace(w, 0).second) fault("the document repeats the body word '" + w + "'");
        if (run.repeats) repeating.insert(w);
      }
    std::unordered_map<std::string, int> sides;
    for (const auto& w : expect_.sides) sides.emplace(w, 0);
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const std::string& t = words_[i].text;
      auto hit = wanted.find(t);
      // A word hyphenated at a line's end: its two parts make the token.
      if (hit == wanted.end() && t.size() > 1 && t.back() == '-' && i + 1 < words_.size()) {
        hit = wanted.find(t.substr(0, t.size() - 1) + words_[i + 1].text);
        if (hit != wanted.end()) bodyWords_.insert(i + 1);
      }
      if (hit == wanted.end()) {
        if (const auto side = sides.find(t); side != sides.end()) ++side->second;
        continue;
      }
      if (++hit->second == 1) at_[hit->first] = i;
      else if (!repeating.count(hit->first)) fault("body word '" + hit->first + "' is drawn more than once: " + where(words_[i]));
      // A header drawn again is read where it first stands, which pdftotext may give
      // after a later copy (one atop the next column, say).
      else if (readsAfter(words_[i], words_[at_[hit->first]])) at_[hit->first] = i;
      bodyWords_.insert(i);
    }
    for (const auto& run : expect_.body)
      for (const auto& w : run.words)
        if (wanted[w] == 0) fault("body word '" + w + "' is on no page");
    for (const auto& [w, n] : sides)
      if (n == 0) fault("side-region word '" + w + "' is on no page");
  }

  void checkInsidePages() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      const SWordBox& w = words_[i];
      if (w.page < 1 || w.page > static_cast<int>(pages_.size())) continue;
      const SPageSize& p = pages_[static_cast<std::size_t>(w.page - 1)];
      if (w.xMin < -kEdge || w.yMin < -kEdge || w.xMax > p.width + kEdge || w.yMax > p.height + kEdge)
        fault("word outside its page: " + where(w));
      else if (expect_.hasBody && bodyWords_.count(i) &&
               (w.xMin < expect_.bodyLeft - kEdge || w.xMax > expect_.bodyRight + kEdge ||
                w.yMin < expect_.bodyTop - kEdge || w.yMax > expect_.bodyBottom + kEdge))
        fault("body word outside the body region: " + where(w));
    }
  }

  int column(const SWordBox& w) const {
    if (expect_.columns < 2 || !expect_.hasBody) return 0;
    const float width = (expect_.bodyRight - expect_.bodyLeft + expect_.columnGap) / static_cast<float>(expect_.columns);
    const float mid = (w.xMin + w.xMax) / 2 - expect_.bodyLeft;
    return std::clamp(static_cast<int>(mid / width), 0, expect_.columns - 1);
  }

  // Whether b reads after a: a later page, a later column, a lower line, or further right.
  bool readsAfter(const SWordBox& a, const SWordBox& b) const {
    if (a.page != b.page) return b.page > a.page;
    const int ca = column(a), cb = column(b);
    if (ca != cb) return cb > ca;
    if (sameLine(a, b)) return b.xMin >= a.xMax - 1.0f;
    return b.yMin + b.yMax > a.yMin + a.yMax;
  }

  void checkOrder() {
    const SWordBox* anchor = nullptr;
    std::string anchorText;
    for (const auto& run : expect_.body) {
      const SWordBox* prev = run.follows ? anchor : nullptr;
      for (const auto& w : run.words) {
        const auto hit = at_.find(w);
        if (hit == at_.end()) continue;
        const SWordBox& box = words_[hit->second];
        if (prev && !readsAfter(*prev, box)) fault("body word " + where(box) + " reads before " + where(*prev));
        prev = &box;
      }
      if (run.anchor && prev) anchor = prev;
    }
  }

  void checkOverlaps() {
    std::map<int, std::vector<std::size_t>> byPage;
    for (std::size_t i = 0; i < words_.size(); ++i) byPage[words_[i].page].push_back(i);
    for (auto& [page, list] : byPage) {
      std::sort(list.begin(), list.end(), [&](std::size_t a, std::size_t b) { return words_[a].xMin < words_[b].xMin; });
      for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size() && words_[list[j]].xMin < words_[list[i]].xMax; ++j)
          if (overlapping(words_[list[i]], words_[list[j]]))
            fault("words overlap: " + where(words_[list[i]]) + " and " + where(words_[list[j]]));
    }
  }
};

// A dotted leader drawn right against a word is read as one word with it, on either side
// or on both, however few dots its room holds. No word of a made document has a dot: every
// run of dots is cut off, the box shared out by a letter's and a dot's usual widths, and
// what stands between the runs is a word of its own.
void addWord(std::vector<SWordBox>& words, SWordBox w) {
  if (w.text.find('.') == std::string::npos) {
    words.push_back(std::move(w));
    return;
  }
  auto weight = [](char c) { return c == '.' ? 0.45f : 1.0f; };
  float total = 0;
  for (char c : w.text) total += weight(c);
  const float scale = (w.xMax - w.xMin) / total;
  float x = w.xMin;
  for (std::size_t i = 0; i < w.text.size();) {
    const bool dots = w.text[i] == '.';
    std::size_t end = dots ? w.text.find_first_not_of('.', i) : w.text.find('.', i);
    if (end == std::string::npos) end = w.text.size();
    const float from = x;
    for (std::size_t k = i; k < end; ++k) x += weight(w.text[k]) * scale;
    if (!dots) words.push_back({w.text.substr(i, end - i), w.page, from, w.yMin, x, w.yMax});
    i = end;
  }
}

}  // namespace

bool g_readWordBoxes(const std::string& pdf, std::vector<SWordBox>& words, std::vector<SPageSize>& pages,
                     std::string* err) {
  const SToolRun run = runTool({"pdftotext", "-bbox", pdf, "-"});
  if (run.code != 0) {
    if (err) *err = "pdftotext: " + run.err;
    return false;
  }
  const std::string& s = run.out;
  int page = 0;
  for (std::size_t at = s.find('<'); at != std::string::npos; at = s.find('<', at + 1)) {
    const std::size_t end = s.find('>', at);
    if (end == std::string::npos) break;
    const std::string tag = s.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      pages.push_back({num(tag, "width"), num(tag, "height")});
      page = static_cast<int>(pages.size());
    } else if (tag.rfind("<word ", 0) == 0) {
      const std::size_t close = s.find("</word>", end);
      if (close == std::string::npos) break;
      words.push_back({unescaped(s.substr(end + 1, close - end - 1)), page, num(tag, "xMin"), num(tag, "yMin"),
                       num(tag, "xMax"), num(tag, "yMax")});
      at = close;
    }
  }
  return true;
}

std::vector<std::string> g_checkWords(const std::vector<SWordBox>& words, const std::vector<SPageSize>& pages,
                                      const SLayoutExpect& expect) {
  std::vector<SWordBox> split;
  for (const auto& w : words) addWord(split, w);
  return TChecker(split, pages, expect).run();
}

std::vector<std::string> g_checkLayout(const std::string& pdf, const SLayoutExpect& expect) {
  std::vector<std::string> faults;
  std::string report;
  if (!qpdfCheckClean(pdf, &report)) faults.push_back("qpdf --check: " + report);
  const SToolRun draw = runTool({"mutool", "draw", "-q", "-r", "24", "-F", "pgm", "-o", "/dev/null", pdf});
  std::string said;
  std::istringstream lines(draw.err + draw.out);
  for (std::string line; std::getline(lines, line);)
    if (line.find("ICC support is not available") == std::string::npos) said += line + "\n";  // how MuPDF was built
  if (draw.code != 0 || !said.empty()) faults.push_back("mutool draw: " + said);
  std::vector<SWordBox> words;
  std::vector<SPageSize> pages;
  std::string err;
  if (!g_readWordBoxes(pdf, words, pages, &err)) {
    faults.push_back(err);
    return faults;
  }
  for (auto& f : g_checkWords(words, pages, expect)) faults.push_back(std::move(f));
  return faults;
}
