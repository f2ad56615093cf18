#pragma once
// A section of the document: a title, its content and nested topics. Topics number the
// headings of their titles and make the entries of the PDF outline.
#include "pdf/models/model.h"

struct SBookmark;

class TTopic : public TModel {
public:
  using TModel::TModel;

  bool prepareView(SDocParser& parser) override;

  // The outline entries of this topic, its nested topics and the topics after it among
  // its siblings. Without previous the entry becomes parent's last child (after what
  // earlier frames added); otherwise parent is the previous topic's entry and the new
  // one follows it. Built in a loop, whatever the number of topics.
  virtual void makeBookmarksTree(SBookmark* parent, TTopic* previous);
  // The first child when it is a title; otherwise null, with a warning.
  virtual TModel* getTitleModel();
  virtual TTopic* getChildTopic() const;
  virtual TTopic* getNextTopic() const;

  static TTopic* asTopic(TPDFObject* object);
  // The first topic from first on among its siblings, a template's content standing where
  // the template stands.
  static TTopic* firstTopicOf(TPDFObject* first);
};
