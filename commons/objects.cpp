/*
 * Keeps PDF objects in a map by number, beside lists of shared objects that may still lack a
 * number. Most additions pass through enter(), which updates the map, the adding order and the
 * current number together; the table then owns the object and callers hold plain pointers.
 * addCustom() files shared objects by kind and content hash, and passing one of them to add()
 * later gives it a number. Once offsets are set on the objects, xref() turns the map into the
 * cross-reference section.
 */
#include "commons/objects.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <unordered_set>

#include "commons/colorspaceobj.h"
#include "commons/directobj.h"
#include "commons/errors.h"
#include "commons/extgstateobj.h"
#include "commons/indirectobj.h"
#include "commons/pdftext.h"
#include "commons/pexobj.h"

// ---- TBaseObject ------------------------------------------------------------

TBaseObject::TBaseObject(std::uint64_t num, std::string comment) : num_(num), comment_(std::move(comment)) {}

TBaseObject::~TBaseObject() = default;

std::uint64_t TBaseObject::num() const { return num_; }

void TBaseObject::num(std::uint64_t n) {
  if (n != 0) num_ = n;
}

void TBaseObject::comment(const std::string& text) { comment_ = text; }
std::string TBaseObject::comment() const { return comment_; }
std::uint64_t TBaseObject::offset() const { return offset_; }
void TBaseObject::offset(std::uint64_t n) { offset_ = n; }

SArgs& TBaseObject::args(const std::string& name) {
  for (SArgs& a : args_)
    if (a.name == name) return a;
  return args_.emplace_back(SArgs{name, "", ""});
}

// Existing entries are checked for all the names before the first append, so the throw leaves the
// entries unchanged.
void TBaseObject::args(const std::vector<std::string>& names) {
  for (const std::string& n : names)
    for (const SArgs& a : args_)
      if (a.name == n) throw TException("Indirect object argument '" + n + "' already exists");
  // Each name but the last carries the marker that the run continues: {"Type", "Page"} stores Type
  // with kNameRunGoesOn and Page with kNameRunEnds.
  for (std::size_t i = 0; i < names.size(); ++i)
    args_.emplace_back(SArgs{names[i], i + 1 < names.size() ? kNameRunGoesOn : kNameRunEnds, ""});
}

void TBaseObject::setStream(const TMemory* memory, const std::string& filter) {
  if (!memory) return;
  // Given the object's own stream, clearing first would destroy the bytes about to be copied, so
  // then only the filter name changes.
  if (memory != &stream_) {
    stream_.clear();
    if (memory->size() > 0 && !stream_.addBytes(memory->view())) throw std::bad_alloc();
  }
  filter_ = filter;
}

// The comment and filter name stay. A hash computed from the entries differs after this call,
// because the entries are gone.
void TBaseObject::markWritten(std::uint64_t at) {
  offset_ = at;
  written_ = true;
  args_.clear();
  stream_ = TMemory();
}

// Replaces what the target had. Number, offset, comment and written state remain the target's own.
void TBaseObject::copyContentTo(TBaseObject& to) const {
  to.args_ = args_;
  to.stream_ = stream_;
  to.filter_ = filter_;
}

// ---- TObjects ---------------------------------------------------------------

TObjects::TObjects() = default;

TObjects::~TObjects() { destroyAll(); }

void TObjects::destroyAll() {
  // An object can sit in a custom list and in items at once (numbered shared objects),
  // or under two numbers: each is destroyed once.
  std::unordered_set<TBaseObject*> all;
  all.reserve(items_.size() + spare_.size());
  for (auto& [n, o] : items_) all.insert(o);
  for (auto& [t, list] : custom_) all.insert(list.begin(), list.end());
  all.insert(spare_.begin(), spare_.end());
  // The containers are emptied before the first delete, so the table holds no dangling pointer
  // while destructors run.
  items_.clear();
  custom_.clear();
  firstByHash_.clear();
  spare_.clear();
  order_.clear();
  cur_ = 0;
  for (TBaseObject* o : all) delete o;
}

void TObjects::showComments(bool on) { showComments_ = on; }
bool TObjects::showComments() const { return showComments_; }

// Emptying overwrites the comments in the objects themselves; turning showComments on afterwards
// does not bring them back.
const TObjects::TItems& TObjects::items() {
  if (!showComments_)
    for (auto& [n, o] : items_) o->comment("");
  return items_;
}

const TObjects::TList& TObjects::getListByObjectType(ObjectType t) const {
  static const TList kNone;
  auto it = custom_.find(t);
  return it == custom_.end() ? kNone : it->second;
}

const std::vector<std::uint64_t>& TObjects::order() const { return order_; }

// Gaps below the highest number are not filled. With n = 3, a highest number of 1 gives 3 and a
// highest number of 7 gives 8.
std::uint64_t TObjects::nextObjectNum(std::uint64_t n) const {
  if (items_.empty()) return n;
  return std::max(n, items_.rbegin()->first + 1);
}

// The number must be free: emplace() leaves an existing entry in place without an error, and the
// new object would then have no owner in the map.
void TObjects::enter(TBaseObject* object, std::uint64_t n) {
  order_.push_back(n);
  try {
    items_.emplace(n, object);
  } catch (...) {
    order_.pop_back();  // a failure leaves the table as it was
    throw;
  }
  // Set only after both containers took the number, so cur() does not point at a failed addition.
  cur_ = n;
}

namespace {

void refuseTaken(const TObjects::TItems& items, std::uint64_t n) {
  if (items.count(n)) throw TException("Object number " + uintText(n) + " already exists.");
}

}  // namespace

TIndirectObject* TObjects::add(std::uint64_t n) {
  // Automatic numbers start at 3; 1 and 2 are used only when a caller asks for them.
  if (n == 0) n = nextObjectNum(3);
  refuseTaken(items_, n);
  auto object = std::make_unique<TIndirectObject>(n, "");
  // The unique_ptr owns the object until the table has it, so a throw in enter() frees it.
  enter(object.get(), n);
  return object.release();
}

// An object added twice is reachable under both numbers, while its own num() reports the later
// one.
std::uint64_t TObjects::add(TBaseObject* object) {
  if (!object) return 0;
  const std::uint64_t n = nextObjectNum(3);
  try {
    enter(object, n);
  } catch (...) {
    // A new object would leak here, as the caller has already given it up. One from a custom list
    // still belongs to the table, and deleting it would leave a dangling pointer there.
    if (!holds(object)) delete object;
    throw;
  }
  object->num(n);
  return n;
}

bool TObjects::holds(const TBaseObject* object) const {
  for (const auto& [n, o] : items_)
    if (o == object) return true;
  for (const auto& [t, list] : custom_)
    if (std::find(list.begin(), list.end(), object) != list.end()) return true;
  return std::find(spare_.begin(), spare_.end(), object) != spare_.end();
}

TDirectObject* TObjects::addDirect(const std::string& text) {
  const std::uint64_t n = nextObjectNum(3);
  auto object = std::make_unique<TDirectObject>(n, text);
  enter(object.get(), n);
  return object.release();
}

TPEXObject* TObjects::addPEX(std::uint64_t n) {
  if (n == 0) n = nextObjectNum(3);
  refuseTaken(items_, n);
  auto object = std::make_unique<TPEXObject>(n, "");
  enter(object.get(), n);
  return object.release();
}

// The objects start with number 0, meaning none yet; add() assigns the real one.
std::unique_ptr<TBaseObject> TObjects::createCustom(ObjectType t) const {
  switch (t) {
    case ObjectType::ExtGState:
      return std::make_unique<TExtGStateObject>(0, "ExtGState object");
    case ObjectType::ColorSpace:
      return std::make_unique<TColorSpaceObject>(0, "");
  }
  throw TException("Can't create commons object here");
}

std::uint64_t TObjects::addCustom(std::unique_ptr<TBaseObject> object, bool force) {
  if (!object) throw TException("Can't add common object to custom objects");
  ObjectType t;
  switch (object->kind()) {
    case ObjectKind::ExtGState: t = ObjectType::ExtGState; break;
    case ObjectKind::ColorSpace: t = ObjectType::ColorSpace; break;
    default: throw TException("Can't add common object to custom objects");
  }
  TList& list = custom_[t];
  auto& firsts = firstByHash_[t];
  // Taken while the object is still owned here, so a throwing hash() leaves the lists unchanged.
  const std::string h = object->hash();
  if (!force) {
    // The first member with this hash, found through the index (members are not changed
    // once listed; one that was sends the search through the list).
    std::uint64_t pos = 0;
    auto hit = firsts.find(h);
    // Positions are 1-based, hence the subtraction. The hash is computed again because a listed
    // object may have changed since it was indexed, for instance by markWritten().
    if (hit != firsts.end() && list[hit->second - 1]->hash() == h) {
      pos = hit->second;
    } else if (hit != firsts.end()) {
      for (std::size_t i = 0; i < list.size() && pos == 0; ++i)
        if (list[i]->hash() == h) pos = i + 1;
    }
    if (pos != 0) {
      // The pointer is stored before ownership is released; if push_back() throws, the unique_ptr
      // still frees the object.
      spare_.push_back(object.get());
      object.release();
      return pos;
    }
  }
  list.push_back(object.get());
  object.release();
  // try_emplace() keeps an earlier position: when an equal object is forced in at position 2, the
  // hash still leads to position 1.
  firsts.try_emplace(h, list.size());
  return list.size();
}

TBaseObject* TObjects::get(std::uint64_t n) const {
  auto it = items_.find(n);
  return it == items_.end() ? nullptr : it->second;
}

TPEXObject* TObjects::getPEX(std::uint64_t n) const {
  TBaseObject* o = get(n);
  return o && o->kind() == ObjectKind::PEX ? static_cast<TPEXObject*>(o) : nullptr;
}

// Number 0 is never entered, so the lookup gives null before the first addition.
TBaseObject* TObjects::cur() const { return get(cur_); }

// An empty table still counts one, since entry 0 is written regardless.
std::uint64_t TObjects::xrefSize() const { return items_.empty() ? 1 : items_.rbegin()->first + 1; }

namespace {

// One 20-byte cross-reference line: ten-digit field, generation, kind, blank, line feed.
void xrefLine(char* at, std::uint64_t field, const char* rest) {
  char digits[24];
  auto r = std::to_chars(digits, digits + sizeof digits, field);
  const auto len = static_cast<std::size_t>(r.ptr - digits);
  if (len > 10) throw TException("Offset " + uintText(field) + " does not fit the cross-reference");
  // Pads on the left: 1234 has four digits, so six zeros go first and the field reads 0000001234.
  std::memset(at, '0', 10 - len);
  std::memcpy(at + 10 - len, digits, len);
  std::memcpy(at + 10, rest, 10);
}

}  // namespace

std::string TObjects::xref() {
  std::sort(order_.begin(), order_.end());
  // One subsection from 0 to the highest number. A number without an object is a free
  // entry; the free entries form the list that starts at entry 0 and ends in 0.
  const std::uint64_t count = xrefSize();
  std::string out = "xref\n0 " + uintText(count) + "\n";
  const std::size_t base = out.size();
  // All lines are sized up front because the loop fills them from the last to the first, each at
  // its number times 20.
  out.resize(base + static_cast<std::size_t>(count) * 20);
  auto it = items_.rbegin();
  std::uint64_t nextFree = 0;
  // Going downwards, nextFree is the nearest higher free number, so one pass links the free list.
  // With objects 3 and 5, entry 4 points to 0, 2 to 4, 1 to 2, and entry 0 to 1.
  for (std::uint64_t k = count - 1; k >= 1; --k) {
    char* line = out.data() + base + k * 20;
    if (it != items_.rend() && it->first == k) {
      xrefLine(line, it->second->offset(), " 00000 n \n");
      ++it;
    } else {
      xrefLine(line, nextFree, " 00000 f \n");
      nextFree = k;
    }
  }
  xrefLine(out.data() + base, nextFree, " 65535 f \n");
  return out;
}
