// Reading a style sheet: minimising, expanding imports and cutting rules apart.
#include "css/csspath.h"

#include <algorithm>
#include <map>
#include <utility>

#include "commons/core/buffer.h"
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/http.h"
#include "commons/log.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "css/cssproperties.h"
#include "css/style.h"

namespace {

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

void removeAll(std::string& s, const std::string& what) {
  if (what.empty()) return;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
}

// Length of the line break starting at i (0 when there is none). Sheets are UTF-8, so
// NEL, U+2028 and U+2029 are two- and three-byte sequences.
std::size_t lineBreakAt(const std::string& s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == '\r') return (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
  if (c == '\n' || c == '\v' || c == '\f') return 1;
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return 2;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
    const unsigned char d = static_cast<unsigned char>(s[i + 2]);
    if (d == 0xA8 || d == 0xA9) return 3;
  }
  return 0;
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

// Cuts the part named by sep ("." or ":") off a selector, the way classes and
// pseudo-classes are taken: only the first such part is kept.
std::string cutPart(std::string& selector, char sep) {
  const bool mark = selector.rfind(".. ", 0) == 0;
  if (mark) removeAll(selector, ".. ");
  std::string part;
  const std::vector<std::string> pieces = splitAt(selector, sep);
  if (pieces.size() >= 2) {
    part = pieces[1];
    selector = isWhite(pieces[0]) ? std::string("*") : pieces[0];
    if (sep == '.') handBackPseudo(part, selector);
  }
  if (mark) selector.insert(0, ".. ");
  return part;
}

// ---- Imports ----
// Text spliced in from a sheet is wrapped in markers naming the sheet, so a statement
// met later can tell which sheets it sits in; the bytes 0xFD..0xFF never occur in UTF-8.
constexpr char kOpen = '\xFE';
constexpr char kOpenEnd = '\xFD';
constexpr char kClose = '\xFF';

void stripMarkers(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == kOpen) {
      const std::size_t e = s.find(kOpenEnd, i + 1);
      if (e != std::string::npos) i = e;
      continue;
    }
    if (s[i] == kClose || s[i] == kOpenEnd) continue;
    out += s[i];
  }
  s.swap(out);
}

// Indexes of the sheets whose spliced text encloses position pos.
std::vector<std::size_t> enclosingSheets(const std::string& s, std::size_t pos) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < pos && i < s.size(); ++i) {
    if (s[i] == kOpen) {
      const std::size_t e = s.find(kOpenEnd, i + 1);
      if (e == std::string::npos || e >= pos) break;
      std::size_t index = 0;
      for (std::size_t k = i + 1; k < e; ++k) index = index * 10 + static_cast<std::size_t>(s[k] - '0');
      open.push_back(index);
      i = e;
    } else if (s[i] == kClose && !open.empty()) {
      open.pop_back();
    }
  }
  return open;
}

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

// The expansion loop shared by checkImports and checkImportFiles.
std::string expandImports(const std::string& input, const std::string& sessionId, std::vector<std::string>* listed) {
  std::string text = input;
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char c) { return c == kOpen || c == kOpenEnd || c == kClose; }),
             text.end());
  std::vector<std::string> sheets;  // marker index -> sheet key
  for (std::size_t pos = text.find("@import"); pos != std::string::npos; pos = text.find("@import")) {
    const SImportStatement st = readStatement(text, pos);
    const std::string statement = text.substr(pos, st.length);
    const std::string key = sheetKey(st, sessionId);

    // Every occurrence of the statement is replaced at once; one that sits inside the
    // sheet it imports (directly or through others) is a cycle and is dropped.
    std::vector<std::size_t> where;
    std::vector<bool> cyclic;
    bool anyToRead = false;
    for (std::size_t p = text.find(statement); p != std::string::npos; p = text.find(statement, p + statement.size())) {
      bool cycle = false;
      if (!key.empty()) {
        for (std::size_t idx : enclosingSheets(text, p)) cycle = cycle || (idx < sheets.size() && sheets[idx] == key);
      }
      where.push_back(p);
      cyclic.push_back(cycle);
      anyToRead = anyToRead || !cycle;
    }
    std::string replacement;
    std::string fileName;
    if (anyToRead) {
      std::size_t length = 0;
      replacement = TCSSPath::_importExternalCSS(text, pos, length, fileName, sessionId);
      replacement.erase(std::remove_if(replacement.begin(), replacement.end(),
                                       [](char c) { return c == kOpen || c == kOpenEnd || c == kClose; }),
                        replacement.end());
      if (!replacement.empty() && !key.empty()) {
        sheets.push_back(key);
        replacement = kOpen + std::to_string(sheets.size() - 1) + kOpenEnd + replacement + kClose;
      }
    }
    if (std::find(cyclic.begin(), cyclic.end(), true) != cyclic.end()) {
      g_exclamation("@import \"%s\"; imports itself through its own imports, skipped", st.fileName);
    }
    for (std::size_t i = where.size(); i-- > 0;) {
      text.replace(where[i], statement.size(), cyclic[i] ? std::string() : replacement);
    }
    if (listed && anyToRead && !fileName.empty() && fileExists(fileName)) listed->push_back(fileName);
  }
  stripMarkers(text);
  return text;
}

std::string readWholeFile(const std::string& name) {
  std::unique_ptr<TBuffer> buffer = TBuffer::loadFromFile(name);
  if (!buffer) throw EFileError("cannot read " + name);
  return buffer->to_string();
}

}  // namespace

TCSSPath::TCSSPath() = default;

TCSSPath::~TCSSPath() {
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
  std::size_t i = 0;
  while (i <= text.size()) {
    // One line: up to the next break or the end.
    kept.clear();
    bool cut = false;
    std::size_t brk = 0;
    for (; i < text.size(); ++i) {
      if ((brk = lineBreakAt(text, i)) != 0) break;
      const char c = text[i];
      if (cut || c == '\t') continue;
      if (c == '\'') {
        cut = true;
        continue;
      }
      if (c == ' ' && kept.empty()) continue;
      kept += c;
    }
    if (!kept.empty()) {
      joined += kept;
      if (kept.back() != ' ') joined += ' ';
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
  fileName.clear();
  const SImportStatement st = readStatement(text, position);
  statementLength = st.length;
  if (st.fileName.empty()) return {};
  if (isDownload(st)) {
    fileName = st.fileName;
    std::string body, error;
    if (!httpGet(st.fileName, body, error)) {
      g_exclamation("%s -> %s", error, st.scratch);
      return {};
    }
    return body.empty() ? std::string() : minimizeCSS(body);
  }
  fileName = localName(st.fileName, sessionId);
  if (!fileExists(fileName)) {
    g_exclamation("@import \"%s\"; does not exists", fileName);
    return {};
  }
  try {
    return minimizeCSS(readWholeFile(fileName));
  } catch (const TException& e) {
    g_exclamation("%s", std::string(e.what()));
    return {};
  }
}

std::string TCSSPath::checkImports(const std::string& text, const std::string& sessionId) {
  return expandImports(text, sessionId, nullptr);
}

std::vector<std::string> TCSSPath::checkImportFiles(const std::string& text, const std::string& sessionId) {
  std::vector<std::string> files;
  expandImports(text, sessionId, &files);
  return files;
}

bool TCSSPath::parseFromFile(const std::string& fileName) {
  if (!fileExists(fileName)) return false;
  try {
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
thread_local int t_nesting = 0;

struct SNestingGuard {
  SNestingGuard() { ++t_nesting; }
  ~SNestingGuard() { --t_nesting; }
  SNestingGuard(const SNestingGuard&) = delete;
  SNestingGuard& operator=(const SNestingGuard&) = delete;
};
}  // namespace

void TCSSPath::parse(const std::string& text, const std::string& prefix) {
  const SNestingGuard guard;
  std::string rest = trimLeft(text);
  while (!isWhite(rest)) {
    std::vector<SCSSElement> selectors;
    std::string body = _parsePathAndBody(rest, selectors);
    auto declarations = std::make_shared<const std::vector<std::string>>(_parsePropertiesFromBody(body));
    const bool nested = !isWhite(body) && t_nesting < kMaxNesting;
    for (const SCSSElement& sel : selectors) {
      std::string path = prefix + sel.name;
      if (!sel.id.empty()) path.append("#").append(sel.id);
      if (!sel.className.empty()) path.append(".").append(sel.className);
      if (!sel.attribute.empty()) path.append("@").append(sel.attribute);
      if (!sel.pseudoClass.empty()) path.append(":").append(sel.pseudoClass);
      path += '/';
      rules_.push_back(std::make_unique<TCSSProperties>(declarations, path, sel.id, sel.pseudoClass));
      if (nested) parse(body, path);
    }
  }
}

std::string TCSSPath::_parsePathAndBody(std::string& text, std::vector<SCSSElement>& selectors) {
  std::string selectorText, body;
  int depth = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0) {
      if (c == '{') depth = 1;
      else selectorText += c;
      continue;
    }
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) {
        ++i;
        break;
      }
    }
    body += c;
  }
  text = trimLeft(text.substr(std::min(i, text.size())));
  for (const std::string& raw : splitAt(trimRight(selectorText), ',')) {
    std::string piece = trimBoth(raw);
    if (piece.empty()) continue;
    SCSSElement el;
    el.id = _parseID(piece);
    el.className = _parseClass(piece);
    el.pseudoClass = _parsePseudoClass(piece);
    el.attribute = _parseAttribute(piece);
    el.name = piece;
    selectors.push_back(std::move(el));
  }
  return trimBoth(body);
}

std::string TCSSPath::_parseID(std::string& selector) {
  if (selector.find('#') == std::string::npos) return {};
  const std::vector<std::string> pieces = splitAt(selector, '#');
  selector = isWhite(pieces[0]) ? std::string("*") : pieces[0];
  std::string id = pieces[1];
  handBackPseudo(id, selector);
  return id;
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
