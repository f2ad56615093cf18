/*
 * Scores one style rule against the path of a document element. makePathStep cuts the text between
 * two slashes into name, id, class, attribute and pseudo-class pieces; the steps of a rule are cut
 * in the TCSSProperties constructor, those of an element on demand by TElementPath::stepFromEnd.
 * pathMatch first tries a plain suffix comparison and otherwise walks both step lists from the
 * last step upwards, moving the element pointer to its parent in time with the steps. _testStep
 * decides on one pair of steps, while _matchLast finds where a ".. " gap ends. Matching also
 * writes classesIncluded_ and hasAttributes_, so read them after pathMatch.
 */
#include "css/cssproperties.h"

#include <utility>

#include "commons/files.h"
#include "commons/obj.h"
#include "commons/tags.h"

namespace {

constexpr std::string_view kMark = ".. ";

bool startsWithMark(std::string_view s) { return s.substr(0, kMark.size()) == kMark; }

void dropMark(std::string& s) {
  if (startsWithMark(s)) s.erase(0, kMark.size());
}

bool hasAfterFirst(std::string_view s, char c) { return s.size() > 1 && s.find(c, 1) != std::string_view::npos; }

// The element name of a step; empty or "*" means the matched element's own tag name.
std::string stepName(std::string_view step) {
  // Traced for "p#a.b@x": the id loop leaves "p.b@x", the class loop "p@x", and the cut at "@" the
  // name "p".
  std::string s(step);
  dropMark(s);
  // Id parts run from "#" up to the next "." or "@".
  for (std::size_t p = s.find('#'); p != std::string::npos; p = s.find('#', p)) {
    const std::size_t e = s.find_first_of(".@", p + 1);
    s.erase(p, e == std::string::npos ? std::string::npos : e - p);
  }
  // Must come before the class loop, which would take the dots of a mark for the start of a class
  // part.
  dropMark(s);
  // Class parts run from "." up to the next "@" or ":".
  for (std::size_t p = s.find('.'); p != std::string::npos; p = s.find('.', p)) {
    const std::size_t e = s.find_first_of("@:", p + 1);
    s.erase(p, e == std::string::npos ? std::string::npos : e - p);
  }
  const std::size_t at = s.find('@');
  if (at != std::string::npos && at > 0) s.resize(at);
  dropMark(s);
  const std::size_t colon = s.find(':');
  if (colon != std::string::npos) s.resize(colon);
  return s;
}

// Counts an id that stands before any "." or "@": "p#a.b" gives "#a", while "p.b#a" gives an empty
// text.
std::string stepIdText(std::string_view s) {
  const std::size_t hash = s.find('#');
  const std::size_t stop = s.find_first_of(".@");
  if (hash == std::string_view::npos) return {};
  if (stop != std::string_view::npos && stop < hash) return {};
  const std::size_t end = s.find_first_of(".@", hash + 1);
  return std::string(s.substr(hash, end == std::string_view::npos ? std::string_view::npos : end - hash));
}

std::string stepClassText(std::string_view s) {
  if (startsWithMark(s)) s.remove_prefix(kMark.size());
  const std::size_t dot = s.find('.');
  if (dot == std::string_view::npos) return {};
  // A dot behind ":" or "@" belongs to a pseudo-class or an attribute value: "a@href=x.y" has no
  // class, "p.a.b:x" has ".a.b".
  const std::size_t first = s.find_first_of(":@");
  if (first != std::string_view::npos && first < dot) return {};
  const std::size_t end = s.find_first_of(":@", dot);
  return std::string(s.substr(dot, end == std::string_view::npos ? std::string_view::npos : end - dot));
}

std::string stepAttrText(std::string_view s) {
  const std::size_t at = s.find('@');
  return at == std::string_view::npos ? std::string() : std::string(s.substr(at));
}

bool stepPlain(std::string_view s) {
  // Takes off the two dots and the character behind them, else the dots of a mark would count as a
  // class.
  if (s.substr(0, 2) == "..") s.remove_prefix(s.size() < 3 ? s.size() : 3);
  if (s.find('#') != std::string_view::npos || s.find('.') != std::string_view::npos) return false;
  return !hasAfterFirst(s, '@') && !hasAfterFirst(s, ':');
}

// The first and second pieces of s split at sep (the second empty when there is none);
// count tells how many pieces there are.
void splitTwo(std::string_view s, std::string_view sep, std::string_view& first, std::string_view& second,
              std::size_t& count) {
  // For "a=b=c" split at "=" the pieces are "a" and "b" and count is 3, which tells a clean pair
  // from a text with a further separator.
  count = 1;
  first = s;
  second = {};
  std::size_t p = s.find(sep);
  if (p == std::string_view::npos) return;
  first = s.substr(0, p);
  const std::size_t secondStart = p + sep.size();
  for (; p != std::string_view::npos; p = s.find(sep, p + sep.size())) ++count;
  const std::size_t q = s.find(sep, secondStart);
  second = s.substr(secondStart, q == std::string_view::npos ? q : q - secondStart);
}

bool endsAtBoundary(std::string_view text, std::string_view tail) {
  if (tail.size() > text.size()) return false;
  const std::size_t start = text.size() - tail.size();
  if (text.compare(start, tail.size(), tail) != 0) return false;
  // The character in front must be a slash, otherwise "p/" would match the end of "/div/xp/".
  return start == 0 || text[start - 1] == '/';
}

}  // namespace

SPathStep makePathStep(std::string_view step, bool ruleStep) {
  SPathStep st;
  if (ruleStep && startsWithMark(step)) {
    st.mark = true;
    step.remove_prefix(kMark.size());
  }
  st.text = std::string(step);
  st.name = stepName(step);
  st.wildName = st.name.empty() || st.name == "*";
  st.idText = stepIdText(step);
  st.classText = stepClassText(step);
  st.attrText = stepAttrText(step);
  st.hasHash = step.find('#') != std::string_view::npos;
  st.hasDot = step.find('.') != std::string_view::npos;
  st.hasAt = hasAfterFirst(step, '@');
  st.hasColon = hasAfterFirst(step, ':');
  st.plain = stepPlain(step);
  std::string_view first, second;
  std::size_t count = 0;
  if (ruleStep) {
    st.escapedId = escapedForPath(st.idText);
    if (st.hasColon) st.pseudo = st.text.substr(st.text.find(':') + 1);
    const std::string_view attr = st.attrText;
    if (!attr.empty()) {
      // The two-character operators are tried before "=", which would cut "@lang|=en" into
      // "@lang|" and "en".
      const std::size_t tilde = attr.find("~=");
      const std::size_t bar = attr.find("|=");
      if (tilde != std::string_view::npos && tilde > 0) {
        splitTwo(attr, "~=", first, second, count);
        st.attrOp = SPathStep::AttrOp::Contains;
      } else if (bar != std::string_view::npos && bar > 0) {
        splitTwo(attr, "|=", first, second, count);
        st.attrOp = SPathStep::AttrOp::DashPrefix;
      } else {
        splitTwo(attr, "=", first, second, count);
        st.attrOp = count >= 2 ? SPathStep::AttrOp::Equals : SPathStep::AttrOp::Presence;
      }
      st.attrKey = std::string(first);
      st.attrValue = escapedForPath(std::string(second));
    }
  } else {
    if (!st.classText.empty()) {
      std::string_view cls = st.classText;
      std::size_t start = 0;
      // The text starts with its separator, so ".a.b" yields ".", ".a" and ".b"; each piece
      // carries its dot to compare directly with a rule's classText.
      while (true) {
        const std::size_t dot = cls.find('.', start);
        const std::string_view piece = cls.substr(start, dot == std::string_view::npos ? dot : dot - start);
        std::string dotted = ".";
        dotted += escapedForPath(std::string(piece));
        st.classPieces.push_back(std::move(dotted));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
      }
    }
    if (!st.attrText.empty()) {
      splitTwo(st.attrText, "=", first, second, count);
      if (count == 2) {
        st.attrPair = true;
        st.attrKey = std::string(first);
        st.attrValue = escapedForPath(std::string(second));
      }
    }
  }
  return st;
}

// text_ views own_, so own_ has to be declared, and thereby initialised, first.
TElementPath::TElementPath(std::string path) : own_(std::move(path)), text_(own_) { init(); }

TElementPath::TElementPath(const std::string& path, Borrow) : text_(path) { init(); }

void TElementPath::init() {
  quick_ = !hasAfterFirst(text_, '@') && !hasAfterFirst(text_, ':');
  std::size_t end = text_.size();
  if (!text_.empty() && text_.front() == '/') begin_ = 1;
  // "/div/p/" leaves the range "div/p". The test against begin_ keeps a lone "/" from being taken
  // off twice, which would put end before begin_.
  if (end > begin_ && text_[end - 1] == '/') --end;
  left_ = end;
  done_ = end == begin_;  // nothing but separators (or nothing at all)
}

const SPathStep* TElementPath::stepFromEnd(std::size_t k) const {
  // Cuts one step off the end per pass: from "div/p" first "p", then "div", after which done_
  // stops further cutting.
  while (fromEnd_.size() <= k && !done_) {
    const std::string_view part = text_.substr(begin_, left_ - begin_);
    const std::size_t slash = part.rfind('/');
    if (slash == std::string_view::npos) {
      fromEnd_.push_back(makePathStep(part, false));
      done_ = true;
    } else {
      fromEnd_.push_back(makePathStep(part.substr(slash + 1), false));
      left_ = begin_ + slash;
    }
  }
  return k < fromEnd_.size() ? &fromEnd_[k] : nullptr;
}

const std::vector<SPathStep>& TElementPath::steps() const {
  std::size_t n = 0;
  while (stepFromEnd(n)) ++n;
  // Once the whole path is cut the number of steps is fixed, so the reversed copy is made once and
  // later calls return it unchanged.
  if (forward_.size() != n) forward_.assign(fromEnd_.rbegin(), fromEnd_.rend());
  return forward_;
}

TCSSProperties::TCSSProperties(std::shared_ptr<const std::vector<std::string>> list, std::string path,
                               std::string id, std::string pseudoClass)
    : list_(list ? std::move(list) : std::make_shared<const std::vector<std::string>>()),
      path_(std::move(path)),
      id_(std::move(id)),
      pseudoClass_(std::move(pseudoClass)) {
  pathNoPseudo_ = pathWithoutPseudos(path_);
  pathHasDot_ = path_.find('.') != std::string::npos;
  // "div/p/" has two slashes and scores 2, the same as the step-by-step walk would give it.
  for (char c : path_) stepCount_ += c == '/';
  steps_.reserve(static_cast<std::size_t>(stepCount_) + 1);
  std::string_view rest = path_;
  // Otherwise the closing slash would yield an empty last step, which makePathStep treats as a
  // wild name.
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  std::size_t start = 0;
  while (!path_.empty()) {
    const std::size_t slash = rest.find('/', start);
    steps_.push_back(makePathStep(rest.substr(start, slash == std::string_view::npos ? slash : slash - start), true));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // "div/.. p/" has its mark at position 4; the text before it, less the slash, gives the anchor
  // step "div".
  const std::size_t mark = path_.size() > 1 ? path_.find(kMark, 1) : std::string::npos;
  if (mark != std::string::npos) {
    hasParentStep_ = true;
    std::string_view before = std::string_view(path_).substr(0, mark);
    if (!before.empty() && before.back() == '/') before.remove_suffix(1);
    const std::size_t slash = before.rfind('/');
    parentStep_ = makePathStep(slash == std::string_view::npos ? before : before.substr(slash + 1), true);
  } else {
    parentStep_ = makePathStep("", true);
  }
}

std::string TCSSProperties::pathWithoutPseudos(const std::string& path) {
  if (!hasAfterFirst(path, ':')) return path;
  std::string out;
  out.reserve(path.size());
  bool inPseudo = false;
  for (char c : path) {
    if (c == ':') inPseudo = true;
    else if (c == '/') inPseudo = false;
    if (!inPseudo) out += c;
  }
  return out;
}

int TCSSProperties::pathMatch(TObject* obj, const std::string& path) { return pathMatch(obj, TElementPath(path)); }

int TCSSProperties::pathMatch(TObject* obj, const TElementPath& path) {
  const std::string_view text = path.text();
  // Rule "div/p/" on "/body/div/p/" returns 2 here without cutting a step. Attributes and
  // pseudo-classes need _testStep, so a path that holds them goes the long way.
  if (path.quickEligible() && endsAtBoundary(text, path_)) {
    classesIncluded_ = pathHasDot_;
    return stepCount_;
  }
  if (!path.stepFromEnd(0) || steps_.empty()) return 0;
  const std::string& tagName = tag2Str(obj ? obj->tag() : Tag::Document);

  std::size_t ek = 0;             // the next element step, counted from the last
  std::size_t ri = steps_.size();  // one past the current rule step
  TObject* current = obj;
  std::size_t consumed = 0;
  bool skipping = false;
  int accepted = 0;
  // Traced for rule "div/.. p/" on "/body/div/ul/li/p/": p is accepted and its mark turns skipping
  // on, li and ul are passed over, div fits the anchor and is accepted; the result is 4, passed
  // steps included.
  while (ri > 0) {
    const SPathStep* next = path.stepFromEnd(ek++);
    if (!next) break;
    const SPathStep& s = *next;
    if (skipping && !_matchLast(s, tagName)) {
      ++consumed;
      // The pointer moves for passed steps too, or a later pseudoTest would ask the wrong
      // ancestor.
      current = current ? current->parent() : nullptr;
      continue;
    }
    const SPathStep& r = steps_[--ri];
    bool reject = false;
    if (!_testStep(s, r, tagName, current, accepted, reject) || reject) return 0;
    ++consumed;
    current = current ? current->parent() : nullptr;
    ++accepted;
    skipping = r.mark;
  }
  // If skipping is still on, the top was reached before the anchor step was found.
  if (skipping || consumed == 0) return 0;
  // The consumed steps are the tail of the element path, so the path ends with them
  // (joined, each followed by "/") exactly when it ends with "/".
  return text.back() == '/' ? static_cast<int>(consumed) : 0;
}

bool TCSSProperties::_testStep(const SPathStep& s, const SPathStep& r, std::string_view tagName, TObject* current,
                               int accepted, bool& reject) {
  const std::string_view sName = s.wildName ? tagName : std::string_view(s.name);
  const std::string_view rName = r.wildName ? tagName : std::string_view(r.name);
  const bool sameName = sName == rName;
  bool matched = false;

  if (s.hasHash && r.hasHash) {
    const std::string_view st = s.text;
    // The name test runs first and so guarantees that the step is long enough for the second
    // substr, which throws on a start behind the end.
    matched = st.substr(0, rName.size()) == rName && st.substr(rName.size()).substr(0, r.escapedId.size()) == r.escapedId;
  }

  if (s.hasDot) {
    if (r.hasDot) {
      classesIncluded_ = true;
      for (const std::string& piece : s.classPieces) {
        if (piece == r.classText) {
          if (sameName) matched = true;
          break;
        }
      }
    } else if (r.plain && sameName) {
      matched = true;
    }
  }

  if (s.hasAt && r.hasAt && sameName) {
    if (s.attrPair) {
      const std::string& value = s.attrValue;
      const std::string& v = r.attrValue;
      switch (r.attrOp) {
        case SPathStep::AttrOp::Contains:
          // A failed condition ends the test at once, even when the id or class above has matched.
          if (r.attrKey != s.attrKey || value.find(v) == std::string::npos) return reject = true, false;
          matched = true;
          break;
        case SPathStep::AttrOp::DashPrefix:
          if (r.attrKey == s.attrKey) {
            // "en" accepts "en" and "en-US" but not "english"; the size test must come before
            // value[v.size()] is read.
            const bool ok = value == v || (value.size() > v.size() && value.compare(0, v.size(), v) == 0 &&
                                           value[v.size()] == '-');
            if (!ok) return reject = true, false;
            matched = true;
          }
          break;
        case SPathStep::AttrOp::Equals: {
          if (r.attrKey != s.attrKey) return reject = true, false;
          // The rule's value may still carry its double quotes, which make it two longer. The size
          // test comes first and makes front() and back() valid.
          const bool quoted = v.size() == value.size() + 2 && v.front() == '"' && v.back() == '"' &&
                              v.compare(1, value.size(), value) == 0;
          if (v != value && !quoted) return reject = true, false;
          matched = true;
          break;
        }
        case SPathStep::AttrOp::Presence:
          if (r.attrKey != s.attrKey) return reject = true, false;
          matched = true;
          break;
        case SPathStep::AttrOp::None:
          break;
      }
    }
    if (matched) hasAttributes_ = true;
  }

  // Pseudo-classes: the element's own step is left to the cascade; an ancestor's is
  // asked of the ancestor. Above the top element there is nobody to ask.
  if (current && r.hasColon && sameName) {
    if (accepted == 0) return true;
    return current->pseudoTest(r.pseudo);
  }

  if (matched) return true;
  // A bare rule step "p" also accepts "p#a" or "p@k=v": what the element has beyond the rule does
  // not matter.
  return r.plain && sameName;
}

bool TCSSProperties::_matchLast(const SPathStep& s, std::string_view tagName) const {
  const SPathStep& p = parentStep_;
  const std::string_view sName = s.wildName ? tagName : std::string_view(s.name);
  const std::string_view pName = p.wildName ? tagName : std::string_view(p.name);
  if (sName != pName) return false;
  // Looser than _testStep: an id that just one side has does not count against the step. pathMatch
  // puts a step accepted here through _testStep as well.
  if (!s.idText.empty() && !p.idText.empty() && s.idText != p.idText) return false;
  if (s.hasDot && !p.classText.empty() && s.text.find(p.classText) == std::string::npos) return false;
  return true;
}
