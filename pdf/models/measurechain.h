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

// An object that wants to know whether what follows it in the chain was all placed on
// the line (a leader, which must not stay behind alone when its follower moves on).
class TChainLookout {
public:
  // The objects after it answered that the line is finished.
  virtual void followersNotPlaced(SDocParser& parser, TTypographyView* view) = 0;

protected:
  TChainLookout() = default;
  ~TChainLookout() = default;
  TChainLookout(const TChainLookout&) = default;
  TChainLookout& operator=(const TChainLookout&) = default;
};

// Measures first and every object it hands on to; false when the line is finished.
bool measureChain(TPDFObject* first, SDocParser& parser, TTypographyView* view, TTextStyle* textStyle);
// The last step of an inline object once its content is placed: the parent's next object
// to measure goes on in the same line (true when there is none). Its answer must be
// returned unchanged by the caller.
bool handOnToNext(TPDFObject& object, SDocParser& parser, TTypographyView* view);
// handOnToNext that also tells the lookout, once, when the objects after it were not all
// placed. Each follower is measured once, by the loop; lookouts of one chain hear it
// latest first.
bool handOnToNextWatched(TPDFObject& object, TChainLookout& lookout, SDocParser& parser, TTypographyView* view);
