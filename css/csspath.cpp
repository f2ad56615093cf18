// Reading a style sheet: minimising, expanding imports and cutting rules apart.
#include "css/csspath.h"

#include "css/sheetcheck.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <queue>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "commons/core/buffer.h"
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/http.h"
#include "commons/log.h"
#include "commons/pathpolicy.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "css/cssproperties.h"
#include "css/sheettext.h"
#include "css/style.h"

namespace {

// The imports are expanded twice, once to list the sheets for the check and once for
// the rules: only the second tells of what it meets, so each warning is written once.
thread_local bool t_listingImports = false;

template <class... A>
void importWarning(const char* fmt, const A&... args) {
  if (!t_listingImports) g_exclamation(fmt, args...);
}


constexpr const char* kWhite = " \t\r\n\f\v";

bool isWhite(const std::string& s) { return s.find_first_not_of(kWhite) == std::string::npos; }

std::vector<std::string> splitAt(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t p = s.find(sep, start);
    if (p == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

// Removes every occurrence, left to right, in one pass (text joined by a removal is not
// searched again).
void removeAll(std::string& s, std::string_view what) {
  std::size_t p = s.find(what);
  if (what.empty() || p == std::string::npos) return;
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (; p != std::string::npos; p = s.find(what, from)) {
    out.append(s, from, p - from);
    from = p + what.size();
  }
  out.append(s, from, std::string::npos);
  s.swap(out);
}

// An id or class cut off a selector ends before a pseudo-class, which goes back onto
// the selector for the pseudo-class cut; otherwise «p.note:first-child» would lose its
// pseudo-class and apply to every «p.note». The rule path comes out the same.
void handBackPseudo(std::string& part, std::string& selector) {
  const std::size_t colon = part.find(':');
  if (colon == std::string::npos) return;
  selector += part.substr(colon);
  part.resize(colon);
}

// The kept part (pieces[1]) and every dropped one (pieces[2] on) hand their pseudo-class
// back alike, so «p.a.b:hover» keeps its ":hover" too.
std::string keepSecond(std::vector<std::string>& pieces, std::string& selector) {
  std::string part = std::move(pieces[1]);
  handBackPseudo(part, selector);
  for (std::size_t i = 2; i < pieces.size(); ++i) handBackPseudo(pieces[i], selector);
  return part;
}

// Cuts the part named by sep ("." or ":") off a selector, the way classes and
// pseudo-classes are taken: only the first such part is kept.
std::string cutPart(std::string& selector, char sep) {
  const bool mark = selector.rfind(".. ", 0) == 0;
  if (mark) removeAll(selector, ".. ");
  std::string part;
  std::vector<std::string> pieces = splitAt(selector, sep);
  if (pieces.size() >= 2) {
    selector = isWhite(pieces[0]) ? std::string("*") : pieces[0];
    if (sep == '.') part = keepSecond(pieces, selector);
    else part = pieces[1];
  }
  if (mark) selector.insert(0, ".. ");
  return part;
}

// ---- Imports ----
// Bounds of one expansion, far above any real sheet: a chain of sheets importing the
// next twice doubles the text at every level, and a hostile server can answer every
// download with an import of a new address.
constexpr std::size_t kMaxImportedBytes = 8u << 20;  // bytes spliced into the text in all
constexpr std::size_t kMaxImportRounds = 128;        // statements taken in turn

struct SImportStatement {
  std::size_t length = 7;
  std::string fileName;  // as quoted
  std::string scratch;   // the unquoted rest, blanks dropped
};

SImportStatement readStatement(const std::string& text, std::size_t position) {
  SImportStatement st;
  int state = 0;
  for (std::size_t i = position + 7; i < text.size(); ++i) {
    const char c = text[i];
    ++st.length;
    if (state == 1) {
      if (c == '"') state = 2;
      else st.fileName += c;
      continue;
    }
    if (state == 0 && c == '"') {
      state = 1;
      continue;
    }
    if (c != ' ') st.scratch += c;
    if (c == ';') break;
  }
  return st;
}

bool isDownload(const SImportStatement& st) {
  return st.scratch == "url();" && (st.fileName.rfind("http:", 0) == 0 || st.fileName.rfind("https:", 0) == 0);
}

std::string localName(const std::string& quoted, const std::string& sessionId) {
  std::string name = quoted;
  removeAll(name, "file://");
  return session(name, sessionId);
}

// The identity of the sheet a statement reads, for the cycle check; "" when it reads none.
std::string sheetKey(const SImportStatement& st, const std::string& sessionId) {
  if (st.fileName.empty()) return {};
  if (isDownload(st)) return st.fileName;
  return absolutePath(localName(st.fileName, sessionId));
}

std::string readWholeFile(const std::string& name) {
  std::unique_ptr<TBuffer> buffer = TBuffer::loadFromFile(name);
  if (!buffer) throw EFileError("cannot read " + name);
  return buffer->to_string();
}

void warnTooBig(const SImportStatement& st) {
  importWarning("@import \"%s\"; cut: the imported style sheets exceed %u bytes", st.fileName, kMaxImportedBytes);
}

// One statement read and minimised; at most maxBytes are read (more is cut with a warning).
std::string importOne(const std::string& text, std::size_t position, std::size_t& statementLength,
                      std::string& fileName, const std::string& sessionId, std::size_t maxBytes) {
  fileName.clear();
  const SImportStatement st = readStatement(text, position);
  statementLength = st.length;
  if (st.fileName.empty()) return {};
  if (isDownload(st)) {
    fileName = st.fileName;
    std::string body, error;
    // A larger answer fails like any download, with the limit in its message.
    if (!httpGet(st.fileName, body, error, maxBytes)) {
      importWarning("%s -> %s", error, st.scratch);
      fileName.clear();
      return {};
    }
    return body.empty() ? std::string() : TCSSPath::minimizeCSS(body);
  }
  fileName = localName(st.fileName, sessionId);
  if (!referenceAllowed(st.fileName, fileName)) {
    fileName.clear();
    return {};
  }
  if (!fileExists(fileName)) {
    importWarning("@import \"%s\"; does not exists", fileName);
    return {};
  }
  // A sheet that is cut is not imported: it is not listed either.
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
  if (!ec && size > maxBytes) {
    warnTooBig(st);
    fileName.clear();
    return {};
  }
  try {
    std::string body = readWholeFile(fileName);
    if (body.size() > maxBytes) {
      warnTooBig(st);
      fileName.clear();
      return {};
    }
    return TCSSPath::minimizeCSS(body);
  } catch (const TException& e) {
    importWarning("%s", std::string(e.what()));
    return {};
  }
}

// Ranges of the text that came from an imported sheet, kept beside the text so that no
// byte of it is taken as a marker. A statement inside a range of the sheet it imports
// imports that sheet through itself.
struct SSplice {
  std::size_t start, end;  // [start, end)
  std::size_t sheet;       // index into the sheet keys
};

// Every statement from position on disappears, in one pass: the bound of rounds is spent.
// A statement that forms where one was taken out is taken out as well.
void dropStatements(std::string& text, std::size_t position) {
  static constexpr std::string_view kImport = "@import";
  std::string out = text.substr(0, position);
  out.reserve(text.size());
  bool inside = false;
  int state = 0;
  auto ends = [&out] {
    return out.size() >= kImport.size() && out.compare(out.size() - kImport.size(), kImport.size(), kImport) == 0;
  };
  for (std::size_t i = position; i < text.size(); ++i) {
    const char c = text[i];
    if (inside) {
      if (state == 1) {
        if (c == '"') state = 2;
      } else if (state == 0 && c == '"') {
        state = 1;
      } else if (c == ';') {
        inside = false;
      }
      continue;
    }
    out += c;
    if (c == 't' && ends()) {
      out.resize(out.size() - kImport.size());
      inside = true;
      state = 0;
    }
  }
  text.swap(out);
}

// The expansion loop shared by checkImports and checkImportFiles: every statement in turn
// (always the first one left), each of its occurrences replaced at once.
std::string expandImports(const std::string& input, const std::string& sessionId, std::vector<std::string>* listed) {
  std::string text = input;
  std::vector<std::string> keys;  // sheet index -> key
  std::unordered_map<std::string, std::size_t> keyIndex;
  std::vector<SSplice> spliced;   // by start
  std::size_t imported = 0;
  std::size_t rounds = 0;
  for (std::size_t pos = text.find("@import"); pos != std::string::npos;) {
    const SImportStatement st = readStatement(text, pos);
    if (++rounds > kMaxImportRounds) {
      importWarning("@import \"%s\"; cut: more than %u style sheets imported", st.fileName, kMaxImportRounds);
      dropStatements(text, pos);
      break;
    }
    const std::string statement = text.substr(pos, st.length);
    const std::string key = sheetKey(st, sessionId);
    std::size_t sheet = SIZE_MAX;
    if (!key.empty()) {
      auto found = keyIndex.find(key);
      if (found != keyIndex.end()) sheet = found->second;
    }

    // Spliced text in front of the first statement is final; only its last characters
    // could still begin a statement.
    const std::size_t settled = pos >= 6 ? pos - 6 : 0;
    spliced.erase(std::remove_if(spliced.begin(), spliced.end(), [settled](const SSplice& s) { return s.end <= settled; }),
                  spliced.end());

    // The occurrences, and for each whether it sits inside the sheet it imports.
    std::vector<std::size_t> where;
    std::vector<bool> cyclic;
    bool anyToRead = false;
    {
      std::priority_queue<std::pair<std::size_t, std::size_t>, std::vector<std::pair<std::size_t, std::size_t>>,
                          std::greater<>> open;  // (end, sheet) of the ranges begun so far
      std::size_t inSheet = 0;                   // open ranges of this statement's sheet
      std::size_t next = 0;
      for (std::size_t p = text.find(statement, pos); p != std::string::npos;
           p = text.find(statement, p + statement.size())) {
        bool cycle = false;
        if (sheet != SIZE_MAX) {
          for (; next < spliced.size() && spliced[next].start <= p; ++next) {
            open.emplace(spliced[next].end, spliced[next].sheet);
            if (spliced[next].sheet == sheet) ++inSheet;
          }
          while (!open.empty() && open.top().first <= p) {
            if (open.top().second == sheet) --inSheet;
            open.pop();
          }
          cycle = inSheet > 0;
        }
        where.push_back(p);
        cyclic.push_back(cycle);
        anyToRead = anyToRead || !cycle;
      }
    }
    std::string replacement;
    std::string fileName;
    bool list = false;
    if (anyToRead) {
      std::size_t length = 0;
      replacement = importOne(text, pos, length, fileName, sessionId, kMaxImportedBytes - imported);
      std::size_t copies = 0;
      for (bool c : cyclic) copies += c ? 0 : 1;
      if (replacement.size() > (kMaxImportedBytes - imported) / copies) {
        warnTooBig(st);
        replacement.clear();
        fileName.clear();
      } else {
        imported += replacement.size() * copies;
        list = !fileName.empty() && fileExists(fileName);
      }
      if (!replacement.empty() && !key.empty() && sheet == SIZE_MAX) {
        sheet = keys.size();
        keyIndex.emplace(key, sheet);
        keys.push_back(key);
      }
    }
    if (std::find(cyclic.begin(), cyclic.end(), true) != cyclic.end()) {
      importWarning("@import \"%s\"; imports itself through its own imports, skipped", st.fileName);
    }

    // The new text, built once, and the ranges moved along with it.
    std::string out;
    std::vector<std::size_t> newAt(where.size());  // where each replacement begins in out
    out.reserve(text.size() + replacement.size() * where.size());
    out.append(text, 0, where.front());
    for (std::size_t i = 0; i < where.size(); ++i) {
      if (i) out.append(text, where[i - 1] + statement.size(), where[i] - where[i - 1] - statement.size());
      newAt[i] = out.size();
      if (!cyclic[i]) out += replacement;
    }
    out.append(text, where.back() + statement.size(), std::string::npos);
    // A position inside a replaced statement moves to the edge of its replacement that
    // keeps the range around the new text.
    auto moved = [&](std::size_t x, bool isEnd) {
      std::size_t k = static_cast<std::size_t>(std::lower_bound(where.begin(), where.end(), x) - where.begin());
      if (k == 0) return x;
      const std::size_t j = k - 1;  // the last occurrence beginning before x
      const std::size_t len = cyclic[j] ? 0 : replacement.size();
      if (x < where[j] + statement.size()) return isEnd ? newAt[j] + len : newAt[j];
      return newAt[j] + len + (x - where[j] - statement.size());
    };
    std::vector<SSplice> ranges;
    ranges.reserve(spliced.size() + where.size());
    for (const SSplice& s : spliced) ranges.push_back({moved(s.start, false), moved(s.end, true), s.sheet});
    if (!replacement.empty() && sheet != SIZE_MAX)
      for (std::size_t i = 0; i < where.size(); ++i)
        if (!cyclic[i]) ranges.push_back({newAt[i], newAt[i] + replacement.size(), sheet});
    std::stable_sort(ranges.begin(), ranges.end(), [](const SSplice& a, const SSplice& b) { return a.start < b.start; });
    spliced.swap(ranges);
    text.swap(out);
    if (listed && list) listed->push_back(fileName);
    pos = text.find("@import", settled);
  }
  return text;
}


}  // namespace

TCSSPath::TCSSPath() = default;

TCSSPath::~TCSSPath() {
  uncached_.clear();
  styles_.clear();
  // Newer styles may lean on older ones (parent links): release newest first.
  while (!owned_.empty()) owned_.pop_back();
}

TBaseStyle* TCSSPath::adopt(std::unique_ptr<TBaseStyle> style) {
  TBaseStyle* raw = style.get();
  if (raw) owned_.push_back(std::move(style));
  return raw;
}

std::string TCSSPath::minimizeCSS(const std::string& text) {
  if (text.empty()) return {};
  std::string joined;
  joined.reserve(text.size());
  std::string kept;
  TSheetCommentScan comments;
  // A byte-order mark that editors write is no text of the sheet: kept, it would join
  // the first selector, which would then match nothing.
  std::size_t i = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (i <= text.size()) {
    // One line: up to the next break or the end.
    kept.clear();
    bool cut = false;
    std::size_t brk = 0;
    for (; i < text.size(); ++i) {
      if ((brk = g_sheetLineBreakAt(text, i)) != 0) break;
      const char c = text[i];
      if (cut || c == '\t') continue;
      if (c == '\'' && !comments.inside()) {
        cut = true;
        continue;
      }
      if (c == ' ' && kept.empty()) continue;
      kept += c;
      comments.take(c);
    }
    if (!kept.empty()) {
      joined += kept;
      if (kept.back() != ' ') {
        joined += ' ';
        comments.take(' ');
      }
    }
    if (i >= text.size()) break;
    i += brk;
  }
  // Comments: outside, inside, closing.
  std::string out;
  out.reserve(joined.size());
  int state = 0;
  for (std::size_t k = 0; k < joined.size(); ++k) {
    const char c = joined[k];
    if (state == 0) {
      if (c == '/' && k + 1 < joined.size() && joined[k + 1] == '*') state = 1;
      else out += c;
    } else if (state == 1) {
      if (c == '*' && k + 1 < joined.size() && joined[k + 1] == '/') state = 2;
    } else {
      state = 0;
    }
  }
  return out;
}

std::string TCSSPath::_importExternalCSS(const std::string& text, std::size_t position, std::size_t& statementLength,
                                         std::string& fileName, const std::string& sessionId) {
  return importOne(text, position, statementLength, fileName, sessionId, kMaxImportedBytes);
}

std::string TCSSPath::checkImports(const std::string& text, const std::string& sessionId) {
  return expandImports(text, sessionId, nullptr);
}

std::vector<std::string> TCSSPath::checkImportFiles(const std::string& text, const std::string& sessionId) {
  std::vector<std::string> files;
  struct SListing {
    SListing() { t_listingImports = true; }
    ~SListing() { t_listingImports = false; }
  } listing;
  expandImports(text, sessionId, &files);
  return files;
}

bool TCSSPath::parseFromFile(const std::string& fileName) {
  if (!fileExists(fileName)) return false;
  try {
    sourceName_ = fileName;
    parse(readWholeFile(fileName), "");
    return true;
  } catch (...) {
    return false;
  }
}

namespace {
// Rules nested deeper than this are dropped: each level holds a copy of its body, so a
// hostile sheet of endless "{" would otherwise exhaust the stack and the memory.
constexpr int kMaxNesting = 256;
// A nested body is read again for every selector of its group, so a few bytes of nested
// groups make millions of rules. One sheet makes at most so many rules, so many steps in
// their rule paths (each step is kept taken apart for matching) and reads so many bytes
// of bodies; each bound grows with the sheet, and real sheets stay far below all three.
constexpr std::size_t kMaxRules = 100000;
constexpr std::size_t kMaxRuleSteps = 100000;
constexpr std::size_t kMaxParsedBytes = 64u << 20;
constexpr std::size_t kParsedBytesPerByte = 16;

// The reading of one sheet, shared by the nested calls of parse on this thread.
struct SParseState {
  int nesting = 0;
  std::size_t rules = 0, maxRules = 0;
  std::size_t steps = 0, maxSteps = 0;
  std::size_t bytes = 0, maxBytes = 0;
  bool cut = false;
};
thread_local SParseState t_parse;

struct SNestingGuard {
  SNestingGuard() { ++t_parse.nesting; }
  ~SNestingGuard() { --t_parse.nesting; }
  SNestingGuard(const SNestingGuard&) = delete;
  SNestingGuard& operator=(const SNestingGuard&) = delete;
};

std::size_t skipWhite(std::string_view text, std::size_t pos) {
  const std::size_t p = text.find_first_not_of(kWhite, pos);
  return p == std::string_view::npos ? text.size() : p;
}

void cutSelectors(std::string_view selectorText, std::vector<SCSSElement>& selectors) {
  for (const std::string& raw : splitAt(trimRight(selectorText), ',')) {
    std::string piece = trimBoth(raw);
    if (piece.empty()) continue;
    SCSSElement el;
    el.id = TCSSPath::_parseID(piece);
    el.className = TCSSPath::_parseClass(piece);
    el.pseudoClass = TCSSPath::_parsePseudoClass(piece);
    el.attribute = TCSSPath::_parseAttribute(piece);
    el.name = piece;
    selectors.push_back(std::move(el));
  }
}

// Cuts the rule that starts at pos: its selectors and its body; pos moves past the
// closing brace (or to the end) and the white space after it.
std::string cutRule(std::string_view text, std::size_t& pos, std::vector<SCSSElement>& selectors) {
  const std::size_t open = text.find('{', pos);
  std::string_view selectorText = text.substr(pos, open == std::string_view::npos ? open : open - pos);
  std::string_view body;
  std::size_t next = text.size();
  if (open != std::string_view::npos) {
    int depth = 1;
    std::size_t i = open + 1;
    for (; (i = text.find_first_of("{}", i)) != std::string_view::npos; ++i) {
      if (text[i] == '{') ++depth;
      else if (--depth == 0) break;
    }
    if (i == std::string_view::npos) {
      body = text.substr(open + 1);
    } else {
      body = text.substr(open + 1, i - open - 1);
      next = i + 1;
    }
  }
  pos = skipWhite(text, next);
  cutSelectors(selectorText, selectors);
  return trimBoth(body);
}
}  // namespace

void TCSSPath::parse(const std::string& text, const std::string& prefix) {
  const SNestingGuard guard;
  SParseState& st = t_parse;
  if (st.nesting == 1) {
    // A sheet without nesting never reaches them: a rule and a step take two bytes at least.
    st = SParseState{1, 0, kMaxRules + text.size() / 2, 0, kMaxRuleSteps + text.size() / 2,
                     0, kMaxParsedBytes + text.size() * kParsedBytesPerByte, false};
  }
  if (st.cut) return;
  st.bytes += text.size();
  std::size_t pos = skipWhite(text, 0);
  while (pos < text.size()) {
    std::vector<SCSSElement> selectors;
    std::string body = cutRule(text, pos, selectors);
    auto declarations = std::make_shared<const std::vector<std::string>>(_parsePropertiesFromBody(body));
    const bool nested = !isWhite(body) && st.nesting < kMaxNesting;
    for (const SCSSElement& sel : selectors) {
      std::string path = prefix + sel.name;
      if (!sel.id.empty()) path.append("#").append(sel.id);
      if (!sel.className.empty()) path.append(".").append(sel.className);
      if (!sel.attribute.empty()) path.append("@").append(sel.attribute);
      if (!sel.pseudoClass.empty()) path.append(":").append(sel.pseudoClass);
      path += '/';
      const std::size_t steps = static_cast<std::size_t>(std::count(path.begin(), path.end(), '/'));
      if (st.rules >= st.maxRules || st.steps + steps > st.maxSteps ||
          st.bytes + (nested ? body.size() : 0) > st.maxBytes) {
        st.cut = true;
        g_exclamation("Style sheet \"%s\" makes too many rules (more than %u rules, %u selector steps or %u bytes "
                      "of nested rules), the rest is skipped",
                      sourceName_, st.maxRules, st.maxSteps, st.maxBytes);
        return;
      }
      ++st.rules;
      st.steps += steps;
      rules_.push_back(std::make_unique<TCSSProperties>(declarations, path, sel.id, sel.pseudoClass));
      if (nested) {
        parse(body, path);
        if (st.cut) return;
      }
    }
  }
}

std::string TCSSPath::_parsePathAndBody(std::string& text, std::vector<SCSSElement>& selectors) {
  std::size_t pos = 0;
  std::string body = cutRule(text, pos, selectors);
  text.erase(0, pos);
  return body;
}

std::string TCSSPath::_parseID(std::string& selector) {
  if (selector.find('#') == std::string::npos) return {};
  std::vector<std::string> pieces = splitAt(selector, '#');
  selector = isWhite(pieces[0]) ? std::string("*") : pieces[0];
  return keepSecond(pieces, selector);
}

std::string TCSSPath::_parseClass(std::string& selector) { return cutPart(selector, '.'); }

std::string TCSSPath::_parsePseudoClass(std::string& selector) { return cutPart(selector, ':'); }

std::string TCSSPath::_parseAttribute(std::string& selector) {
  const std::size_t open = selector.find('[');
  const std::size_t close = selector.find(']');
  if (open == std::string::npos || close == std::string::npos || open == 0 || close == 0 || close < open) return {};
  std::string attribute = selector.substr(open + 1, close - open - 1);
  selector.resize(open);
  return attribute;
}

std::vector<std::string> TCSSPath::_parsePropertiesFromBody(std::string& body) {
  // Each piece remembers where it stands, so exactly that text is taken out of the
  // body: a declaration that also appears inside a nested rule leaves the rule alone.
  struct SPiece {
    std::size_t start, end;  // end includes the ";" when there is one
    std::string text;
  };
  std::vector<SPiece> pieces;
  std::string current;
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '{' || c == '}') {
      if (c == '{') ++depth;
      else if (depth > 0) --depth;
      current.clear();
      start = i + 1;
    } else if (depth == 0) {
      if (c == ';') {
        pieces.push_back({start, i + 1, current});
        current.clear();
        start = i + 1;
      } else {
        current += c;
      }
    }
  }
  if (!current.empty()) {
    const std::size_t colon = current.find(':');
    if (colon != std::string::npos && colon > 0) pieces.push_back({start, body.size(), current});
  }
  std::vector<std::string> declarations;
  declarations.reserve(pieces.size());
  std::string left;
  left.reserve(body.size());
  std::size_t from = 0;
  for (const SPiece& p : pieces) {
    left.append(body, from, p.start - from);
    from = p.end;
    declarations.push_back(trimBoth(p.text));
  }
  left.append(body, from, std::string::npos);
  body = trimLeft(left);
  return declarations;
}

void TCSSPath::setDeclarationLines(const std::string& sheet, const std::map<std::string, std::uint32_t>& lines,
                                   bool replace) {
  if (replace) declarationPlaces_.clear();
  for (const auto& [key, line] : lines)
    if (auto it = declarationPlaces_.find(key); it == declarationPlaces_.end())
      declarationPlaces_.emplace_hint(it, key, sheet + ": Line " + std::to_string(line) + ": ");
}

std::string TCSSPath::declarationPlace(const std::string& name, const std::string& value) const {
  auto it = declarationPlaces_.find(declarationKey(name, value));
  return it == declarationPlaces_.end() ? std::string() : it->second;
}

bool TCSSPath::firstWarning(const std::string& text) {
  std::lock_guard<std::mutex> guard(warnedLock_);
  return warned_.insert(text).second;
}
