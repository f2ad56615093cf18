#include "pdf/words/wordcollection.h"

bool TWordCollection::dropLastWord() {
  if (words_.empty()) return false;
  words_.pop_back();
  if (!all_.empty()) all_.pop_back();
  return true;
}

void TWordCollection::add(TWordPtr word) {
  if (!word) return;
  join(word.get());
  words_.push_back(word);
  all_.push_back(std::move(word));
}

void TWordCollection::insert(TWordPtr word) {
  if (!word) return;
  join(word.get());
  words_.push_front(std::move(word));
}

void TWordCollection::addWords(const TWordCollection& other) {
  if (&other == this) {
    const TWordList copy = list();
    for (const TWordPtr& w : copy) add(w);
    return;
  }
  for (const TWordPtr& w : other.words_) add(w);
}

void TWordCollection::wordDone() {
  if (words_.empty()) return;
  buffer_.push_back(std::move(words_.front()));
  words_.pop_front();
}

void TWordCollection::flush() {
  while (!words_.empty()) wordDone();
}

void TWordCollection::revert() {
  for (auto it = buffer_.rbegin(); it != buffer_.rend(); ++it) words_.push_front(std::move(*it));
  buffer_.clear();
}

void TWordCollection::reset() {
  words_.assign(all_.begin(), all_.end());
  buffer_.clear();
}

void TWordCollection::set(TWordPtr word) {
  if (words_.empty() || !word) return;
  join(word.get());
  words_.front() = std::move(word);
}

std::size_t TWordCollection::realWordsCount() const {
  std::size_t n = 0;
  for (const TWordPtr& w : words_)
    if (!w->isSpace()) ++n;
  return n;
}

std::string TWordCollection::to_string() const {
  std::string out;
  for (const TWordPtr& w : words_) out += w->to_string();
  return out;
}
