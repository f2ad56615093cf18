#pragma once
// The shared handle of a word, for the headers that only hold or pass words.
#include <memory>
#include <vector>

class TWord;
using TWordPtr = std::shared_ptr<TWord>;
using TWordList = std::vector<TWordPtr>;
