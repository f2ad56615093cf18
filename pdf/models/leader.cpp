#include "pdf/models/leader.h"

#include <memory>
#include <vector>

#include "commons/log.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
#include "pdf/views/typographyview.h"
#include "pdf/views/viewlength.h"
#include "pdf/words/wordleader.h"

bool TLeader::measureOwn(SDocParser& parser, TTypographyView* view) {
  if (measured_) return true;
  TLeaderStyle* s = css(true);
  if (s)
    parser.pushTextSpecByCSS(s, false);
  else
    parser.pushTextSpec(parser.textSpecs);
  TPoppedAtEnd pushed(parser);
  TPDFDocument* d = doc();
  // Without a tab stop the leader takes the room the line gives it.
  float stop = kNoNumber;
  if (const std::uint32_t n = s ? s->useTabs() : 0; n > 0) {
    const std::string text = getStops(n);
    if (text.empty())
      g_logInfo(d ? d->log() : std::shared_ptr<TLog>(g_log), "Undefined tab stops '%s'", std::to_string(n));
    else
      stop = viewlength::pt(SUnit(text));
  }
  parser.setupFont();
  const std::string pattern = s && s->pattern() != LeaderPattern::Dots ? " " : ".";
  parser.toSubsets(pattern);
  auto word = std::make_shared<TWordLeader>(d, s, pattern, stop, SWordLook::fromSpecs(parser.textSpecs));
  if (!offerWord(view, word)) return false;
  word_ = word;
  measured_ = true;
  return true;
}

bool TLeader::handOn(SDocParser& parser, TTypographyView* view) {
  return handOnToNextWatched(*this, *this, parser, view);
}

void TLeader::followersNotPlaced(SDocParser&, TTypographyView* view) {
  if (!word_ || !view) return;
  const std::vector<TBandView*> bands = view->bands();
  bool before = false, found = false;
  TBandView* own = nullptr;
  for (TBandView* b : bands) {
    for (const TWordPtr& w : b->getWords()) {
      if (w == word_) {
        found = true;
        own = b;
      } else if (!w->isSpace()) {
        // A word after the leader stays on the line: so does the leader.
        if (found) return;
        before = true;
      }
    }
  }
  // Not on this line, or the first word of it (moved down, it would move down for ever).
  if (!found || !before) return;
  // Only the leader goes: the blanks after it stay where they are.
  std::vector<TWordPtr> blanks;
  while (own->hasWords() && own->getWords().back() != word_) {
    blanks.push_back(own->getWords().back());
    own->dropLastWord();
  }
  own->dropLastWord();
  for (auto it = blanks.rbegin(); it != blanks.rend(); ++it) own->addForce(*it);
  word_.reset();
  measured_ = false;
  if (TPDFObject* p = parent()) p->setProcessingObject(prev() ? prev() : this);
}

void TLeader::reset(bool withNext, bool deep) {
  word_.reset();
  TOneWordObject::reset(withNext, deep);
}
