#include "pdf/models/topic.h"

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/tags.h"
#include "pdf/docparser.h"
#include "pdf/document.h"
#include "pdf/views/topicview.h"

TTopic* TTopic::asTopic(TPDFObject* object) {
  return object && object->tag() == Tag::Topic ? dynamic_cast<TTopic*>(object) : nullptr;
}

bool TTopic::prepareView(SDocParser& parser) {
  if (view_) return false;
  TView* parentView = _beginView(parser);
  TView* v = TView::create<TTopicView>(parentView, tag(), serial(), css(true));
  adoptView(v);
  v->updateLinkInfo(extras().link, extras().linkref, extras().tagged);
  return true;
}

TModel* TTopic::getTitleModel() {
  TPDFObject* first = child();
  TModel* m = first ? first->asModel() : nullptr;
  if (m && m->tag() == Tag::Title) return m;
  TPDFDocument* d = doc();
  g_logExclamation(d ? d->log() : std::shared_ptr<TLog>(g_log),
                   "Something went wrong, topic first child object should always be title!");
  return nullptr;
}

TTopic* TTopic::getChildTopic() const {
  for (TPDFObject* c = child(); c; c = c->next())
    if (TTopic* t = asTopic(c)) return t;
  return nullptr;
}

TTopic* TTopic::getNextTopic() const {
  for (TPDFObject* n = next(); n; n = n->next())
    if (TTopic* t = asTopic(n)) return t;
  return nullptr;
}
