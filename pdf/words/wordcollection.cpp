/*
 * Keeps a paragraph's words in one of two forms. In the cheap one, pending and consumed words are
 * index ranges at the tail of the full list; the first insert or replacement goes through
 * separate(), which gives them lists of their own. Consuming moves words towards the buffer and
 * revert() brings them back in front. Only reset() returns to the cheap form, dropping inserted
 * and replaced words.
 */
#include "pdf/words/wordcollection.h"

#include <algorithm>
#include <iterator>

// With five words in all_, head_ 3 and consumed_ 2, words_ gets words 3 and 4 and buffer_ gets 1
// and 2; word 0 is committed and goes to neither.
void TWordCollection::separate() {
  if (!inAll_) return;
  const auto at = all_.begin() + static_cast<std::ptrdiff_t>(head_);
  words_.assign(at, all_.end());
  buffer_.assign(at - static_cast<std::ptrdiff_t>(consumed_), at);
  head_ = 0;
  consumed_ = 0;
  inAll_ = false;
}

bool TWordCollection::dropLastWord() {
  if (!hasWords()) return false;
  // In the full list the last pending word is the last word.
  if (!inAll_) words_.pop_back();
  // Inserted words are not in the full list, so it can run empty while words are still pending.
  if (!all_.empty()) all_.pop_back();
  return true;
}

namespace {

void reserveMoreIn(TWordList& list, std::size_t n) {
  // A full list of 8 asked for one more grows to 16, not 9; an empty one gets exactly n.
  if (list.capacity() - list.size() >= n) return;
  list.reserve(std::max(list.size() + n, list.size() == 0 ? std::size_t{0} : 2 * list.capacity()));
}

}  // namespace

void TWordCollection::reserveMore(std::size_t n) {
  if (!inAll_) reserveMoreIn(words_, n);
  reserveMoreIn(all_, n);
}

void TWordCollection::growForAppend() {
  constexpr std::size_t kLineRoom = 32;
  all_.reserve(all_.capacity() == 0 ? kLineRoom : 2 * all_.capacity());
}

void TWordCollection::dropLastAppended() {
  if (inAll_ && (head_ < all_.size() || consumed_ > 0)) separate();
  if (!all_.empty()) all_.pop_back();
  // head_ must follow the end, or the unsigned length() would wrap around.
  if (inAll_) head_ = all_.size();
}

// Works on words_ alone, so separate() must have run. For n = 1 and three pending words, four
// slots are freed and the words move to 4..6.
void TWordCollection::makeRoomInFront(std::size_t n) {
  if (head_ >= n) return;
  // Room for this and for as many again, so repeated inserts in front stay cheap.
  const std::size_t room = n + length();
  TWordList moved;
  moved.reserve(room + length());
  moved.resize(room);
  std::move(words_.begin() + static_cast<std::ptrdiff_t>(head_), words_.end(), std::back_inserter(moved));
  words_.swap(moved);
  head_ = room;
}

void TWordCollection::insert(TWordPtr word) {
  if (!word) return;
  separate();
  join(word.get());
  makeRoomInFront(1);
  words_[--head_] = std::move(word);
}

void TWordCollection::addWords(const TWordCollection& other) {
  // Adding to the list being walked would lengthen it at each step and the loop would not end.
  if (&other == this) {
    const TWordList copy = list();
    for (const TWordPtr& w : copy) add(w);
    return;
  }
  const TWordList& from = other.pending();
  for (std::size_t i = other.head_; i < from.size(); ++i) add(from[i]);
}

void TWordCollection::_wordDone() {
  if (!hasWords()) return;
  buffer_.push_back(std::move(words_[head_++]));
  if (head_ == words_.size()) {
    // All consumed: give the slots back.
    TWordList().swap(words_);
    head_ = 0;
  }
}

void TWordCollection::flush() {
  if (inAll_) {
    consumed_ += all_.size() - head_;
    head_ = all_.size();
    return;
  }
  while (hasWords()) _wordDone();
}

void TWordCollection::revert() {
  // A cut always separates the lists, so no cuts need undoing here and moving the index back is
  // enough.
  if (inAll_) {
    head_ -= consumed_;
    consumed_ = 0;
    return;
  }
  makeRoomInFront(buffer_.size());
  // Walking backwards puts the word consumed first at the new head_.
  for (auto it = buffer_.rbegin(); it != buffer_.rend(); ++it) words_[--head_] = std::move(*it);
  buffer_.clear();
  // A rest cut again stands for the rest before it, and that for the whole word.
  for (std::size_t i = head_; i < words_.size() && !cuts_.empty(); ++i)
    for (auto c = cuts_.rbegin(); c != cuts_.rend(); ++c)
      if (words_[i].get() == c->first) words_[i] = c->second;
  cuts_.clear();
}

void TWordCollection::cut(TWordPtr rest) {
  if (!hasWords() || !rest) return;
  // The old word must be read before set() overwrites its slot. Cutting W to R1 and R1 to R2
  // records (R1, W), (R2, R1), which revert() walks from the back to reach W.
  cuts_.emplace_back(rest.get(), getPtr());
  set(std::move(rest));
}

void TWordCollection::reset() {
  cuts_.clear();
  TWordList().swap(words_);
  inAll_ = true;
  head_ = 0;
  consumed_ = 0;
  buffer_.clear();
}

void TWordCollection::set(TWordPtr word, std::size_t i) {
  if (i >= length() || !word) return;
  separate();
  join(word.get());
  words_[head_ + i] = std::move(word);
}

std::size_t TWordCollection::realWordsCount() const {
  std::size_t n = 0;
  const TWordList& from = pending();
  for (std::size_t i = head_; i < from.size(); ++i)
    if (!from[i]->isSpace()) ++n;
  return n;
}

std::string TWordCollection::to_string() const {
  std::string out;
  const TWordList& from = pending();
  for (std::size_t i = head_; i < from.size(); ++i) out += from[i]->to_string();
  return out;
}
