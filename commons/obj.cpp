/*
 * Gives a document element its default behaviour and supplies the text helpers for path steps. An
 * element's path is built by climbing to the root through parent() and adding tag name, attributes
 * and pseudo-classes on the way back down. Attributes and pseudo-classes sit behind pointers that
 * stay null while there are none, and readers then get a shared empty container. The static
 * helpers hold no state and cut a step apart again at "#", ".", ":" and "&". Operations with
 * nothing to compute here answer fixed defaults that a derived class can override.
 */
#include "commons/obj.h"

#include <string_view>

#include "commons/files.h"
#include "commons/nonumber.h"
#include "commons/tags.h"
#include "commons/textutil.h"

namespace {

// Pieces of s between the separators; "" gives one empty piece.
std::vector<std::string_view> splitAt(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t pos = s.find(sep, start);
    if (pos == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, pos - start));
    start = pos + 1;
  }
}

void removeAll(std::string& text, const std::string& what) {
  // An empty search text would be found at the same position for ever, with nothing erased.
  if (what.empty()) return;
  std::size_t pos = 0;
  while ((pos = text.find(what, pos)) != std::string::npos) text.erase(pos, what.size());
}

// mark + text; written out because "literal" + std::string&& trips a false -Wrestrict in g++ 12.
std::string prefixed(std::string_view mark, const std::string& text) {
  std::string out;
  out.reserve(mark.size() + text.size());
  out += mark;
  out += text;
  return out;
}

// Text without a "/" is returned whole, so the segment helpers accept a bare step such as "p#x" as
// well as a full path. The view points into the caller's string.
std::string_view lastPart(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The parent is held as a plain pointer and followed by the path, root and variable lookups, so it
// must stay alive as long as they may be called.
TObject::TObject(TObject* parent) : parent_(parent) {}

TObject::~TObject() = default;

Tag TObject::tag() const { return tag_; }

std::string TObject::tagName() const { return tag2Str(tag()); }

std::string TObject::getNodeText() const { return nodeText_; }

bool TObject::pseudoTest(const std::string& name) {
  (void)name;
  return true;
}

bool TObject::repeatPage() { return true; }

bool TObject::cssMatchWithPseudoClass(const std::string& name) {
  (void)name;
  return true;
}

std::string TObject::endPath(bool withPseudo) const {
  std::string path;
  // Each element down the path appends to this text: room for a deep one at once.
  path.reserve(128);
  appendEndPath(path, withPseudo);
  return path;
}

void TObject::appendEndPath(std::string& path, bool withPseudo) const {
  // The recursion runs before this element adds its own step, which puts the root's step first.
  // Only ancestors are skipped as templates: a template asked for its own path still appears in
  // it. If nothing but templates lies above, the path starts at "/document/".
  const TObject* up = parent();
  // A template stands for its content: what it holds has the path it would have if written
  // where the template stands.
  while (up && up->tag() == Tag::Template) up = up->parent();
  if (up)
    up->appendEndPath(path, withPseudo);
  else
    path += "/document/";
  // A text node's step gets no closing "/", so getPathEnd of its path is "#text", while an
  // element's path ends with "/" and yields "".
  if (tag() == Tag::Text) {
    path += "#text";
    return;
  }
  path += tagName();
  path += getPathAttributesString(withPseudo);
  path += '/';
}

const std::vector<std::string>& TObject::noPseudoClasses() {
  static const std::vector<std::string> none;
  return none;
}

void TObject::setPseudoClasses(const std::vector<std::string>& list) {
  // An empty list frees the vector instead of storing an empty one, which keeps the null test in
  // getPathAttributesString effective.
  if (list.empty()) pseudoClasses_.reset();
  else if (pseudoClasses_) *pseudoClasses_ = list;
  else pseudoClasses_ = std::make_unique<std::vector<std::string>>(list);
}

std::string TObject::inlineStyle() const { return getAttribute("style"); }

TObject* TObject::parent() const { return parent_; }

bool TObject::isFirst() const { return false; }

bool TObject::isLast() const { return false; }

std::uint64_t TObject::childIndex() const { return 0; }

TObject* TObject::getRoot() {
  TObject* obj = this;
  while (TObject* up = obj->parent()) obj = up;
  return obj;
}

void TObject::finishStyle() {}

std::string TObject::findGroupOfVariable(const std::string& name) {
  // The question climbs until some ancestor overrides this method; if none does, the topmost
  // element answers "*".
  return parent_ ? parent_->findGroupOfVariable(name) : std::string("*");
}

float TObject::getFreeSpaceVertical() { return kNoNumber; }

const std::map<std::string, std::string>& TObject::noAttributes() {
  static const std::map<std::string, std::string> none;
  return none;
}

bool TObject::hasAttribute(const std::string& name) const { return attributes().count(name) != 0; }

void TObject::copyAttributes(const std::map<std::string, std::string>& attrs) {
  // The new map is built before the old one is released, so passing this element's own
  // attributes() works.
  if (attrs.empty()) attributes_.reset();
  else attributes_ = std::make_unique<std::map<std::string, std::string>>(attrs);
}

std::uint64_t TObject::countAttributes() const { return attributes().size(); }

std::string TObject::getAttribute(const std::string& name) const {
  const auto& attrs = attributes();
  const auto it = attrs.find(name);
  // A missing attribute and one with an empty value give the same answer; hasAttribute tells them
  // apart.
  return it == attrs.end() ? std::string() : it->second;
}

std::string TObject::getPathAttributesString(bool withPseudo) const {
  // Most elements have neither: every path asks once per ancestor.
  if (!attributes_ && (!withPseudo || !pseudoClasses_)) return {};
  // The map is walked in name order, which puts "class" before "id". Separate pieces restore the
  // order of the path text: class="a b", id="x" and lang="en" give "#x.a.b@lang=en".
  std::string idPiece, classPiece, otherPiece;
  for (const auto& [name, value] : attributes()) {
    if (name == "id") {
      idPiece = prefixed("#", pathEscape(value));
    } else if (name == "class") {
      classPiece.clear();
      for (std::string_view piece : splitAt(value, ' ')) {
        classPiece += '.';
        classPiece += pathEscape(std::string(piece));
      }
    } else {
      otherPiece += '@';
      otherPiece += name;
      otherPiece += '=';
      otherPiece += pathEscape(value);
    }
  }
  std::string out = idPiece + classPiece + otherPiece;
  if (withPseudo) {
    for (const std::string& p : pseudoClasses()) {
      out += ':';
      out += p;
    }
  }
  return out;
}

void TObject::setAttribute(const std::string& name, const std::string& value) {
  if (!attributes_) attributes_ = std::make_unique<std::map<std::string, std::string>>();
  (*attributes_)[name] = value;
}

std::vector<std::string> TObject::getAttributes() const {
  std::vector<std::string> out;
  out.reserve(attributes().size());
  for (const auto& entry : attributes()) out.push_back(entry.second);
  return out;
}

void TObject::clearAttributes() { attributes_.reset(); }

std::vector<std::string> TObject::getInlineStyleProperties() const {
  std::vector<std::string> out;
  const auto& attrs = attributes();
  const auto it = attrs.find("style");
  if (it == attrs.end()) return out;
  for (std::string_view piece : splitAt(it->second, ';')) {
    std::string decl = trimBoth(piece);
    // Blank pieces are dropped, so "top:0; ;left:0;" gives two declarations.
    if (!decl.empty()) out.push_back(std::move(decl));
  }
  return out;
}

bool TObject::_doPseudoTest(std::vector<std::string>& list) {
  (void)list;
  return false;
}

// ---- Segment helpers ----

std::string TObject::getPathEnd(const std::string& path) { return std::string(lastPart(path)); }

std::string TObject::getPathBegin(const std::string& path) {
  std::string out = path;
  // When the path ends with "/", its last part is empty and the path comes back unchanged.
  removeAll(out, std::string(lastPart(path)));
  return out;
}

std::string TObject::getIDName(const std::string& path, bool withTag) {
  // The cut is made at "#" alone, so whatever follows the id stays attached: "p#x.a" without the
  // tag gives "#x.a".
  const auto pieces = splitAt(lastPart(path), '#');
  if (pieces.size() < 2) return {};
  std::string out = withTag ? std::string(pieces[0]) : std::string();
  out += '#';
  out += trimRight(pieces[1]);
  return out;
}

std::string TObject::getIDTag(const std::string& path) {
  const auto pieces = splitAt(lastPart(path), '#');
  return pieces.size() < 2 ? std::string() : trimRight(pieces[0]);
}

std::string TObject::getInlineStyleHash(const std::string& path) {
  const auto pieces = splitAt(lastPart(path), '&');
  return pieces.size() < 2 ? std::string() : prefixed("&", trimRight(pieces[1]));
}

std::string TObject::getPseudoClass(const std::string& text) {
  // A colon in first place does not count, so ":hover" gives "". A later colon guarantees that the
  // split has a second piece, and only that piece is used: "a:b:c" gives ":b".
  if (text.empty() || text.find(':', 1) == std::string::npos) return {};
  return prefixed(":", trimBoth(splitAt(text, ':')[1]));
}

std::vector<std::string> TObject::getClassNames(const std::string& path) {
  std::vector<std::string> out;
  const auto pieces = splitAt(lastPart(path), '.');
  // Piece 0 is what stands before the first dot, so "p.a.b" gives ".a" and ".b".
  for (std::size_t i = 1; i < pieces.size(); ++i) out.push_back(prefixed(".", trimRight(pieces[i])));
  return out;
}

bool TObject::isPlainTag(const std::string& text) {
  if (text.find('#') != std::string::npos || text.find('.') != std::string::npos) return false;
  // Uses the same colon test as getPseudoClass, so a text starting with its only colon counts as
  // plain.
  return text.empty() || text.find(':', 1) == std::string::npos;
}

std::string TObject::getPlainTagName(const std::string& text, const std::string& defaultName) {
  // Each piece is taken from what the previous removals left.
  std::string rest = text;
  // For "p#x.a:hover" the removals leave "p#x.a", then "p#x", then "p".
  removeAll(rest, getPseudoClass(rest));
  for (const std::string& cls : getClassNames(rest)) removeAll(rest, cls);
  removeAll(rest, getIDName(rest, false));
  removeAll(rest, getInlineStyleHash(rest));
  // The default stands in both for "*" and for a text made of marks alone, such as ".a"; with an
  // empty default these return "*" and "".
  if ((rest.empty() || rest == "*") && !defaultName.empty()) return defaultName;
  return rest;
}
