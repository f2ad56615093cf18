#include "pdf/words/wordcollection.h"

#include <algorithm>
#include <iterator>

bool TWordCollection::dropLastWord() {
  if (!hasWords()) return false;
  words_.pop_back();
  if (!all_.empty()) all_.pop_back();
  return true;
}

namespace {

void reserveMoreIn(std::vector<TWordPtr>& list, std::size_t n) {
  if (list.capacity() - list.size() >= n) return;
  list.reserve(std::max(list.size() + n, list.size() == 0 ? std::size_t{0} : 2 * list.capacity()));
}

}  // namespace

void TWordCollection::reserveMore(std::size_t n) {
  reserveMoreIn(words_, n);
  reserveMoreIn(all_, n);
}

void TWordCollection::append(TWordPtr word) {
  if (!word) return;
  join(word.get());
  all_.push_back(std::move(word));
}

void TWordCollection::dropLastAppended() {
  if (!all_.empty()) all_.pop_back();
}

void TWordCollection::makeRoomInFront(std::size_t n) {
  if (head_ >= n) return;
  // Room for this and for as many again, so repeated inserts in front stay cheap.
  const std::size_t room = n + length();
  std::vector<TWordPtr> moved;
  moved.reserve(room + length());
  moved.resize(room);
  std::move(words_.begin() + static_cast<std::ptrdiff_t>(head_), words_.end(), std::back_inserter(moved));
  words_.swap(moved);
  head_ = room;
}

void TWordCollection::insert(TWordPtr word) {
  if (!word) return;
  join(word.get());
  makeRoomInFront(1);
  words_[--head_] = std::move(word);
}

void TWordCollection::addWords(const TWordCollection& other) {
  if (&other == this) {
    const TWordList copy = list();
    for (const TWordPtr& w : copy) add(w);
    return;
  }
  for (std::size_t i = other.head_; i < other.words_.size(); ++i) add(other.words_[i]);
}

void TWordCollection::wordDone() {
  if (!hasWords()) return;
  buffer_.push_back(std::move(words_[head_++]));
  if (head_ == words_.size()) {
    // All consumed: give the slots back.
    std::vector<TWordPtr>().swap(words_);
    head_ = 0;
  }
}

void TWordCollection::flush() {
  while (hasWords()) wordDone();
}

void TWordCollection::revert() {
  makeRoomInFront(buffer_.size());
  for (auto it = buffer_.rbegin(); it != buffer_.rend(); ++it) words_[--head_] = std::move(*it);
  buffer_.clear();
}

void TWordCollection::reset() {
  words_.assign(all_.begin(), all_.end());
  head_ = 0;
  buffer_.clear();
}

void TWordCollection::set(TWordPtr word) {
  if (!hasWords() || !word) return;
  join(word.get());
  words_[head_] = std::move(word);
}

std::size_t TWordCollection::realWordsCount() const {
  std::size_t n = 0;
  for (std::size_t i = head_; i < words_.size(); ++i)
    if (!words_[i]->isSpace()) ++n;
  return n;
}

std::string TWordCollection::to_string() const {
  std::string out;
  for (std::size_t i = head_; i < words_.size(); ++i) out += words_[i]->to_string();
  return out;
}
