#pragma once
// The loop that places the pending words of a run of text into the bands of the current
// line, hyphenating a word that overflows a band where it can. Text nodes and the inline
// objects that make text of their own (quotes, variables) share it.
#include <memory>
#include <string>

#include "css/consts.h"

class THyphenator;
class TTextStyle;
class TTypographyView;
class TWordCollection;
struct SDocParser;

// The words of a text split under the style; the words the parser holds pending (a
// title's heading number) come first and are released.
std::unique_ptr<TWordCollection> g_makeWords(SDocParser& parser, const std::string& text, TTextStyle* style,
                                             bool kerning);

// Places words until none is pending or the line is finished; true when all are placed.
// A line whose bands are used up (or that has none) ends, it is never tried again.
bool g_placeWords(TWordCollection& words, TTypographyView* view, Hyphens hyphens, THyphenator* hyphenator);
