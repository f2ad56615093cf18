#pragma once
// The smallest unit the line breaker places: a run of text, a space, a tab, a leader,
// a marker, a page or reference number, a variable, a cut, an inline image or a forced
// break.
//
// Words are shared: the paragraph's collection, the collections of the bands of its
// lines and the copies made when a word is cut all hold the same objects. Every holder
// keeps a shared pointer, so a word lives exactly as long as something still places or
// draws it. The link to the word that continues the same unbroken run (next) is a
// holding link too, because copies keep pointing at the original's successor after
// the line that made them is dropped; links only ever point forward, so they form no
// cycle. The collection a word answers to is
// reached through a handle that the collection clears when it goes, so a word (or a
// copy of it) never asks a collection that no longer exists.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/core/recycler.h"
#include "pdf/words/wordptr.h"

class TLinks;
class TPDFDocument;
class TTypographyView;
class TWordCollection;
class TWordMarker;
class TWordText;
struct STextSpecs;

// What a word holds of the collection it was added to.
struct SCollectionHandle {
  // One for every band of every line: recycled rooms, as the bands'.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  TWordCollection* owner = nullptr;
  std::uint32_t holders = 0;
};
// A counted hold on a handle. A document's words live on the one thread that formats
// it, so the count needs no atomic operations: every word joins a collection once a line
// it is tried on, and a shared pointer's locked counts showed in the profile.
class TCollectionHandle {
public:
  TCollectionHandle() = default;
  TCollectionHandle(std::nullptr_t) {}
  explicit TCollectionHandle(TWordCollection* owner) : handle_(new SCollectionHandle{owner, 1}) {}
  TCollectionHandle(const TCollectionHandle& other) : handle_(other.handle_) {
    if (handle_) ++handle_->holders;
  }
  TCollectionHandle(TCollectionHandle&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  TCollectionHandle& operator=(TCollectionHandle other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~TCollectionHandle() {
    if (handle_ && --handle_->holders == 0) delete handle_;
  }
  SCollectionHandle* operator->() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

private:
  SCollectionHandle* handle_ = nullptr;
};

// Link targets to the page that shows them, and number generator values by identifier.
using TPageTargets = std::map<std::string, std::uint32_t>;
using TNumberGenerators = std::map<std::string, std::int32_t>;

class TWord {
public:
  explicit TWord(TPDFDocument* doc) : doc_(doc) {}
  virtual ~TWord() = default;
  TWord(const TWord&) = delete;
  TWord& operator=(const TWord&) = delete;

  // A new word of the same kind and content, in the same collection.
  virtual TWordPtr copy() const = 0;
  virtual std::shared_ptr<TWordMarker> copyWithoutMarker(const STextSpecs& specs) const;
  virtual bool isText() const { return false; }
  virtual bool isSpace() const { return false; }
  // A space that keeps the words on either side on one line: it is chained between them
  // as one group (see next).
  virtual bool isNoBreakSpace() const { return false; }
  virtual bool isTab() const { return false; }
  virtual bool isMarker() const { return false; }
  virtual bool isLeader() const { return false; }
  virtual bool isCut() const { return false; }
  virtual bool isBreak() const { return false; }
  virtual bool isRefNum() const { return false; }
  virtual bool isImage() const { return false; }
  virtual bool hasBackground() const { return false; }
  virtual bool hasDecorations() const { return false; }
  // Points; never a NaN or an infinity.
  virtual float width() const = 0;
  virtual bool isFixedWidth() const { return true; }
  virtual bool isHeaderNumber() const { return false; }
  virtual void width(float) {}
  // The room the word takes on the line: its own width, or with useWidth false the
  // width of the unbreakable group that starts here.
  virtual float calcWidth(TTypographyView* view, bool useWidth);
  virtual float groupWidth() const { return width(); }
  virtual float height() const = 0;
  virtual const std::string& link() const;
  virtual const std::string& linkRef() const;
  // Its text waits for what only the whole document tells (the page count, a page further
  // on, a number generator's value): prepare must not come before every page is made.
  virtual bool waitsForDocument() const { return false; }
  // Called once the pages are numbered.
  virtual void prepare(TLinks* links, std::uint32_t pageNumber, std::uint32_t pagesCount, const TPageTargets& targets,
                       const TNumberGenerators& generators);
  virtual void reset() {}
  virtual void text(const std::string&) {}
  virtual const std::string& text() const;
  TWord* next() const { return next_.get(); }
  const TWordPtr& nextPtr() const { return next_; }
  void next(TWordPtr word) { next_ = std::move(word); }
  // The collection the word joined last; null once that collection is gone.
  TWordCollection* collection() const { return collection_ ? collection_->owner : nullptr; }
  // Joins the collection of another word (copies do).
  void collectionOf(const TWord& other) { collection_ = other.collection_; }
  // Joins the collection whose handle this is.
  void joinHandle(const TCollectionHandle& handle) { collection_ = handle; }
  virtual bool useKerning() const { return false; }
  virtual std::string to_string() const { return {}; }
  TPDFDocument* doc() const { return doc_; }

  // x of the word inside its band, set when the line positions its words.
  float left() const { return left_; }
  void left(float x) { left_ = x; }
  // The text word behind this word, or null; kind tests without casts.
  virtual TWordText* asWordText() { return nullptr; }
  virtual const TWordText* asWordText() const { return nullptr; }
  // A word made as exactly a text word or a space (see g_makeWord) says so, so that
  // placing it asks no virtual function; every other word, and one made otherwise, is
  // of no known kind.
  enum class Kind : std::uint8_t { Unknown, Text, Space };
  Kind kind() const { return kind_; }
  void knownKind(Kind k) { kind_ = k; }

protected:
  static const std::string& emptyText();

  // A paragraph holds thousands of words: the float last, so that a derived word's
  // first small member fills the room after it.
  TPDFDocument* doc_;
  TCollectionHandle collection_;
  TWordPtr next_;
  float left_ = 0.0f;
  Kind kind_ = Kind::Unknown;
  // A text word's: it is a heading's number (in the room after the float).
  bool headerNumber_ = false;
};

// A forced line break: no document, no size.
class TWordBreak : public TWord {
public:
  TWordBreak() : TWord(nullptr) {}
  TWordPtr copy() const override;
  bool isBreak() const override { return true; }
  float width() const override { return 0.0f; }
  float height() const override { return 0.0f; }
};
