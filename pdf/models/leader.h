#pragma once
// leader: fills the room a line leaves between two texts with dots, blanks or a rule,
// up to a tab stop when its style names one. It looks at what follows it: when that does
// not fit on the line, the leader goes with it to the next line rather than stay behind
// alone at the end of this one.
#include "css/leaderstyle.h"
#include "pdf/models/measurechain.h"
#include "pdf/models/numbergenerator.h"

class TLeader : public TOneWordObject, public TChainLookout {
public:
  using TOneWordObject::TOneWordObject;

  TLeaderStyle* css(bool cached) override { return styleAs<TLeaderStyle>(cached); }
  // Takes the leader back (and resumes at it on the next line) when it is the last word
  // of its line and not the first: nothing but blanks after it, something before it.
  void followersNotPlaced(SDocParser& parser, TTypographyView* view) override;
  void reset(bool withNext, bool deep) override;

  // The leader's word while it stands on a line.
  const TWordPtr& word() const { return word_; }

protected:
  bool measureOwn(SDocParser& parser, TTypographyView* view) override;
  bool handOn(SDocParser& parser, TTypographyView* view) override;

private:
  TWordPtr word_;
};
