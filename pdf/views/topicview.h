#pragma once
// The view of a topic: a block view that lays out the topic's title, content and nested
// topics as any block does.
#include "pdf/views/view.h"

class TTopicView : public TView {
public:
  TTopicView(TView* parent, Tag tag, const std::string& serial, TViewStyle* style)
      : TView(parent, tag, serial, style, 0.0f, 0.0f) {}
};
