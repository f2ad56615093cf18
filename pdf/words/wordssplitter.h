#pragma once
// Turns a run of text, resolved to one text spec, into words and hands them
// to the measuring context.
#include <string>
#include <vector>

#include "commons/consts.h"

class TPDFDocument;
class TTextStyle;
struct SDocParser;

// Adds the words of the run: the style's number, date or time format first, then the
// text transform, small capitals and the break opportunities of comma lists.
void g_wordsSplitter(SDocParser& parser, const std::string& text, TTextStyle* style);
// Replaces the text by its number, date or time form when the style asks for one.
void formatValueInText(TTextStyle* style, TPDFDocument* document, std::string& text);
// The pieces of the text between white space characters (empty pieces kept), each
// transformed; with continuing the first piece keeps its case.
std::vector<std::string> capitalizedWords(const std::string& text, TextTransform transform, bool continuing);
