// The property store: declarations kept as words, read back raw or through typed caches.
#include "css/style.h"

#include "css/stylecaches.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "commons/errors.h"
#include "commons/graphics/color.h"
#include "commons/graphics/line.h"
#include "commons/log.h"
#include "commons/nonumber.h"
#include "commons/obj.h"
#include "commons/propertytext.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "commons/textutil.h"
#include "css/csspath.h"

// ---------------------------------------------------------------------------------------
// Interned keys. Several documents may be built on several threads (one sheet each): the
// process-wide table is filled under a lock, and each thread looks names up in a copy of
// its own, so neither a getter's keyed hit nor a by-name lookup of a known name locks.
namespace {

// Keeps the declarations of a style as words, grouped by the commas of the value, and answers
// questions about them. Parsed text reaches the store through writeDeclaration, whose mode settles
// which of two declarations of a name stands. The value getters read through find, which notes per
// thread the property last read, so that dropDeclaration can remove one whose value does not
// convert. Converted values live in typed caches under the ids of this process-wide name table.
// Writing a declaration does not clear those caches; reset does, and rebuild relies on that when
// pseudo-classes change.
struct SKeyTable {
  std::mutex lock;
  // An id is the position of its name in names, and names are only ever added, so an id once given
  // stays valid.
  std::unordered_map<std::string, std::uint32_t> ids;
  std::deque<std::string> names;  // stable references
  std::atomic<std::uint32_t> count{0};  // names.size(), readable without the lock
};

// Built on first use, so a static key in another source file can intern its name whatever the
// order in which statics are initialised.
SKeyTable& keyTable() {
  static SKeyTable table;
  return table;
}

// The top bit marks the note and the lower 31 bits hold the count, so ids and the table's size
// must stay below 0x80000000.
constexpr std::uint32_t kAbsent = 0x80000000u;  // a thread's note: absent while count was the rest

// This thread's view: a name's id, or kAbsent | the table's size when it was not there.
std::unordered_map<std::string, std::uint32_t>& localKeys() {
  thread_local std::unordered_map<std::string, std::uint32_t> local;
  return local;
}

// The id of a name already interned; false when the name was never made a key.
bool lookupKey(const std::string& name, std::uint32_t& id) {
  auto& local = localKeys();
  auto it = local.find(name);
  SKeyTable& t = keyTable();
  if (it != local.end()) {
    // A known id cannot go stale, because names are never removed from the table. Only a note of
    // absence has to be checked again.
    if (!(it->second & kAbsent)) {
      id = it->second;
      return true;
    }
    // Still absent as long as no key was made since.
    if ((it->second & ~kAbsent) == t.count.load(std::memory_order_acquire)) return false;
  }
  // Reached when this thread has not met the name, or when its note of absence is out of date.
  std::lock_guard<std::mutex> guard(t.lock);
  auto g = t.ids.find(name);
  // Relaxed order is enough here, as count changes only under the lock now held. With 12 names in
  // the table a missing one is noted as 0x8000000C; once a thirteenth is interned the counts
  // differ and the next lookup comes back here.
  const std::uint32_t note = g == t.ids.end() ? kAbsent | t.count.load(std::memory_order_relaxed) : g->second;
  // The iterator is still good, since nothing was added to the local map after the find.
  if (it != local.end()) it->second = note;
  else local.emplace(name, note);
  if (note & kAbsent) return false;
  id = note;
  return true;
}

bool equalsNoCase(const std::string& a, const std::string& b) { return equalsNoCaseAscii(a, b); }

// Empty pieces are kept: "a;;b" gives "a", "" and "b", "a;" gives "a" and "", and an empty text
// gives one empty piece. Callers judge a declaration by the number of pieces, so dropping the
// empty ones would change what they accept.
std::vector<std::string> splitAll(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = s.find(sep, start);
    if (p == std::string::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

// "NaN"/"none" read as "none" and "auto" as "auto", whatever their case.
std::string normalisedDefault(const std::string& def) {
  // Defaults pass through here so that a caller's spelling does not leak into results: "NaN" comes
  // back as "none". Words found in the store are returned as written.
  if (equalsNoCase(def, "nan") || equalsNoCase(def, "none")) return "none";
  if (equalsNoCase(def, "auto")) return "auto";
  return def;
}

// Groups come out in the order of their numbers: group 0 with "1pt" and "2pt" and group 1 with
// "3pt" give "name:1pt 2pt, 3pt".
std::string joinGroups(const std::string& name, const TPropertyGroups& groups) {
  std::string out = name;
  out += ':';
  bool firstGroup = true;
  for (const auto& [number, words] : groups) {
    (void)number;
    if (!firstGroup) out += ", ";
    firstGroup = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i) out += ' ';
      out += words[i];
    }
  }
  return out;
}

}  // namespace

TStyleKey::TStyleKey(std::string_view name) {
  std::string text(name);
  // A name this thread knows is settled here without the lock. On a miss lookupKey never adds the
  // name, it only leaves a note of absence.
  if (lookupKey(text, id_)) return;
  SKeyTable& t = keyTable();
  std::lock_guard<std::mutex> guard(t.lock);
  // Looked up a second time, because another thread may have interned the name between lookupKey
  // letting go of the lock and this one taking it. Without this one name could get two ids.
  auto it = t.ids.find(text);
  if (it != t.ids.end()) {
    id_ = it->second;
  } else {
    // The size before the push is the index the name is about to get, so the first name has id 0.
    id_ = static_cast<std::uint32_t>(t.names.size());
    t.names.push_back(text);
    t.ids.emplace(text, id_);
    // Stored after the name and its id are in place; the release pairs with the acquire in
    // lookupKey, where a changed count makes old notes of absence void.
    t.count.store(static_cast<std::uint32_t>(t.names.size()), std::memory_order_release);
  }
  // Replaces the note of absence lookupKey has just left in this thread's map, so the next lookup
  // of the name hits without the lock.
  localKeys()[std::move(text)] = id_;
}

// The reference outlives the lock, because adding to the end of a deque moves no element and names
// are never removed. The lock is still needed for the indexing, which another thread's push could
// disturb.
const std::string& TStyleKey::name() const {
  SKeyTable& t = keyTable();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.names[id_];
}

std::uint32_t TStyleKey::count() { return keyTable().count.load(std::memory_order_acquire); }

// ---------------------------------------------------------------------------------------
void SStyleCaches::clear() {
  // All of these hold values converted from the same declarations, so a new cache has to be
  // cleared here too or it would go on answering with old values after reset.
  points.clear();
  booleans.clear();
  ints.clear();
  strings.clear();
  array.clear();
  units.clear();
  colors.clear();
  lines.clear();
  corners.clear();
  for (SBoxEdges& e : edges) e = SBoxEdges();
}

// ---------------------------------------------------------------------------------------
// Life

namespace {
// One immutable empty map serves every style without pseudo-classes, so pseudo_ is never null and
// its readers use it without a test.
const std::shared_ptr<const TPseudoMap>& emptyPseudo() {
  static const std::shared_ptr<const TPseudoMap> empty = std::make_shared<const TPseudoMap>();
  return empty;
}
}  // namespace

TStyle::TStyle(TCSSPath* owner, Tag tag)
    : owner_(owner),
      tag_(tag),
      caches_(std::make_unique<SStyleCaches>()),
      props_(std::make_shared<TPropertyMap>()),
      pseudo_(emptyPseudo()) {}

// The text and the parent link go; the caches go with the object. A property map shared
// through copyPropertiesFrom is only released here, never emptied, so the style that
// still shares it keeps its properties.
TStyle::~TStyle() {
  text_.clear();
  parent_ = nullptr;
  caches_->clear();
}

void TStyle::parent(TBaseStyle* style) {
  // Null is ignored, so a parent once set can be replaced but not taken away through this call.
  if (style) parent_ = style;
}

// Carries over what is needed to build the style again, the parent, the raw declarations and the
// pseudo-classes, but not the stored properties, the text or the caches. The copy's store is
// filled from raw_ by rebuild.
std::unique_ptr<TBaseStyle> TStyle::copy() const {
  std::unique_ptr<TStyle> made;
  // The owner makes the style that fits the tag; when there is no owner, or it makes none, a plain
  // TStyle stands in.
  if (owner_) made = owner_->createStyle(tag_);
  if (!made) made = std::make_unique<TStyle>(owner_, tag_);
  made->parent_ = parent_;
  made->raw_ = raw_;
  // The map is shared, not duplicated. That works because it is const and setPseudoProperties puts
  // a new map in place instead of changing the old one.
  made->pseudo_ = pseudo_;
  made->pseudoNames_ = pseudoNames_;
  return made;
}

// Empties the map in place, so a style that shares it through copyPropertiesFrom loses its
// properties as well. The raw declarations, the pseudo-classes and the text stay, ready for
// rebuild.
void TStyle::reset() {
  caches_->clear();
  props_->clear();
}

// Null both when there is no parent and when the parent is not a TStyle; callers treat the two
// alike, as the end of inheritance.
TStyle* TStyle::parentStyle() const { return dynamic_cast<TStyle*>(parent_); }

TFrameStyle* TStyle::frameStyle() {
  // The style itself comes first, then the nearest ancestor that answers. An ancestor that is not
  // a TStyle is stepped over and does not end the climb.
  if (TFrameStyle* f = asFrameStyle()) return f;
  for (TBaseStyle* p = parent_; p; p = p->parent()) {
    TStyle* s = dynamic_cast<TStyle*>(p);
    if (!s) continue;
    if (TFrameStyle* f = s->asFrameStyle()) return f;
  }
  return nullptr;
}

TRegionStyle* TStyle::regionStyle() {
  if (TRegionStyle* r = asRegionStyle()) return r;
  for (TBaseStyle* p = parent_; p; p = p->parent()) {
    TStyle* s = dynamic_cast<TStyle*>(p);
    if (!s) continue;
    if (TRegionStyle* r = s->asRegionStyle()) return r;
  }
  return nullptr;
}

void TStyle::debug2File(const std::string&, TObject*) const {}
void TStyle::debug2FileParsed(const std::string&) const {}

// ---------------------------------------------------------------------------------------
// Writing

void TStyle::writeDeclaration(const std::string& name, std::map<int, std::vector<std::string>> groups,
                              WriteMode mode) {
  // One marked group makes the whole declaration important. The mark only decides this write and
  // is not remembered, so a later marked declaration replaces an earlier marked one.
  bool important = false;
  std::map<std::uint32_t, std::vector<std::string>> cleaned;
  for (auto& [number, words] : groups) {
    // The store numbers groups without a sign; a negative number would turn into a huge one and
    // break the run from 0.
    if (number < 0) continue;
    std::vector<std::string> kept;
    kept.reserve(words.size());
    for (auto& w : words)
      if (!w.empty()) kept.push_back(std::move(w));
    if (hasImportant(kept)) {
      important = true;
      // The mark is not part of the value and is taken off. In FirstWins mode a group that holds
      // nothing else keeps it as its only word.
      if (mode != WriteMode::FirstWins || kept.size() > 1) kept.pop_back();
    }
    // A group left without words is stored all the same, since leaving it out would open a gap in
    // the numbering clampedGroup counts on.
    cleaned[static_cast<std::uint32_t>(number)] = std::move(kept);
  }
  // A property always has group 0.
  if (cleaned.empty()) cleaned[0];

  auto it = props_->find(name);
  if (it != props_->end()) {
    // Outside Replace the first declaration of a name stands unless the new one is important. A
    // name not yet in the store is written in every mode.
    if (mode != WriteMode::Replace && !important) return;
    // Only the groups the new declaration lists are replaced: "a, b" written over with "c" leaves
    // "c" in group 0 and "b" in group 1.
    for (auto& [number, words] : cleaned) it->second[number] = std::move(words);
    return;
  }
  // Groups come numbered from 0 without gaps (comma lists give 0..n-1).
  (*props_)[name] = std::move(cleaned);
}

void TStyle::parseText(const std::string& text, WriteMode mode) {
  if (text.empty()) return;
  for (const std::string& piece : splitAll(text, ';')) {
    std::vector<std::string> parts = splitAll(piece, ':');
    // Just one colon is accepted. This passes over the empty piece after a final ";" and also a
    // declaration whose value holds a colon of its own.
    if (parts.size() != 2) continue;
    // Names are stored in lower case and looked up as given, so whoever reads the store must ask
    // in lower case.
    std::string name = asciiLower(trimBoth(parts[0]));
    std::string value = trimBoth(parts[1]);
    writeDeclaration(name, getPropertyAndKeyValues({name, value}), mode);
  }
}

// Starts from an empty store, and within the text the last declaration of a name wins. An empty
// text therefore leaves a style without properties.
void TStyle::initialize(const std::string& text) {
  text_ = text;
  props_->clear();
  parseText(text_, WriteMode::Replace);
}

// Fills in what is missing: a property already stored keeps its value unless the text marks its
// own as important. Use overRide to let the text win.
void TStyle::overWrite(const std::string& text) {
  text_ = text;
  parseText(text_, WriteMode::FirstWins);
}

void TStyle::overRide(const std::string& text) {
  text_ = text;
  parseText(text_, WriteMode::Replace);
}

// With keep the declarations also join raw_, from which rebuild restores the style. Passing raw_
// itself is allowed only without keep, since a vector must not insert a range of its own elements.
void TStyle::addProperties(const std::vector<std::string>& declarations, bool keep) {
  if (keep) raw_.insert(raw_.end(), declarations.begin(), declarations.end());
  writeList(declarations);
}

void TStyle::addProperties(std::vector<std::string>&& declarations) {
  // Written first, while the strings still hold their text; the lines below move them away.
  writeList(declarations);
  if (raw_.empty())
    raw_ = std::move(declarations);
  else
    raw_.insert(raw_.end(), std::make_move_iterator(declarations.begin()),
                std::make_move_iterator(declarations.end()));
}

// Within a list, and against what is already stored, the earlier declaration wins unless a later
// one is important. Callers therefore put the stronger declarations first, as rebuild does.
void TStyle::writeList(const std::vector<std::string>& declarations) {
  for (const std::string& decl : declarations) {
    std::vector<std::string> parts = splitAll(decl, ':');
    // Unlike parseText this accepts more than one colon and takes the text between the first and
    // the second as the value. An entry without a colon is skipped.
    if (parts.size() < 2) continue;
    std::string name = asciiLower(trimBoth(parts[0]));
    writeDeclaration(name, getPropertyAndKeyValues({name, parts[1]}), WriteMode::FirstWinsList);
  }
}

// Sets group 0 only if the name is not stored yet. The name and the words are taken as they are,
// with no change of case and no look at "!important".
void TStyle::setProperty(const std::string& name, const std::vector<std::string>& words) {
  if (props_->count(name)) return;
  (*props_)[name][0] = words;
}

void TStyle::unpackDProperties(const std::string& name, const std::string& second,
                               const std::vector<std::string>& parts,
                               const std::vector<std::string>& defaults) {
  std::vector<std::string> collected;
  // Parts and defaults are matched by position, so lists of different length spread nothing.
  if (parts.size() == defaults.size()) {
    const std::string full = second.empty() ? name : name + "-" + second;
    // The shorthand of the side, such as "border-top", is preferred as a whole to the general
    // "border"; their words are not mixed.
    const std::string& source = hasDProperty(full) ? full : name;
    std::vector<std::string> values;
    values.reserve(parts.size());
    // Word i belongs to part i, and a missing word gives the default. With name "border", second
    // "left", parts "width" and "style" and the declaration "border: 1pt solid", the longhands are
    // "border-left-width: 1pt" and "border-left-style: solid".
    for (std::size_t i = 0; i < parts.size(); ++i)
      values.push_back(getDValue(source, defaults[i], static_cast<int>(i), 0));
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string key = second.empty() ? name + "-" + parts[i] : name + "-" + second + "-" + parts[i];
      // A longhand already declared for this side outranks both the shorthand and the form without
      // the side.
      if (hasDProperty(key)) continue;
      const std::string sideFree = name + "-" + parts[i];
      std::string value = values[i];
      // A declaration such as "border-width" stands between the two: its first word replaces the
      // one taken from the shorthand, for each side that has no longhand of its own.
      if (const TPropertyGroups* g = find(sideFree)) {
        auto first = g->find(0);
        value = (first != g->end() && !first->second.empty()) ? first->second[0] : std::string();
      }
      collected.push_back(key + ": " + value);
    }
  }
  // The spread longhands go into the store only: a pseudo-class variant is rebuilt from
  // the raw declarations, where they would outrank the variant's own shorthands.
  addProperties(collected, false);
}

// Both styles now hold the same map, so a later write or drop through one shows in the other. This
// style's caches are left as they were.
void TStyle::copyPropertiesFrom(const TStyle& other) { props_ = other.props_; }

// Replaces the list rebuild works from; the store itself does not change until then.
void TStyle::saveRawPropertiesList(const std::vector<std::string>& declarations) { raw_ = declarations; }

// Only notes the declarations for each pseudo-class. They reach the store when rebuild finds the
// class matching. Copies made earlier keep the map they had.
void TStyle::setPseudoProperties(const TPseudoMap& pseudo, const std::vector<std::string>& names) {
  pseudo_ = std::make_shared<const TPseudoMap>(pseudo);
  pseudoNames_ = names;
}

void TStyle::setPseudoProperties(TPseudoMap&& pseudo, std::vector<std::string>&& names) {
  pseudo_ = std::make_shared<const TPseudoMap>(std::move(pseudo));
  pseudoNames_ = std::move(names);
}

// ---------------------------------------------------------------------------------------
// Reading

const TPropertyGroups* TStyle::find(const std::string& name) const {
  auto it = props_->find(name);
  if (it == props_->end()) return nullptr;
  // Points at the stored name, so the mark is good only while that entry exists. A miss leaves the
  // earlier mark in place, and hasDProperty does not touch it, so a value has to be converted
  // before another property is read.
  lastRead() = SReadMark{this, &it->first};
  return &it->second;
}

TStyle::SReadMark& TStyle::lastRead() {
  // One mark per thread for all styles together; styles used on different threads do not disturb
  // each other's.
  thread_local SReadMark mark;
  return mark;
}

// Takes a mark left by find and answers whether a declaration was removed. After a true the
// property reads as undeclared in that style, so a getter asked again gets its default or an
// inherited value.
bool TStyle::dropDeclaration(const SReadMark& mark, const char* why) {
  if (!mark.style || !mark.name) return false;
  TPropertyMap& props = *mark.style->props_;
  auto it = props.find(*mark.name);
  if (it == props.end()) return false;
  // Put together the way the sheet check keys its lines, words by blanks and groups by ", ". Any
  // other form would not find the declaration's line.
  std::string value;
  for (const auto& [number, words] : it->second) {
    if (number) value += ", ";
    for (std::size_t i = 0; i < words.size(); ++i) value += (i ? " " : "") + words[i];
  }
  // A declaration whose line is known is told once, with its line.
  TCSSPath* sheet = mark.style->owner();
  const std::string place = sheet ? sheet->declarationPlace(it->first, value) : std::string();
  if (place.empty() || sheet->firstWarning(place + value))
    g_exclamation("%sThe value \"%s\" of the style property \"%s\" does not convert (%s); the declaration is ignored",
                  place, value, it->first, std::string(why));
  // Removed last, because the warning above still reads the name and the iterator.
  props.erase(it);
  return true;
}

// A text that is itself no number, without being malformed, passes through as such. The error is
// kept for a text that does hold a number whose points do not fit.
float TStyle::lengthPoints(const SUnit& value) {
  const float points = value.pt();  // raises for digits that make no number
  // A number whose points leave the float range has no points.
  if (isNoNumber(points) && !isNoNumber(SUnit::number(value.text)))
    throw EConvertError("'" + value.text + "' is beyond the range of lengths");
  return points;
}

// Zero is accepted; "-1pt" raises the same error as a text that does not convert, so callers
// handle both in one place.
float TStyle::nonNegativePoints(const SUnit& value) {
  const float points = lengthPoints(value);
  if (points < 0.0f) throw EConvertError("'" + value.text + "' is below zero");
  return points;
}

// Called for the error alone: the points are thrown away and the value comes back unchanged, which
// lets the test sit inside an expression.
const SUnit& TStyle::checkLength(const SUnit& value) {
  lengthPoints(value);
  return value;
}

const std::vector<std::string>* TStyle::clampedGroup(const TPropertyGroups& groups, std::uint32_t group) {
  // Tested first, since the step back from the end further down needs at least one group.
  if (groups.empty()) return nullptr;
  auto it = groups.find(group);
  if (it != groups.end()) return &it->second;
  // Groups have no gaps: a number past the end reads the last one.
  auto last = std::prev(groups.end());
  // With groups 0 and 1 stored, a request for group 5 reads group 1.
  if (group > last->first) return &last->second;
  return nullptr;
}

// Looks at this style alone, never at its parents. A name ending in "*" asks for a family:
// "border-*" is met by "border-left".
bool TStyle::hasDProperty(const std::string& name) const {
  if (name.empty()) return false;
  if (name.back() == '*') {
    const std::string prefix = name.substr(0, name.size() - 1);
    if (props_->count(prefix)) return true;
    // Names are sorted, so if any begins with the prefix, the first one not below it does. One
    // comparison is enough.
    auto it = props_->lower_bound(prefix);
    return it != props_->end() && it->first.compare(0, prefix.size(), prefix) == 0;
  }
  return props_->count(name) != 0;
}

bool TStyle::hasProperty(const std::string& name, const std::string& suffix) const {
  if (props_->count(name)) return true;
  // The suffix counts only for a name that is not inherited, and only in this style. An inherited
  // name is asked of the parents instead, without the suffix.
  if (!isInheritableProperty(name)) return !suffix.empty() && props_->count(name + suffix) != 0;
  const TStyle* p = parentStyle();
  return p ? p->hasProperty(name, "") : false;
}

// Counts the words of exactly this group, with no step back to the last one as in getDValue. An
// absent property and an empty group both give 0.
std::uint32_t TStyle::countDProperties(const std::string& name, std::uint32_t group) const {
  const TPropertyGroups* g = find(name);
  if (!g) return 0;
  auto it = g->find(group);
  return it == g->end() ? 0 : static_cast<std::uint32_t>(it->second.size());
}

// Tries the word at index, then the one at fallbackIndex, then the default. A style that holds the
// property settles the matter: if both words are missing there, the default is returned and no
// parent is asked.
std::string TStyle::getValue(const std::string& name, int index, const std::string& def, int fallbackIndex,
                             bool inherit, std::uint32_t group) const {
  const std::string d = normalisedDefault(def);
  if (const TPropertyGroups* g = find(name)) {
    const std::vector<std::string>* words = clampedGroup(*g, group);
    if (!words) return d;
    const int n = static_cast<int>(words->size());
    if (index >= 0 && index < n) return (*words)[static_cast<std::size_t>(index)];
    if (fallbackIndex >= 0 && fallbackIndex < n) return (*words)[static_cast<std::size_t>(fallbackIndex)];
    return d;
  }
  // Parents are always asked for group 0, whichever group was wanted here. The default passed on
  // is already normalised, and normalising it again changes nothing.
  if (inherit && isInheritableProperty(name))
    if (const TStyle* p = parentStyle()) return p->getValue(name, index, d, fallbackIndex, true, 0);
  return d;
}

// Reads this style only. For "1pt 2pt" index 1 gives "2pt" and index 2 the default, while a group
// past the last reads the last group.
std::string TStyle::getDValue(const std::string& name, const std::string& def, int index,
                              std::uint32_t group) const {
  const std::string d = normalisedDefault(def);
  const TPropertyGroups* g = find(name);
  if (!g) return d;
  const std::vector<std::string>* words = clampedGroup(*g, group);
  if (!words) return d;
  if (index >= 0 && index < static_cast<int>(words->size())) return (*words)[static_cast<std::size_t>(index)];
  return d;
}

std::string TStyle::getDValueOrLast(const std::string& name, const std::string& def, int index,
                                    std::uint32_t group) const {
  const std::string d = normalisedDefault(def);
  const TPropertyGroups* g = find(name);
  if (!g) return d;
  const std::vector<std::string>* words = clampedGroup(*g, group);
  if (!words || words->empty()) return d;
  if (index < 0) return d;
  // Here the word list is extended by its last word: for "1pt 2pt" index 5 gives "2pt". A negative
  // index and an empty group still give the default.
  if (index >= static_cast<int>(words->size())) return words->back();
  return (*words)[static_cast<std::size_t>(index)];
}

// Runs the groups together in order, so "a b, c" gives "a", "b" and "c" and the place of the comma
// is lost.
std::vector<std::string> TStyle::getDArrayValues(const std::string& name) const {
  std::vector<std::string> out;
  if (const TPropertyGroups* g = find(name))
    for (const auto& [number, words] : *g) {
      (void)number;
      out.insert(out.end(), words.begin(), words.end());
    }
  return out;
}

// Takes the group by its exact number; one past the end gives an empty list, not the last group.
std::vector<std::string> TStyle::listAllPropertyValues(const std::string& name, int group) const {
  if (group < 0) return {};
  const TPropertyGroups* g = find(name);
  if (!g) return {};
  auto it = g->find(static_cast<std::uint32_t>(group));
  return it == g->end() ? std::vector<std::string>{} : it->second;
}

// Searches group 0 only, without regard to ASCII case, and gives the first match, or -1 when the
// property or the word is missing.
int TStyle::indexOfValue(const std::string& name, const std::string& value) const {
  const TPropertyGroups* g = find(name);
  if (!g) return -1;
  auto it = g->find(0);
  if (it == g->end()) return -1;
  for (std::size_t i = 0; i < it->second.size(); ++i)
    if (equalsNoCase(it->second[i], value)) return static_cast<int>(i);
  return -1;
}

TBaseStyle* TStyle::getInheritedPropertyStyle(const std::string& name) const {
  TStyle* self = const_cast<TStyle*>(this);
  if (props_->count(name)) return self;
  // An inherited name is looked for up the chain by its exact name, and the nearest holder is
  // returned.
  if (isInheritableProperty(name)) {
    const TStyle* p = parentStyle();
    return p ? p->getInheritedPropertyStyle(name) : nullptr;
  }
  // A name that is not inherited also counts as held when a longer name begins with it: asking for
  // "border" returns this style if it has just "border-left".
  auto it = props_->lower_bound(name);
  if (it != props_->end() && it->first.compare(0, name.size(), name) == 0) return self;
  return nullptr;
}

namespace {
// The words of group 0 of a property in the style that holds it for this element.
const std::vector<std::string>* heldGroup(const TStyle& style, const std::string& name, std::uint32_t group) {
  const TStyle* holder = dynamic_cast<const TStyle*>(style.getInheritedPropertyStyle(name));
  if (!holder) return nullptr;
  auto p = holder->getProperties().find(name);
  // The holder may have been found through a longer name only, so the exact one can still be
  // absent. Going past find also leaves the last-read mark alone.
  if (p == holder->getProperties().end()) return nullptr;
  auto g = p->second.find(group);
  return g == p->second.end() ? nullptr : &g->second;
}

int findEither(const std::vector<std::string>* words, const char* a, const char* b) {
  if (!words) return -1;
  // The whole list is searched for the wanted words before "normal" is considered: "normal bold"
  // gives 1 for the weight, not 0.
  for (std::size_t i = 0; i < words->size(); ++i)
    if (equalsNoCase((*words)[i], a) || equalsNoCase((*words)[i], b)) return static_cast<int>(i);
  for (std::size_t i = 0; i < words->size(); ++i)
    if (equalsNoCase((*words)[i], "normal")) return static_cast<int>(i);
  return -1;
}
}  // namespace

namespace {
// A word that is no number («-», «1-2») is no length above zero: reading the store never
// raises the conversion error.
bool lengthAboveZero(const std::string& word) {
  try {
    return SUnit(word).pt() > 0;
  } catch (const EConvertError&) {
    return false;
  }
}
}  // namespace

// Finds the length among mixed words: for "bold 12pt" the answer is 1. The words searched may
// belong to an ancestor, so the index fits the inherited value and not necessarily one in this
// style.
int TStyle::findUnitValue(const std::string& name, std::uint32_t group) const {
  const std::vector<std::string>* words = heldGroup(*this, name, group);
  if (!words) return -1;
  for (std::size_t i = 0; i < words->size(); ++i) {
    const std::string& w = (*words)[i];
    if (!holdsDigit(w)) continue;  // family names such as Palatino read as inches otherwise
    if (unit(w) != Unit::None) return static_cast<int>(i);
    // A word without a unit still counts when it converts to more than zero points.
    if (lengthAboveZero(w)) return static_cast<int>(i);
  }
  return -1;
}

// For "italic bold" the weight is at 1 and the style at 0; for "normal 12pt" both searches answer
// 0, as "normal" serves either.
int TStyle::findWeightValue(const std::string& name) const {
  return findEither(heldGroup(*this, name, 0), "bold", "bolder");
}

int TStyle::findStyleValue(const std::string& name) const {
  return findEither(heldGroup(*this, name, 0), "italic", "oblique");
}

// The mark has to be the last word and spelled in lower case; anywhere else it is an ordinary
// word.
bool TStyle::hasImportant(const std::vector<std::string>& words) const {
  return !words.empty() && words.back() == "!important";
}

// ---------------------------------------------------------------------------------------
// Pseudo-classes

std::vector<std::string> TStyle::pseudoTest(TObject* obj) const {
  std::vector<std::string> out;
  // Only asks and changes nothing. For the same object and the same answers, the names are those
  // rebuild returns, in the same order.
  if (pseudo_->empty() || pseudoNames_.empty() || !obj) return out;
  for (const std::string& name : pseudoNames_)
    if (obj->cssMatchWithPseudoClass(name)) out.push_back(name);
  return out;
}

std::vector<std::string> TStyle::rebuild(TObject* obj) {
  // Without pseudo-classes nothing is reset: the raw declarations only fill in names the store
  // lacks, or replace values where they are important.
  if (pseudo_->empty()) {
    addProperties(raw_, false);
    return {};
  }
  // Emptied first, since the list mode lets stored values win and the declarations of a class that
  // no longer matches would stay.
  reset();
  std::vector<std::string> noted;
  std::vector<std::string> collected;
  for (const std::string& name : pseudoNames_) {
    if (!obj || !obj->cssMatchWithPseudoClass(name)) continue;
    auto it = pseudo_->find(name);
    if (it != pseudo_->end()) collected.insert(collected.end(), it->second.begin(), it->second.end());
    // Noted even when the map has no declarations for the name, so the result lists all matching
    // classes.
    noted.push_back(name);
  }
  // Written before the raw declarations so that they win: with "color: red" for a matching class
  // and "color: black" in raw_, red stands, unless the raw one is important. Neither call keeps
  // its list, so raw_ does not grow with each rebuild.
  if (!collected.empty()) addProperties(collected, false);
  addProperties(raw_, false);
  return noted;
}

// ---------------------------------------------------------------------------------------
// Text forms

std::string TStyle::toString() const {
  // An empty store answers with the text last given to the style; otherwise the text is composed
  // from the store, in the order of the names there.
  if (props_->empty()) return text_;
  std::string out;
  for (const auto& [name, groups] : *props_) {
    out += joinGroups(name, groups);
    out += ';';
  }
  return out;
}

std::string TStyle::toStringProps(const std::vector<std::string>& names) const {
  std::string out;
  if (names.empty()) return out;
  // The order is the store's, not that of the list asked for. Names not stored are left out.
  for (const auto& [name, groups] : *props_) {
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    out += joinGroups(name, groups);
    out += ';';
  }
  return out;
}

// One entry per property without the ";", in the "name:value" form that addProperties reads.
std::vector<std::string> TStyle::getPropertiesList() const {
  std::vector<std::string> out;
  out.reserve(props_->size());
  for (const auto& [name, groups] : *props_) out.push_back(joinGroups(name, groups));
  return out;
}

// ---------------------------------------------------------------------------------------
// Typed caches by interned key

float TStyle::points(const TStyleKey& key, float value) { return caches_->points.put(key.id(), value); }
// The setters by key give back the stored value, so a getter can store and return in one
// expression.
bool TStyle::booleans(const TStyleKey& key, bool value) { return caches_->booleans.put(key.id(), value); }
std::int32_t TStyle::ints(const TStyleKey& key, std::int32_t value) { return caches_->ints.put(key.id(), value); }
// Null means that nothing was cached under the key, which an empty string could not tell. The
// pointer leads into the cache, so it must not be used after a clear.
const std::string* TStyle::findStrings(const TStyleKey& key) const { return caches_->strings.find(key.id()); }
const std::string& TStyle::strings(const TStyleKey& key, const std::string& value) {
  return caches_->strings.put(key.id(), value);
}
const std::vector<std::string>* TStyle::findArray(const TStyleKey& key) const {
  return caches_->array.find(key.id());
}
const std::vector<std::string>& TStyle::array(const TStyleKey& key, const std::vector<std::string>& value) {
  return caches_->array.put(key.id(), value);
}
const SUnit& TStyle::units(const TStyleKey& key, const SUnit& value) { return caches_->units.put(key.id(), value); }
const SColor* TStyle::findColors(const TStyleKey& key) const { return caches_->colors.find(key.id()); }
const SColor& TStyle::colors(const TStyleKey& key, const SColor& value) {
  return caches_->colors.put(key.id(), value);
}
const SLine* TStyle::findLines(const TStyleKey& key) const { return caches_->lines.find(key.id()); }
const SLine& TStyle::lines(const TStyleKey& key, const SLine& value) { return caches_->lines.put(key.id(), value); }
const SCorner* TStyle::findCorners(const TStyleKey& key) const { return caches_->corners.find(key.id()); }
const SCorner& TStyle::corners(const TStyleKey& key, const SCorner& value) {
  return caches_->corners.put(key.id(), value);
}

// ---------------------------------------------------------------------------------------
// Typed caches by name. A lookup of a name never made a key finds nothing and does not
// grow the key table; a missing value reads as the type's initial value.

namespace {
template <class T>
const T* findByName(const TKeyCache<T>& cache, const std::string& name) {
  std::uint32_t id = 0;
  return lookupKey(name, id) ? cache.find(id) : nullptr;
}
template <class T>
T valueByName(const TKeyCache<T>& cache, const std::string& name) {
  // A cached zero, false or empty value looks the same as a missing one here; where that matters,
  // ask the matching "in" method first.
  const T* v = findByName(cache, name);
  return v ? *v : T{};
}
}  // namespace

bool TStyle::inPoints(const std::string& name) const { return findByName(caches_->points, name) != nullptr; }
float TStyle::points(const std::string& name) const { return valueByName(caches_->points, name); }
// Writing by name builds a TStyleKey and so interns the name for the whole process, unlike the
// reads by name. The same holds for the setters below.
void TStyle::points(const std::string& name, float value) { points(TStyleKey(name), value); }
// Unlike the other "in" methods this needs the value to be true as well: a cached false answers
// false.
bool TStyle::inBooleans(const std::string& name) const {
  const bool* v = findByName(caches_->booleans, name);
  return v && *v;
}
bool TStyle::booleans(const std::string& name) const { return valueByName(caches_->booleans, name); }
void TStyle::booleans(const std::string& name, bool value) { booleans(TStyleKey(name), value); }
bool TStyle::inInts(const std::string& name) const { return findByName(caches_->ints, name) != nullptr; }
std::int32_t TStyle::ints(const std::string& name) const { return valueByName(caches_->ints, name); }
void TStyle::ints(const std::string& name, std::int32_t value) { ints(TStyleKey(name), value); }
bool TStyle::inStrings(const std::string& name) const { return findByName(caches_->strings, name) != nullptr; }
std::string TStyle::strings(const std::string& name) const { return valueByName(caches_->strings, name); }
void TStyle::strings(const std::string& name, const std::string& value) { strings(TStyleKey(name), value); }
bool TStyle::inArray(const std::string& name) const { return findByName(caches_->array, name) != nullptr; }
std::vector<std::string> TStyle::array(const std::string& name) const { return valueByName(caches_->array, name); }
void TStyle::array(const std::string& name, const std::vector<std::string>& value) {
  array(TStyleKey(name), value);
}
bool TStyle::inUnits(const std::string& name) const { return findByName(caches_->units, name) != nullptr; }
SUnit TStyle::units(const std::string& name) const { return valueByName(caches_->units, name); }
void TStyle::units(const std::string& name, const SUnit& value) { units(TStyleKey(name), value); }
bool TStyle::inColors(const std::string& name) const { return findByName(caches_->colors, name) != nullptr; }
SColor TStyle::colors(const std::string& name) const { return valueByName(caches_->colors, name); }
void TStyle::colors(const std::string& name, const SColor& value) { colors(TStyleKey(name), value); }
bool TStyle::inLines(const std::string& name) const { return findByName(caches_->lines, name) != nullptr; }
SLine TStyle::lines(const std::string& name) const { return valueByName(caches_->lines, name); }
void TStyle::lines(const std::string& name, const SLine& value) { lines(TStyleKey(name), value); }
bool TStyle::inCorners(const std::string& name) const { return findByName(caches_->corners, name) != nullptr; }
SCorner TStyle::corners(const std::string& name) const { return valueByName(caches_->corners, name); }
void TStyle::corners(const std::string& name, const SCorner& value) { corners(TStyleKey(name), value); }

// ---------------------------------------------------------------------------------------
// Help records

void TStyle::mergeStyleDescriptions(TStyleDescs& target, const TStyleDescs& source) {
  // Entries the target lacks are copied whole. For one it has, the three lists are extended by
  // what is new, in the source's order after its own: tags A, B joined with B, C give A, B, C.
  // Merging the same source twice therefore adds nothing the second time.
  for (const auto& [name, desc] : source) {
    auto it = target.find(name);
    if (it == target.end()) {
      target.emplace(name, desc);
      continue;
    }
    SDescOfStyle& t = it->second;
    for (const std::string& line : desc.description)
      if (std::find(t.description.begin(), t.description.end(), line) == t.description.end())
        t.description.push_back(line);
    for (Tag tag : desc.tags)
      if (std::find(t.tags.begin(), t.tags.end(), tag) == t.tags.end()) t.tags.push_back(tag);
    for (const std::string& ex : desc.examples)
      if (std::find(t.examples.begin(), t.examples.end(), ex) == t.examples.end()) t.examples.push_back(ex);
  }
}
