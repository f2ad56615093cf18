#include "tests/layout/documentmaker.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <vector>

namespace {

constexpr float kPtPerMm = 72.0f / 25.4f;

// splitmix64: the same numbers on every platform and library.
class TRandom {
public:
  // The seed is mixed first, so that neighbouring seeds start far apart.
  explicit TRandom(std::uint64_t seed) : state_(seed) { state_ = next() ^ 0x2545F4914F6CDD1Dull; }
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <class T, std::size_t N>
  const T& pick(const T (&list)[N]) {
    return list[next() % N];
  }

private:
  std::uint64_t state_;
};

const char* const kSyllables[] = {"al", "ber", "cor", "dun", "el", "fra", "gol", "hem", "ist", "jor", "kal", "lum",
                                  "mer", "nor", "ost", "pim", "quar", "ros", "sul", "tem", "ul", "vor", "wen", "yel",
                                  "zun", "bram", "stor", "plin"};
const char* const kFamilies[] = {"helvetica", "times", "courier"};
const char* const kAligns[] = {"left", "right", "center", "justify"};
const char* const kSizes[] = {"A6", "A5", "A4", "A3"};
const float kSizeWidthMm[] = {105, 148, 210, 297};
const float kSizeHeightMm[] = {148, 210, 297, 420};
const char* const kShapes[] = {"rectangle", "ellipse", "diamond", "circle", "doc", "caption"};
const char* const kBorders[] = {"solid", "dashed", "dotted"};

// What the glyphs of a word take at most, in ems a glyph: Courier's are all 0.6; the
// syllables and digits of Helvetica, bold or not, no more, of Times less.
constexpr float kWidePerEm = 0.6f;

float widePerEm(const std::string& family) { return family == "times" ? 0.56f : kWidePerEm; }

// The text a declaration of name gives in decl ("name: times;" gives "times").
std::string declaredText(const std::string& decl, const std::string& name) {
  const std::size_t at = decl.find("  " + name + ": ");
  if (at == std::string::npos) return {};
  const std::size_t from = at + name.size() + 4;
  return decl.substr(from, decl.find(';', from) - from);
}

// The number a declaration of name gives in decl ("name: 4pt" gives 4); 0 without one.
float declared(const std::string& decl, const std::string& name) {
  const std::size_t at = decl.find("  " + name + ": ");
  return at == std::string::npos ? 0.0f : std::strtof(decl.c_str() + at + name.size() + 4, nullptr);
}

// A property keeps its first declaration: a size declared already is the one changed.
void setFontSize(std::string& decl, int size) {
  const std::string key = "  font-size: ";
  const auto at = decl.find(key);
  if (at == std::string::npos) {
    decl += key + std::to_string(size) + "pt;\n";
    return;
  }
  const auto from = at + key.size();
  decl.replace(from, decl.find("pt;", from) - from, std::to_string(size));
}

std::string fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

class TMaker {
public:
  TMaker(std::uint64_t seed, unsigned kinds) : r_(seed), kinds_(kinds) {}

  SMadeDocument make() {
    page();
    std::string body;
    const int blocks = r_.range(3, has(kTopics) ? 6 : 14);
    for (int i = 0; i < blocks; ++i) body += has(kTopics) && r_.chance(60) ? topic(1) : block(0);
    std::string sides;
    if (before_ > 0) sides += "<region-before><p class=\"side\">" + sideWords(r_.range(1, 4)) + "</p></region-before>\n";
    if (after_ > 0)
      sides += "<region-after><p class=\"side\">" + sideWords(r_.range(1, 3)) +
               " <ng style=\"mode: page\"/></p></region-after>\n";
    doc_.xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"report\"/>\n"
               "<style location=\"report.css\"/>\n<frame>\n" + sides + "<region-body>\n" + body +
               "</region-body>\n</frame>\n</document>\n";
    doc_.css = css_;
    return std::move(doc_);
  }

private:
  TRandom r_;
  unsigned kinds_;
  SMadeDocument doc_;
  std::string css_;
  int tokens_ = 0;
  int classes_ = 0;
  int titles_ = 0;
  float bodyWidth_ = 0;  // the narrowest width a block may be laid out in, in points
  float listIndent_ = 0;  // what the lists around the content being made take of it, at most
  int baseSize_ = 0;  // the page's font size, in points
  std::string baseFamily_;
  float before_ = 0, after_ = 0;

  bool has(unsigned kind) const { return (kinds_ & kind) != 0; }

  std::string token() {
    std::string t = r_.pick(kSyllables);
    if (r_.chance(25)) t += r_.pick(kSyllables);
    return t + std::to_string(++tokens_);
  }

  // A new class with its rule; the element is written with it.
  std::string rule(const std::string& element, const std::string& declarations) {
    const std::string name = "k" + std::to_string(++classes_);
    css_ += element + "." + name + " {\n" + declarations + "}\n";
    return name;
  }

  // Sizes stop at maxSize where a line is narrow: a word wider than its line is the
  // writer's fault, not the layout's.
  std::string textLook(int maxSize = 16) {
    std::string d;
    if (r_.chance(40)) d += "  font-family: " + std::string(r_.pick(kFamilies)) + ";\n";
    if (r_.chance(40)) {
      const int size = r_.range(7, maxSize);
      d += "  font-size: " + std::to_string(size) + "pt;\n";
      if (r_.chance(40)) d += "  line-height: " + fmt(static_cast<float>(size) * (1.2f + static_cast<float>(r_.range(0, 6)) / 10.0f)) + "pt;\n";
    }
    if (r_.chance(40)) d += "  text-align: " + std::string(r_.pick(kAligns)) + ";\n";
    return d;
  }

  // The widest token (two long syllables and four digits, 12 letters) fits the width:
  // a larger font size given in the declarations comes down to the largest that does.
  void fitFontSize(std::string& decl, float width) const {
    const int most = std::max(7, static_cast<int>(width / 7.5f));
    const float given = declared(decl, "font-size");
    if (given > 0.0f ? given > static_cast<float>(most) : baseSize_ > most) setFontSize(decl, most);
  }

  std::string boxLook() {
    if (!has(kBoxes)) return {};
    std::string d;
    if (r_.chance(40)) d += "  margin-top: " + std::to_string(r_.range(0, 10)) + "pt;\n";
    if (r_.chance(40)) d += "  margin-bottom: " + std::to_string(r_.range(0, 10)) + "pt;\n";
    if (r_.chance(25)) d += "  margin-left: " + std::to_string(r_.range(0, 20)) + "pt;\n";
    if (r_.chance(25)) d += "  padding: " + std::to_string(r_.range(0, 6)) + "pt;\n";
    if (r_.chance(25))
      d += "  border: " + fmt(0.5f * static_cast<float>(r_.range(1, 4))) + "pt " + r_.pick(kBorders) + " #336699;\n";
    return d;
  }

  void page() {
    const int size = r_.range(0, 3);
    const float marginMm = static_cast<float>(size == 0 ? r_.range(6, 12) : r_.range(10, 25));
    const int baseSize = size == 0 ? r_.range(7, 10) : r_.range(8, 12);
    baseSize_ = baseSize;
    std::string frame = "frame {\n  size: " + std::string(kSizes[size]) + ";\n  margin: " + fmt(marginMm) +
                        "mm;\n  font-family: " + r_.pick(kFamilies) + ";\n  font-size: " + std::to_string(baseSize) +
                        "pt;\n";
    baseFamily_ = declaredText(frame, "font-family");
    const float w = kSizeWidthMm[size] * kPtPerMm, h = kSizeHeightMm[size] * kPtPerMm, m = marginMm * kPtPerMm;
    if (has(kSides) && r_.chance(70)) {
      before_ = static_cast<float>(r_.range(12, 30));
      frame += "  region-before {\n    extent: " + fmt(before_) + "pt;\n  }\n";
    }
    if (has(kSides) && r_.chance(70)) {
      after_ = static_cast<float>(r_.range(12, 30));
      frame += "  region-after {\n    extent: " + fmt(after_) + "pt;\n  }\n";
    }
    SLayoutExpect& e = doc_.expect;
    e.hasBody = true;
    e.bodyLeft = m;
    e.bodyRight = w - m;
    e.bodyTop = m + before_;
    e.bodyBottom = h - m - after_;
    bodyWidth_ = e.bodyRight - e.bodyLeft;
    if (has(kTwoColumns) && bodyWidth_ > 400 && r_.chance(30)) {
      e.columns = 2;
      e.columnGap = static_cast<float>(r_.range(4, 12)) * kPtPerMm;
      frame += "  region-body {\n    columns: 2;\n    column-gap: " + fmt(e.columnGap / kPtPerMm) + "mm;\n  }\n";
      bodyWidth_ = (bodyWidth_ - e.columnGap) / 2;
    }
    css_ += frame + "}\n";
    css_ += "p.side {\n  font-size: 8pt;\n  margin: 0pt;\n}\n";
    css_ += "title {\n  font-weight: bold;\n  font-size: " + std::to_string(baseSize + r_.range(2, 6)) + "pt;\n}\n";
    css_ += "tfooter {\n  repeated: true;\n}\n";
  }

  std::string sideWords(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      const std::string t = "side" + std::to_string(doc_.expect.sides.size() + 1);
      doc_.expect.sides.push_back(t);
      out += (i ? " " : "") + t;
    }
    return out;
  }

  SLayoutExpect::SRun& run(bool follows = true, bool anchor = true) {
    doc_.expect.body.push_back({{}, follows, anchor});
    return doc_.expect.body.back();
  }

  // n words of running text into the run, with inline looks and line breaks.
  std::string words(int n, std::size_t into) {
    std::string out;
    for (int i = 0; i < n;) {
      if (!out.empty()) out += ' ';
      const int take = std::min(n - i, r_.range(1, 4));
      std::string part;
      for (int k = 0; k < take; ++k) {
        const std::string t = token();
        doc_.expect.body[into].words.push_back(t);
        part += (k ? " " : "") + t;
      }
      i += take;
      if (has(kInlineRuns) && r_.chance(20)) {
        static const char* const kLooks[] = {"b", "i", "u"};
        const std::string look = r_.pick(kLooks);
        const std::string link =
            titles_ > 0 && r_.chance(30) ? " link=\"t" + std::to_string(r_.range(1, titles_)) + "\"" : "";
        part = "<" + look + link + ">" + part + "</" + look + ">";
      }
      out += part;
      if (has(kLineBreaks) && i < n && r_.chance(5)) out += "<br/>";
      if (has(kInlineImages) && i < n && r_.chance(8)) {
        out += " <image class=\"" + rule("image", "  width: " + std::to_string(r_.range(6, 40)) + "pt;\n") +
               "\" src=\"res://logo.svg\"/>";
        doc_.usesImages = true;
      }
    }
    return out;
  }

  std::string paragraph(const char* tag = "p") {
    std::string decl = textLook() + boxLook();
    if (has(kKeeps) && r_.chance(10)) decl += r_.chance(50) ? "  follow-next: always;\n" : "  block-break: no;\n";
    if (has(kPageBreaks) && r_.chance(4)) decl += r_.chance(50) ? "  page-break: before;\n" : "  page-break: after;\n";
    if (has(kTallMargins) && r_.chance(5)) decl += "  margin-top: " + std::to_string(r_.range(15, 60)) + "mm;\n";
    bool floating = false;
    if (has(kFloats) && r_.chance(6)) {
      static const char* const kSides[] = {"left", "right"};
      const std::string side = r_.pick(kSides);
      const float width = bodyWidth_ * 0.35f;
      // As users give a float room from the text beside it: without, the float's last
      // word on a justified or filled line touches the first word beside it.
      const std::string toText = side == "left" ? "right" : "left";
      decl += "  float: " + side + ";\n  width: " + fmt(width) + "pt;\n  margin-" + toText + ": 4pt;\n  space-" +
              toText + ": 4pt;\n";
      fitFontSize(decl, width);
      floating = true;
    }
    std::string content;
    const std::size_t into = doc_.expect.body.size();
    run(!floating, !floating);
    if (has(kLeaders) && r_.chance(10)) {
      decl += "  stops: " + fmt(bodyWidth_ * 0.5f) + "pt;\n";
      content = words(r_.chance(50) ? 1 : r_.range(2, 3), into);
      content += r_.chance(50) ? "<tab/>" : "<leader/>";
      content += words(1, into);
      if (has(kTwoLeaders) && r_.chance(50)) {
        content += "<leader/>";
        content += words(1, into);
      }
    } else {
      // A float stays short: one taller than the page is dropped by design.
      content = words(floating ? r_.range(1, 12) : r_.range(1, r_.chance(20) ? 150 : 40), into);
    }
    const std::string cls = decl.empty() ? "" : " class=\"" + rule(tag, decl) + "\"";
    return "<" + std::string(tag) + cls + ">" + content + "</" + tag + ">\n";
  }

  std::string title() {
    const std::size_t into = doc_.expect.body.size();
    run();
    ++titles_;
    return "<title linkref=\"t" + std::to_string(titles_) + "\">" + words(r_.range(1, 6), into) + "</title>\n";
  }

  std::string topic(int depth) {
    std::string out = "<topic>\n" + title();
    const int n = r_.range(1, 5);
    for (int i = 0; i < n; ++i) out += depth < 3 && r_.chance(30) ? topic(depth + 1) : block(depth);
    return out + "</topic>\n";
  }

  std::string block(int depth) {
    const int roll = r_.range(1, 100);
    if (has(kLists) && roll <= 15) return list(1);
    if (has(kTables) && roll <= 25) return table();
    if (has(kBlockImages) && roll <= 29) return image();
    if (has(kCanvases) && roll <= 33) return canvas();
    if (has(kBarcodes) && roll <= 36) return barcode();
    (void)depth;
    return paragraph();
  }

  std::string list(int depth) {
    const bool ordered = r_.chance(50);
    const char* tag = ordered ? "ol" : "ul";
    std::string decl = boxLook();
    if (r_.chance(30)) decl += ordered ? "  list-style-type: lower-alpha;\n" : "  list-style-type: disc;\n";
    std::string out = "<" + std::string(tag) + (decl.empty() ? "" : " class=\"" + rule(tag, decl) + "\"") + ">\n";
    // The items' content stands right of the list's margin, padding and border and of the
    // marker's room (a marker of two glyphs of 12 points at most, and its space).
    const float indent = declared(decl, "margin-left") + 2.0f * (declared(decl, "padding") + declared(decl, "border")) +
                         2.0f * kWidePerEm * 12.0f + 12.0f;
    listIndent_ += indent;
    const int items = r_.range(1, 6);
    for (int i = 0; i < items; ++i) {
      out += "<li>";
      if (has(kOddListItems) && r_.chance(15)) {
        const int odd = r_.range(0, 2);
        if (odd == 1) out += list(std::min(depth + 1, 3));
        if (odd == 2) out += table();
        if (odd > 0 && r_.chance(50)) {
          const std::size_t into = doc_.expect.body.size();
          run();
          out += words(r_.range(1, 8), into);
        }
        out += "</li>\n";
        continue;
      }
      const std::size_t into = doc_.expect.body.size();
      run();
      out += words(r_.range(1, 30), into);
      if (depth < 3 && r_.chance(20)) out += "\n" + list(depth + 1);
      out += "</li>\n";
    }
    listIndent_ -= indent;
    return out + "</" + tag + ">\n";
  }

  std::string cell(bool first, const std::string& cls, bool repeats) {
    const std::size_t into = doc_.expect.body.size();
    run(first, false).repeats = repeats;
    // Headers and footers are a few words a cell: under a repeated one a row must still
    // fit an A6 page in a narrow column (a row that cannot is refused by design).
    return "<entry" + (cls.empty() ? "" : " class=\"" + cls + "\"") + ">" + words(r_.range(1, repeats ? 3 : 10), into) +
           "</entry>";
  }

  std::string table() {
    // Stars of 1 or 2, a fixed column of 90 points, as many as the body's width allows
    // for columns of 90 points or more.
    constexpr float kNarrowest = 90;
    std::vector<int> stars(static_cast<std::size_t>(r_.range(1, 5)));
    for (auto& w : stars) w = r_.range(1, 2);
    const bool fixed = r_.chance(30);
    auto narrowestIn = [&](float width) {
      int sum = 0;
      for (int w : stars) sum += w;
      const float star = (width - (fixed ? kNarrowest : 0)) / static_cast<float>(sum);
      return fixed ? std::min(kNarrowest, star) : star;
    };
    auto fits = [&] { return narrowestIn(bodyWidth_) >= kNarrowest; };
    while (stars.size() > 1 && !fits()) stars.pop_back();
    if (!fits()) stars = {1};
    const int cols = static_cast<int>(stars.size()) + (fixed ? 1 : 0);
    std::string out = "<table" + std::string(has(kKeeps) && r_.chance(10) ? " style=\"block-break: no\"" : "") +
                      ">\n<columns>";
    if (fixed) out += "<column style=\"width: " + fmt(kNarrowest) + "pt\"/>";
    for (int w : stars) out += "<column style=\"width: " + std::to_string(w) + "*\"/>";
    out += "</columns>\n";
    std::string look = "  border: 0.5pt solid #555555;\n  padding: " + std::to_string(r_.range(1, 4)) + "pt;\n" +
                       textLook(12);
    // Every column holds the widest word of its cells, their padding and border beside
    // it: where it does not at their size (in a list item the table is narrower by what
    // the lists take), the cells' words are smaller.
    const float frame = 2.0f * declared(look, "padding") + 1.0f;
    const float size = declared(look, "font-size") > 0 ? declared(look, "font-size") : static_cast<float>(baseSize_);
    const float room = narrowestIn(bodyWidth_ - listIndent_) - frame;
    // Two syllables of four letters and the number of a token to come (a table holds
    // fewer than 2000 words).
    const std::string family = declaredText(look, "font-family");
    const float widest = widePerEm(family.empty() ? baseFamily_ : family) *
                         static_cast<float>(8 + std::to_string(tokens_ + 2000).size());
    if (widest * size > room) setFontSize(look, std::max(4, static_cast<int>(room / widest)));
    const std::string entry = rule("entry", look);
    const std::string span = cols > 1 ? rule("entry", "  column-span: 2;\n") : "";
    const std::string tall = rule("entry", "  row-span: 2;\n");
    bool first = true;
    auto rows = [&](const char* group, int n) {
      // A header or footer repeated on later pages brings its words again.
      const bool repeats = group != std::string("tbody");
      std::string g = "<" + std::string(group) + ">\n";
      std::vector<int> taken(static_cast<std::size_t>(cols), 0);  // rows still covered by a row span above
      for (int i = 0; i < n; ++i) {
        g += "<trow>";
        for (int c = 0; c < cols; ++c) {
          if (taken[static_cast<std::size_t>(c)] > 0) {
            --taken[static_cast<std::size_t>(c)];
            continue;
          }
          std::string cls = entry;
          if (has(kSpans) && c + 1 < cols && taken[static_cast<std::size_t>(c + 1)] == 0 && r_.chance(10)) {
            g += cell(first, cls + " " + span, repeats);
            ++c;
          } else if (has(kSpans) && i + 1 < n && r_.chance(8)) {
            g += cell(first, cls + " " + tall, repeats);
            taken[static_cast<std::size_t>(c)] = 1;
          } else {
            g += cell(first, cls, repeats);
          }
          first = false;
        }
        g += "</trow>\n";
      }
      return g + "</" + group + ">\n";
    };
    if (r_.chance(70)) out += rows("theader", 1);
    out += rows("tbody", r_.range(1, r_.chance(20) ? 40 : 8));
    if (r_.chance(30)) out += rows("tfooter", 1);
    return out + "</table>\n";
  }

  std::string image() {
    doc_.usesImages = true;
    std::string decl = "  width: " + fmt(std::min(bodyWidth_, static_cast<float>(r_.range(20, 200)))) + "pt;\n" + boxLook();
    if (has(kBreakAfterObjects) && r_.chance(20)) decl += "  page-break: after;\n";
    return "<image class=\"" + rule("image", decl) + "\" src=\"res://logo.svg\"/>\n";
  }

  std::string barcode() {
    std::string decl = boxLook();
    if (has(kBreakAfterObjects) && r_.chance(20)) decl += "  page-break: after;\n";
    return "<barcode" + (decl.empty() ? "" : " class=\"" + rule("barcode", decl) + "\"") +
           " type=\"EAN13\" value=\"20012345678" + std::to_string(r_.range(0, 9)) + "\"/>\n";
  }

  std::string canvas() {
    std::string decl = "  font-size: 8pt;\n";
    if (has(kTallMargins) && r_.chance(40)) decl += "  margin-top: " + std::to_string(r_.range(1, 40)) + "pt;\n";
    if (r_.chance(40)) decl += "  margin-bottom: " + std::to_string(r_.range(0, 12)) + "pt;\n";
    std::string out = "<canvas class=\"" + rule("canvas", decl) + "\">\n";
    const int shapes = std::clamp(static_cast<int>(bodyWidth_ / 90.0f), 1, r_.range(2, 4));
    const float step = bodyWidth_ / static_cast<float>(shapes);
    for (int s = 0; s < shapes; ++s) {
      const std::string kind = r_.pick(kShapes);
      const int w = std::min(static_cast<int>(step) - 20, r_.range(50, 80));
      const int x = static_cast<int>(step * static_cast<float>(s)), y = r_.range(0, 30);
      const std::size_t into = doc_.expect.body.size();
      run(false, false);
      out += "<" + kind + " id=\"s" + std::to_string(s) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
             std::to_string(y) + "\" w=\"" + std::to_string(w) + "\"" +
             (kind == "rectangle" || kind == "ellipse" || kind == "caption" ? " h=\"30\"" : "") + ">" + words(1, into) +
             "</" + kind + ">\n";
      if (s > 0) out += "<arrow from-right=\"s" + std::to_string(s - 1) + "\" to-left=\"s" + std::to_string(s) + "\"/>\n";
    }
    return out + "</canvas>\n";
  }
};

}  // namespace

SMadeDocument g_makeDocument(std::uint64_t seed, unsigned kinds) { return TMaker(seed, kinds).make(); }
