#include "pdf/models/topic.h"

#include "commons/errors.h"
#include "commons/log.h"
#include "commons/tags.h"
#include "pdf/production/docparser.h"
#include "pdf/document/document.h"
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

namespace {

// What follows o among its siblings; at the end of a template's content, what follows the
// template.
TPDFObject* following(TPDFObject* o) {
  while (o && !o->next()) {
    o = o->parent();
    if (!o || o->tag() != Tag::Template) return nullptr;
  }
  return o ? o->next() : nullptr;
}

// The first topic from o on among its siblings, a template standing for its content.
TTopic* topicFrom(TPDFObject* o) {
  while (o) {
    if (TTopic* t = TTopic::asTopic(o)) return t;
    o = o->tag() == Tag::Template && o->child() ? o->child() : following(o);
  }
  return nullptr;
}

}  // namespace

TTopic* TTopic::getChildTopic() const { return topicFrom(child()); }

TTopic* TTopic::getNextTopic() const { return topicFrom(following(const_cast<TTopic*>(this))); }

TTopic* TTopic::firstTopicOf(TPDFObject* first) { return topicFrom(first); }
