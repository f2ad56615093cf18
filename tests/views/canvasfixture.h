#pragma once
// Canvases measured from documents, and views drawn into a page's operators: every shape
// in Courier 10pt unless the sheet says otherwise.
#include <memory>
#include <string>

#include "pdf/graphics/canvas/canvas.h"
#include "pdf/graphics/paper.h"
#include "pdf/production/page.h"
#include "pdf/views/canvasview.h"
#include "tests/views/viewsfixture.h"

inline constexpr const char* kCanvasSheet =
    "canvas, rectangle, caption, ellipse, circle, diamond, doc { font-family: courier; font-size: 10pt; } ";

class CanvasViewsTest : public ViewsTest {
protected:
  std::unique_ptr<TPaper> paper;
  SPage page;

  // Loads the content inside one canvas and measures it.
  TCanvasView* measureCanvas(const std::string& shapes, const std::string& sheet = "",
                             const std::string& canvasAttrs = "") {
    // The paper of an earlier drawing belongs to the document replaced here.
    paper.reset();
    load("<canvas" + canvasAttrs + ">" + shapes + "</canvas>", std::string(kCanvasSheet) + sheet);
    measureAll();
    TView* v = blocks().at(0)->view();
    EXPECT_NE(v, nullptr);
    return v ? dynamic_cast<TCanvasView*>(v) : nullptr;
  }
  // The operators the view appends, one a line.
  std::string draw(TView* v) {
    page.height = 800;
    paper = std::make_unique<TPaper>(doc.get());
    paper->setPage(&page);
    root->setPaper(paper.get());
    paper->beginPaintOrigon(nullptr);
    const std::size_t from = paper->canvas()->text().size();
    v->doDraw(1);
    const std::string out = paper->canvas()->text().substr(from);
    paper->endPaint();
    EXPECT_TRUE(paper->isQqSync());
    return out;
  }
};
