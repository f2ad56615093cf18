#pragma once
// Inline objects hand measuring on to their next sibling, which hands on to its own. Done
// by plain calls, a paragraph of a million empty inline elements would nest a million
// calls deep. measureChain runs such a chain in a loop instead: inside it, handOnToNext
// leaves the next object to the loop and answers at once, and the loop's answer is that
// of the last object measured.
class TPDFObject;
class TTextStyle;
class TTypographyView;
struct SDocParser;

// Measures first and every object it hands on to; false when the line is finished.
bool measureChain(TPDFObject* first, SDocParser& parser, TTypographyView* view, TTextStyle* textStyle);
// The last step of an inline object once its content is placed: the parent's next object
// to measure goes on in the same line (true when there is none). Its answer must be
// returned unchanged by the caller.
bool handOnToNext(TPDFObject& object, SDocParser& parser, TTypographyView* view);
