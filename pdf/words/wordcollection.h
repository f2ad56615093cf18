#pragma once
// The words of a paragraph (or of one band of a line) in order, with a buffer of the
// words consumed since the last commit, so a line or a whole page attempt can be undone.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pdf/words/word.h"

class TWordCollection {
public:
  // Made for every paragraph and cell measured: recycled rooms.
  static void* operator new(std::size_t bytes) { return recycler::allocate(bytes); }
  static void operator delete(void* p, std::size_t bytes) noexcept { recycler::deallocate(p, bytes); }

  explicit TWordCollection(bool useKerning)
      : kerning_(useKerning), handle_(this) {}
  // Words (and copies of them) that still name this collection forget it.
  ~TWordCollection() { handle_->owner = nullptr; }
  TWordCollection(const TWordCollection&) = delete;
  TWordCollection& operator=(const TWordCollection&) = delete;

  bool useKerning() const { return kerning_; }
  // Drops the last pending word and the last word of the full list; false when
  // nothing is pending.
  bool dropLastWord();
  // Appends to the pending words and to the full list; the word joins this collection.
  void add(TWordPtr word) {
    if (!word) return;
    join(word.get());
    if (!inAll_) words_.push_back(word);
    all_.push_back(std::move(word));
  }
  // Appends to the full list alone, for a holder that never consumes its words (the
  // band of one line): no second list of the same words.
  void append(TWordPtr word) {
    if (!word) return;
    // The pending words stay as they are: none, as in a band, stay none.
    if (inAll_ && (head_ < all_.size() || consumed_ > 0)) separate();
    join(word.get());
    if (all_.size() == all_.capacity()) growForAppend();
    all_.push_back(std::move(word));
    if (inAll_) head_ = all_.size();
  }
  // Drops the last word of the full list (the pair of append).
  void dropLastAppended();
  // Room for n more words in both lists, so a paragraph's lists are not grown a word at
  // a time; growth stays geometric when the runs of a paragraph come one by one.
  void reserveMore(std::size_t n);
  // Puts a word in front of the pending words (the full list is unchanged).
  void insert(TWordPtr word);
  void addWords(const TWordCollection& other);
  // Consumes the first pending word into the buffer.
  void wordDone() {
    if (inAll_) {
      if (head_ < all_.size()) ++head_, ++consumed_;
      return;
    }
    _wordDone();
  }
  void flush();
  // The consumed words go back in front of the pending ones.
  void revert();
  bool hasWordsInBuffer() const { return inAll_ ? consumed_ > 0 : !buffer_.empty(); }
  void commit() {
    buffer_.clear();
    consumed_ = 0;
    cuts_.clear();
  }
  // Every word placed and committed: the full list lets them go (the bands that show
  // them hold them as long as their page needs them).
  void releasePlaced() {
    if (!hasWords() && !hasWordsInBuffer()) {
      TWordList().swap(all_);
      TWordList().swap(buffer_);
      if (inAll_) head_ = 0;
    }
  }
  // Something was consumed (or there is nothing at all), or a word was cut for a line
  // not committed yet: its head stands on that line only.
  bool isMeasuredSome() const { return !hasWords() || length() < all_.size() || !cuts_.empty(); }
  // Every word is pending again.
  void reset();
  // The first pending word, null when none.
  TWord* get() const { return hasWords() ? pending()[head_].get() : nullptr; }
  // The pending word i places after the first one, or null.
  TWord* get(std::size_t i) const { return i < length() ? pending()[head_ + i].get() : nullptr; }
  TWordPtr getPtr() const { return hasWords() ? pending()[head_] : nullptr; }
  // Replaces the first pending word; nothing when none is pending.
  // Replaces the first pending word, or the one i places after it.
  void set(TWordPtr word, std::size_t i = 0);
  // Replaces the first pending word by what is left of it once its head is placed at a
  // line's end; a revert brings the whole word back, since the head goes with its line.
  void cut(TWordPtr rest);
  TWordList list() const {
    return TWordList(pending().begin() + static_cast<std::ptrdiff_t>(head_), pending().end());
  }
  std::size_t length() const { return pending().size() - head_; }
  bool hasWords() const { return head_ < pending().size(); }
  // Pending words that are not spaces.
  std::size_t realWordsCount() const;
  std::string to_string() const;

  // Every word ever added, in order.
  const TWordList& all() const { return all_; }
  const TCollectionHandle& handle() const { return handle_; }

private:
  void join(TWord* word) { word->joinHandle(handle_); }
  // Makes at least n free slots in front of the pending words.
  void makeRoomInFront(std::size_t n);
  // The list the pending words are the tail of.
  const TWordList& pending() const { return inAll_ ? all_ : words_; }
  // The pending and consumed words in lists of their own, for a change that makes them
  // other than the tail of the full list.
  void separate();
  // Room for the words of a line at the first append, twice the room after.
  void growForAppend();
  void _wordDone();

  bool kerning_;
  // While nothing has been put in front of the pending words or replaced, they are the
  // tail of the full list from head_ on, and the consumed words since the last commit
  // the consumed_ words before it: adding and consuming a word copies no pointer.
  bool inAll_ = true;
  TCollectionHandle handle_;
  // Otherwise the pending words are words_[head_..]: consuming one moves head_ on instead
  // of shifting the rest, and a vector costs far less memory than a deque for the few
  // words of a band; the consumed ones are in buffer_.
  TWordList words_;
  std::size_t head_ = 0;
  std::size_t consumed_ = 0;
  TWordList buffer_;
  TWordList all_;
  // The words cut since the last commit: each rest with the word it was cut from.
  std::vector<std::pair<const TWord*, TWordPtr>> cuts_;
};
