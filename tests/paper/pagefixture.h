#pragma once
// A page of 200 points' height with its paper, painting from the page origin on: the
// tests of boxes and shapes read what the paper writes after the origin.
#include <string>

#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "tests/support/drawdoc.h"

struct SPageFixture {
  SPageFixture() : paper(&doc) {
    page.height = 200;
    paper.setPage(&page);
    paper.beginPaintOrigon(nullptr);
    canvas = paper.canvas();
  }
  // What was written after the page origin.
  std::string drawn() const {
    const std::string all = canvas->text();
    return all.substr(all.find("cm") + 2);
  }

  TDrawDocument doc;
  SPage page;
  TPaper paper;
  graphics::TCanvas* canvas = nullptr;
};
