#pragma once
// The shared handle of a word, for the headers that only hold or pass words.
#include <memory>
#include <vector>

#include "commons/core/recycler.h"

class TWord;
using TWordPtr = std::shared_ptr<TWord>;
// The words of a line's band or a paragraph: a band's few come from recycled room, as the
// bands themselves.
using TWordList = std::vector<TWordPtr, recycler::TAllocator<TWordPtr>>;
