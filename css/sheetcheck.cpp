#include "css/sheetcheck.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <set>

#include "commons/consts.h"
#include "commons/tags.h"
#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/colortext.h"
#include "commons/graphics/line.h"
#include "commons/numtext.h"
#include "commons/textutil.h"
#include "commons/unit.h"
#include "css/consts.h"
#include "css/mixins.h"
#include "css/papersize.h"
#include "css/sheettext.h"

namespace {

// A character the reader keeps, with the line it stands on.
struct SKept {
  char c;
  std::uint32_t line;
};

// The text from a cutting quote to its line's end, for a message: trimmed, and shortened
// at a character's start when long.
std::string cutText(std::string_view t, std::size_t from) {
  std::size_t end = from;
  while (end < t.size() && !g_sheetLineBreakAt(t, end)) ++end;
  std::string cut = trimBoth(std::string(t.substr(from, end - from)));
  constexpr std::size_t kShown = 60;
  if (cut.size() <= kShown) return cut;
  std::size_t at = kShown;
  while (at > 0 && (static_cast<unsigned char>(cut[at]) & 0xC0) == 0x80) --at;
  return cut.substr(0, at) + "...";
}

// What the reader's minimisation keeps: tabs go, a "'" outside a comment ends its line's
// text, lines are joined by blanks, comments go. A quote that cuts a line and a comment
// left open to the end are faults: both drop text without a word said.
std::vector<SKept> keptText(std::string_view t, std::uint32_t firstLine, std::vector<SSheetFault>& faults) {
  std::vector<SKept> out;
  out.reserve(t.size() + 1);
  TSheetCommentScan comments;
  std::uint32_t line = firstLine;
  std::uint32_t openedOn = 0;  // the line of the comment open
  bool cut = false;
  for (std::size_t i = 0; i <= t.size();) {
    const std::size_t br = i < t.size() ? g_sheetLineBreakAt(t, i) : 1;
    const char c = br ? ' ' : t[i];
    if (!br && (cut || c == '\t')) {
      ++i;
      continue;
    }
    if (!br && c == '\'' && !comments.inside()) {
      cut = true;
      faults.push_back({line, "a single quote ends the text of its line: \"" + cutText(t, i) +
                                  "\" is not read; write names with blanks in double quotes"});
      ++i;
      continue;
    }
    const bool wasInside = comments.inside();
    if (comments.take(c)) {
      if (!wasInside) {
        // The "/" before the "*" was taken as text: it opens the comment.
        openedOn = out.back().line;
        out.pop_back();
      }
    } else {
      out.push_back({c, line});
    }
    if (br) {
      ++line;
      cut = false;
      i += br;
    } else {
      ++i;
    }
  }
  if (comments.inside())
    faults.push_back({openedOn, "the comment opened here has no closing '*/': the rest of the sheet is read as part "
                                "of it"});
  return out;
}

std::string squeezed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = !out.empty();
      continue;
    }
    if (c == ',') {
      out += ", ";
      blank = false;
      continue;
    }
    if (blank && (out.empty() || out.back() != ' ')) out += ' ';
    blank = false;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

class TSheetWalk {
public:
  TSheetWalk(SSheetCheck& result, TKnownPseudoClass knownPseudo) : r_(result), knownPseudo_(knownPseudo) {}

  void walk(const std::vector<SKept>& text) {
    for (const SKept& k : text) {
      if (k.c == '{') {
        open_.push_back(pieceLine(k.line));
        selector();
        if (knownPseudo_) pseudoClasses();
        clearPiece();
      } else if (k.c == ';') {
        if (!open_.empty()) declaration();
        else atRule();
        clearPiece();
      } else if (k.c == '}') {
        if (open_.empty()) {
          fault(k.line, "a '}' without its '{': it is read as the start of the next rule's selector, so that rule "
                        "matches nothing");
        } else {
          declaration();
          open_.pop_back();
        }
        clearPiece();
      } else {
        if (piece_.empty() && k.c == ' ') continue;
        if (piece_.empty()) line_ = k.line;
        piece_ += k.c;
      }
    }
    if (!open_.empty()) declaration();
    // The outermost rule left open is the one whose "}" is missing: every later rule
    // became part of its body.
    if (!open_.empty())
      fault(open_.front(), "the rule opened here has no closing '}': the rules after it are read as nested in it "
                           "and match nothing");
  }

private:
  std::uint32_t pieceLine(std::uint32_t at) const { return piece_.empty() ? at : line_; }
  void clearPiece() { piece_.clear(); }
  void fault(std::uint32_t line, std::string text) { r_.faults.push_back({line, std::move(text)}); }

  // A selector holding a declaration's colon and blank is a declaration whose ';' is
  // missing, read with the nested rule after it as one selector. An at-rule other than
  // an import is no rule of the dialect.
  void selector() {
    const std::string sel = trimBoth(piece_);
    if (sel.empty()) return;
    if (sel[0] == '@') {
      fault(line_, "the rule '" + sel.substr(0, sel.find(' ')) + "' is not read: its selector matches nothing, and "
                   "the rules inside it match nothing either");
      return;
    }
    long open = 0;
    for (std::size_t at = 0; at + 1 < sel.size(); ++at) {
      if (sel[at] == '[') ++open;
      if (sel[at] == ']') --open;
      if (sel[at] == ':' && open <= 0 && (sel[at + 1] == ' ' || namesProperty(sel, at))) {
        fault(line_, "'" + squeezed(sel) + "' is read as a selector, which matches nothing: a ';' is missing after the "
                     "declaration before a nested rule, and both are lost");
        return;
      }
    }
    combinators(sel);
  }

  // Whether the word before the colon at `colon` is a property's name and no element's:
  // «color:#f00 title» is a declaration, «title:first-child» a pseudo-class.
  static bool namesProperty(const std::string& sel, std::size_t colon) {
    std::size_t from = colon;
    while (from > 0 && (std::isalnum(static_cast<unsigned char>(sel[from - 1])) || sel[from - 1] == '-')) --from;
    const std::string word = asciiLower(sel.substr(from, colon - from));
    return !word.empty() && isKnownStyleProperty(word) && str2Tag(word, Tag::Unknown) == Tag::Unknown &&
           sel.find(' ', colon) != std::string::npos;
  }

  // Steps are joined by '/': a blank, '>', '+' or '~' between names joins nothing, and
  // the selector matches no element.
  void combinators(const std::string& sel) {
    std::string part;
    long depth = 0;  // inside brackets or parentheses
    auto check = [&] {
      std::string p = trimBoth(part);
      part.clear();
      // ".. " begins a step at any depth, wherever it stands.
      for (std::size_t at = p.find(".. "); at != std::string::npos; at = p.find(".. ")) p.erase(at, 3);
      p = trimBoth(p);
      char joins = 0;
      std::vector<std::string> steps(1);
      long inner = 0;
      for (char c : p) {
        if (c == '[' || c == '(') ++inner;
        if (c == ']' || c == ')') --inner;
        if (inner <= 0 && (c == ' ' || c == '>' || c == '+' || c == '~')) {
          if (joins == 0 || joins == ' ') joins = c;
          if (!steps.back().empty()) steps.emplace_back();
        } else {
          steps.back() += c;
        }
      }
      if (joins == 0) return false;
      if (steps.back().empty()) steps.pop_back();
      std::string advice = "; steps are joined by '/'";
      // A descendant or a child has a path of its own; a sibling has none.
      if ((joins == ' ' || joins == '>') && steps.size() >= 2 && !steps.front().empty())
        advice = "; write " + steps.front() + "/" + steps.back() + " for a child, or nest '.. " + steps.back() +
                 "' in a rule of " + steps.front() + " for any depth";
      fault(line_, "the selector '" + squeezed(p) + "' matches nothing: " +
                       (joins == ' ' ? std::string("a blank") : std::string("'") + joins + "'") + " joins no steps" +
                       advice);
      return true;
    };
    for (char c : sel) {
      if (c == '[' || c == '(') ++depth;
      if (c == ']' || c == ')') --depth;
      if (c == ',' && depth <= 0) {
        if (check()) return;
        continue;
      }
      part += c;
    }
    check();
  }

  // A statement ended by ';' outside every rule: an import, or an at-rule the reader
  // keeps as the start of the next selector.
  void atRule() {
    const std::string d = trimBoth(piece_);
    if (d.empty() || d[0] != '@' || asciiLower(d.substr(0, 7)) == "@import") return;
    fault(line_, "the rule '" + d.substr(0, d.find(' ')) + "' is not read: it joins the selector of the rule "
                 "after it, which then matches nothing");
  }

  void declaration() {
    const std::string d = trimBoth(piece_);
    if (d.empty()) return;
    const std::size_t colon = d.find(':');
    if (colon == std::string::npos || colon == 0) {
      fault(line_, "'" + d + "' has no ':' between a property's name and its value; it is left out");
      return;
    }
    const std::string name = asciiLower(trimBoth(d.substr(0, colon)));
    std::string value = trimBoth(d.substr(colon + 1));
    r_.declarationLines.try_emplace(declarationKey(name, value), line_);
    if (!isKnownStyleProperty(name)) fault(line_, "the style property '" + name + "' is not known; it has no effect");
    else keyword(name, value);
    important(name, value);
    if (value.find(':') != std::string::npos)
      fault(line_, "the value '" + value + "' of the style property '" + name + "' holds a ':', where it is cut ('" +
                       trimBoth(value.substr(0, value.find(':'))) + "' is read)" +
                       (name == "format-date" || name == "format-time" ? "; write %3A for a colon" : ""));
    if (name == "line-height") bareLineHeight(value);
    if (name == "font-family" || name == "marker-font-family") unquotedFamily(name, value);
    if (name == "size") paperSize(value);
    if (name == "color" || name == "background-color" || name == "marker-color" || name == "rule-color")
      colour(name, value);
    if (takesLengths(name)) lengths(name, value);
    if (name.rfind("border", 0) == 0 && name.rfind("border-image", 0) != 0) borderWidth(name, value);
  }

  // A border's words are width, style and colour in that order, and a width without a
  // unit leaves the side undrawn.
  void borderWidth(const std::string& name, const std::string& value) {
    static const std::set<std::string, std::less<>> kSides = {"border", "border-top", "border-right",
                                                              "border-bottom", "border-left"};
    const bool shorthand = kSides.count(name) != 0;
    // The list border-width reads a bare number as points; a side's own width does not.
    if (!shorthand && (name == "border-width" || name.size() < 6 || name.compare(name.size() - 6, 6, "-width") != 0))
      return;
    const std::string v = trimBoth(value.substr(0, value.find('!')));
    const std::string word = v.substr(0, v.find_first_of(" \t\r\n,"));
    if (word.empty()) return;
    const std::string lower = asciiLower(word);
    if (shorthand && (str2LineStyle(lower) != LineStyle::None || word[0] == '#' || getColorByName(lower) != -1)) {
      fault(line_, "the first word of '" + name + "' is its width, then come its style and colour: '" + word +
                       "' stands where the width goes, so the border is not drawn");
      return;
    }
    if (word.find_first_not_of("0123456789.") == std::string::npos && word.find_first_not_of("0.") != std::string::npos)
      fault(line_, "the border width '" + word + "' of '" + name + "' has no unit, so the border is not drawn; " +
                       "write " + word + "pt");
  }

  static bool takesLengths(const std::string& name) {
    static const std::set<std::string, std::less<>> kLengths = {
        "baseline-shift", "bleed", "bleed-bottom", "bleed-left", "bleed-margin", "bleed-right", "bleed-top",
        "column-gap", "column-height", "column-rule", "detour-x", "detour-y", "extent", "font-size", "head-size",
        "head-size-begin", "head-size-end", "height", "leading-space", "left", "line-height", "margin",
        "margin-bottom", "margin-left", "margin-right", "margin-top", "marker-baseline-shift", "marker-font-size",
        "marker-space", "max-height", "max-width", "min-height", "min-width", "next-column-vsync-margin", "offset",
        "offset-x", "offset-y", "padding", "padding-bottom", "padding-left", "padding-right", "padding-top",
        "pattern-width", "right", "rule-thickness", "space", "space-bottom", "space-end", "space-left",
        "space-right", "space-start", "space-top", "text-decoration", "text-indent", "top", "tracking", "width"};
    return kLengths.count(name) != 0 || name.rfind("border", 0) == 0 || name.rfind("corner", 0) == 0;
  }

  // A number followed by letters that are no unit reads as points («2em» is 2 pt), the
  // letters dropped without a word.
  void lengths(const std::string& name, const std::string& value) {
    // A colour's or a function's arguments are no lengths of the property.
    std::string v = value.substr(0, value.find('!'));
    long depth = 0;
    for (char& c : v) {
      if (c == '(') ++depth;
      const bool inside = depth > 0;
      if (c == ')' && depth > 0) --depth;
      if (inside || c == ')') c = ' ';
    }
    std::size_t at = 0;
    while (at < v.size()) {
      const std::size_t end = std::min(v.find_first_of(" \t\r\n,/", at), v.size());
      const std::string word = v.substr(at, end - at);
      at = end + 1;
      const std::size_t digits = word.find_first_not_of("0123456789.+-");
      if (digits == 0 || digits == std::string::npos) continue;
      if (word.find_first_of("0123456789") > digits || unit(word) != Unit::None) continue;
      std::string reads = "it is not read as a length";
      try {
        std::string points = fixedText(SUnit::number(word), 2);
        while (points.back() == '0') points.pop_back();
        if (points.back() == '.') points.pop_back();
        reads = "it reads as " + points + " pt";
      } catch (const EConvertError&) {
      }
      fault(line_, "the length '" + word + "' of the style property '" + name +
                       "' has no unit the system reads (pt, mm, cm, in, px or %): " + reads);
      return;
    }
  }

  // "!important" counts only as a word of its own, in lower case.
  // "!important" counts only as the last word of a group, in lower case; other text
  // may hold a '!' of its own.
  void important(const std::string& name, const std::string& value) {
    if (value.find('!') == std::string::npos) return;
    std::vector<std::string> words;
    auto group = [&] {
      for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        const std::size_t bang = w.find('!');
        if (bang == std::string::npos) continue;
        if (w == "!important" && i + 1 == words.size() && i > 0) continue;
        const std::string lower = asciiLower(w);
        const bool meant = w == "!" || lower.find("!important") != std::string::npos ||
                           (i + 1 < words.size() && asciiLower(words[i + 1]).rfind("important", 0) == 0);
        if (!meant) continue;
        fault(line_, "the value '" + value + "' of the style property '" + name + "' is not important: " +
                         "'!important' counts only in lower case, as a word of its own after the value");
        return true;
      }
      return false;
    };
    std::string word;
    for (const char c : value + ",") {
      if (c == ' ' || c == '\t' || c == ',') {
        if (!word.empty()) words.push_back(word);
        word.clear();
        if (c == ',') {
          if (group()) return;
          words.clear();
        }
        continue;
      }
      word += c;
    }
  }

  // A line height without a unit is points: a small number sets the lines over each other.
  void bareLineHeight(const std::string& value) {
    const std::string v = trimBoth(value.substr(0, value.find('!')));
    if (v.empty() || v.find_first_not_of("0123456789.") != std::string::npos || v.find_first_of("0123456789") != 0)
      return;
    float n = 0.0f;
    try {
      n = SUnit::number(v);
    } catch (const EConvertError&) {
      return;
    }
    if (n <= 0.0f || n >= 4.0f) return;
    fault(line_, "the line height '" + v + "' has no unit: it reads as " + v + " pt, and the lines stand over " +
                     "each other; a percentage is of the font size (150% for one and a half lines)");
  }

  // The numbers of an rgb, cmyk or gray colour are fractions: any above 1 reads as 1.
  void colourFractions(const std::string& name, const std::string& v) {
    const std::string lower = asciiLower(v);
    if (lower.rfind("rgb", 0) != 0 && lower.rfind("cmyk", 0) != 0 && lower.rfind("gray", 0) != 0) return;
    const std::size_t open = v.find('('), close = v.find(')', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos) return;
    std::string part;
    const std::string inside = v.substr(open + 1, close - open - 1) + ' ';
    for (char c : inside) {
      if (c != ' ' && c != ',' && c != '\t') {
        part += c;
        continue;
      }
      if (part.empty()) continue;
      double n = 0.0;
      const auto read = std::from_chars(part.data(), part.data() + part.size(), n);
      if (read.ec == std::errc() && read.ptr == part.data() + part.size() && n > 1.0) {
        fault(line_, "the colour '" + v + "' of the style property '" + name + "' takes fractions from 0 to 1 " +
                         "(rgb(1, 0.5, 0) is orange): " + part + " reads as 1");
        return;
      }
      part.clear();
    }
  }

  // A colour that does not read gives none: text falls back to black, not to the colour
  // it would have inherited, and a background is not drawn.
  void colour(const std::string& name, const std::string& value) {
    const std::string v = trimBoth(value.substr(0, value.find('!')));
    if (!v.empty() && v.find('(') != std::string::npos) colourFractions(name, v);
    if (v.empty() || v.find('(') != std::string::npos || v[0] == '@' || v.back() == '%') return;
    std::string why;
    if (v[0] == '#') {
      const std::string digits = v.substr(1);
      const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) { return colorHexDigit(c) >= 0; });
      if (hex && (digits.size() == 3 || digits.size() == 6 || digits.size() == 8)) return;
      why = "is not #rgb, #rrggbb or #rrggbbaa";
    } else {
      // Names are read exactly as written.
      if (asciiLower(v) == "none" || v.rfind("gray", 0) == 0 || v.rfind("spot", 0) == 0 || getColorByName(v) != -1)
        return;
      const std::string lower = asciiLower(v);
      why = getColorByName(lower) != -1 ? "is a colour name only in lower case ('" + lower + "')"
                                        : std::string("is not a colour name");
    }
    fault(line_, "the colour '" + v + "' of the style property '" + name + "' " + why + ": it reads as no colour");
  }

  // A frame's size is a paper name, and any other reads as A4. A number is a barcode's
  // size, which the same property gives.
  void paperSize(const std::string& value) {
    const std::string word = value.substr(0, value.find_first_of(" \t\r\n"));
    if (word.empty() || keywordLower(word) == "auto" || TPaperSize::isValidSize(word)) return;
    if (word.find_first_not_of("0123456789.+-") == std::string::npos) return;
    fault(line_, "the paper size '" + word + "' is not one of A0 to A10, B0 to B10 and C0 to C10: the page is A4; " +
                     "give other sizes with width and height");
  }

  // A keyword the property does not take reads as its default, as if not written.
  void keyword(const std::string& name, const std::string& value) {
    const SPropertyKeywords keywords = propertyKeywords(name);
    const std::vector<std::string>& known = keywords.words;
    if (known.empty()) return;
    // An arrow's heads are a word for each end; the other properties take one word.
    const std::string v = value.substr(0, value.find('!'));
    for (std::size_t at = 0; at < v.size();) {
      const std::size_t end = std::min(v.find_first_of(name == "head" ? " \t\r\n," : " \t\r\n", at), v.size());
      const std::string written = v.substr(at, end - at);
      at = name == "head" ? end + 1 : v.size();
      const std::string word = keywordLower(written);
      if (word.empty() || std::find(known.begin(), known.end(), word) != known.end()) continue;
      std::string list;
      for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
      fault(line_, "the value '" + written + "' of the style property '" + name + "' is not one of its keywords (" +
                       list + "): it reads as '" + keywords.readsAs + "'" +
                       (name == "list-style-type" ? " in a ul, and as 'decimal' in an ol" : ""));
      return;
    }
  }

  // An unknown pseudo-class is in force for every element, so its rule applies as if the
  // pseudo-class were not written. A colon inside an attribute condition is the value's.
  void pseudoClasses() {
    long open = 0;  // attribute conditions open, counted in one pass
    for (std::size_t at = 0; at < piece_.size(); ++at) {
      if (piece_[at] == '[') ++open;
      if (piece_[at] == ']') --open;
      if (piece_[at] != ':' || open > 0) continue;
      std::size_t end = at + 1;
      while (end < piece_.size() && (std::isalnum(static_cast<unsigned char>(piece_[end])) || piece_[end] == '-'))
        ++end;
      const std::string name = piece_.substr(at + 1, end - at - 1);
      if (name.empty() || knownPseudo_(name) || !toldPseudo_.insert(name).second) continue;
      fault(line_, "the pseudo-class ':" + name + "' is not known: it is taken as always in force, so the rule " +
                       "applies as if it were not written");
    }
  }

  // A family name is one word unless quoted: the rest of an unquoted name with blanks is
  // dropped, and a family that starts with that word stands in without a word said.
  void unquotedFamily(const std::string& name, const std::string& value) {
    const std::string first = trimBoth(value.substr(0, value.find(',')));
    if (first.empty() || first.front() == '"' || first.find(' ') == std::string::npos) return;
    fault(line_, "the family name " + first + " of '" + name + "' is not quoted: it is read as '" +
                     first.substr(0, first.find(' ')) + "'; write \"" + first + "\"");
  }

  SSheetCheck& r_;
  TKnownPseudoClass knownPseudo_;
  std::set<std::string> toldPseudo_;  // each unknown name is told once, where first met
  std::vector<std::uint32_t> open_;  // the lines of the rules open
  std::string piece_;
  std::uint32_t line_ = 0;
};

// Every property some getter of the engine reads, sorted; the border and corner families
// are composed from their parts and known by their prefix.
constexpr std::string_view kProperties[] = {
    "arrow", "background-color", "background-image", "background-position", "background-repeat", "background-size",
    "baseline-shift", "bleed", "bleed-bottom", "bleed-left", "bleed-margin", "bleed-right", "bleed-top",
    "block-break", "clear", "clipping", "color", "color-profile", "color-profile-type", "color-space",
    "column-gap", "column-height", "column-rule", "column-span", "columns", "convert-images",
    "debug-show-link-rectangles", "detour", "detour-x", "detour-y", "display", "display-code", "draw",
    "even-page", "even-page-blank", "extent", "float", "float-aware", "flow", "follow-next", "font", "font-family",
    "font-kerning", "font-size", "font-style", "font-subset", "font-variant", "font-weight", "format",
    "format-date", "format-decimal-point", "format-number", "format-thousands-separator", "format-time",
    "format-zero", "group", "has-transforms", "head", "head-size", "head-size-begin", "head-size-end",
    "header-number-space", "heading-number-format", "height", "hide-novar-match", "hyphenator-method", "hyphens",
    "is-bleeds", "is-fixed-height", "is-fixed-width", "is-limited-or-static-height", "leading-space", "left",
    "line-height", "list-style-image", "list-style-type", "make-bookmarks", "margin", "margin-bottom",
    "margin-left", "margin-right", "margin-top", "marker-baseline-shift", "marker-color", "marker-font",
    "marker-font-family", "marker-font-size", "marker-font-style", "marker-font-subset", "marker-font-weight",
    "marker-space", "marker-visible", "marks", "marks-bleed", "marks-colorbar", "marks-colourbar", "marks-crop",
    "marks-information", "marks-registration", "max-height", "max-width", "min-height", "min-width", "mode",
    "multiple", "next-column", "next-column-vsync", "next-column-vsync-margin", "offset", "offset-x", "offset-y",
    "orientation", "padding", "padding-bottom", "padding-left", "padding-right", "padding-top", "page-break",
    "pagemode", "paper-corner", "pattern", "pattern-width", "position", "precedence", "reference-orientation",
    "repeat", "repeated", "right", "route", "row-span", "rule", "rule-color", "rule-style", "rule-thickness",
    "show-columns", "show-margins", "show-paddings", "size", "space", "space-bottom", "space-end", "space-left",
    "space-right", "space-start", "space-top", "start", "stops", "stops-line", "style", "text-align",
    "text-align-last", "text-decoration", "text-indent", "text-line-grids", "text-transform", "top", "tracking",
    "transform", "use-tabs", "use-topic-levels", "valign", "vertical-align", "visible", "width", "z-index"};

}  // namespace

std::string declarationKey(std::string_view name, std::string_view value) {
  return asciiLower(trimBoth(std::string(name))) + '\n' + squeezed(value);
}

bool isKnownStyleProperty(std::string_view name) {
  if (name.substr(0, 6) == "corner" && (name.size() == 6 || name[6] == '-')) return true;
  // The border family is read as border[-image][-side][-part]: a name of another shape
  // («border-colour») is read by nothing.
  static const std::set<std::string, std::less<>> kBorders = [] {
    std::set<std::string, std::less<>> names;
    for (const bool image : {false, true})
      for (const char* side : {"", "-top", "-right", "-bottom", "-left"}) {
        const std::string prefix = std::string(image ? "border-image" : "border") + side;
        names.insert(prefix);
        for (const std::string& part : image ? IBorders::BORDER_IMAGE_PARTS : IBorders::BORDER_PARTS)
          names.insert(prefix + "-" + part);
      }
    return names;
  }();
  if (kBorders.count(name) != 0) return true;
  return std::find(std::begin(kProperties), std::end(kProperties), name) != std::end(kProperties);
}

std::vector<std::string_view> knownStyleProperties() {
  std::vector<std::string_view> names(std::begin(kProperties), std::end(kProperties));
  names.insert(names.end(), {"border", "corner"});
  std::sort(names.begin(), names.end());
  return names;
}

SSheetCheck checkStyleSheet(std::string_view text, std::uint32_t firstLine, TKnownPseudoClass knownPseudo) {
  SSheetCheck result;
  TSheetWalk(result, knownPseudo).walk(keptText(text, firstLine, result.faults));
  std::stable_sort(result.faults.begin(), result.faults.end(),
                   [](const SSheetFault& a, const SSheetFault& b) { return a.line < b.line; });
  return result;
}
