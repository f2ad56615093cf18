#pragma once
// What a view draws around its content that needs nothing of the view tree: the images
// along its borders and at its corners, whether its children are clipped, and its link
// areas. A view hands over what it knows of itself (SDecoratedBox, SLinkedBox); the
// document's images are found through IDecorationImages.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "commons/consts.h"
#include "commons/graphics/line.h"
#include "commons/graphics/rect.h"
#include "css/consts.h"
#include "pdf/graphics/cellbox.h"

class IBorders;
class TViewStyle;
class TImageFormat;
class TLinks;
class TLog;
class TPaper;

// One image of the document, ready to be placed.
struct SDecorationImage {
  std::uint64_t number = 0;  // resource number of its XObject
  float width = 0.0f;        // the placed size in points
  float height = 0.0f;
  const TImageFormat* form = nullptr;  // the image object when it is a form, else null
};

// The document's images as the decorations need them.
class IDecorationImages {
public:
  virtual ~IDecorationImages() = default;
  // The image the identifier names, sized from the requested width and height (either
  // may be unset: then from the image's pixels); false when the document has none.
  virtual bool find(const std::string& id, float width, float height, SDecorationImage& image) = 0;
};

// A view as its decorations see it: left(), top(), width(), height(), its margins, the
// piece of it being drawn and its style.
struct SDecoratedBox {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  SCellBox margins;
  Placement placement = Placement::Only;
  IBorders* style = nullptr;
};

// Layer 0 holds what is drawn before the content, layer 1 what is drawn after it.
void drawBorderDecorations(TPaper& paper, const SDecoratedBox& box, std::int32_t layer, IDecorationImages& images);

// The positions along the edge of the tiles of a border image: the edge starts at o and
// is length long, a tile is tile long, count tiles are drawn (0: as many as fill the
// edge), aligned by align; reversed runs from the far end backwards. A tile that is not
// longer than 0 draws nothing.
std::vector<float> borderTilePositions(float o, float length, float tile, std::int32_t count,
                                       BackgroundPosition align, bool reversed);
// The tiles of a top or bottom border image (horizontal) or a right or left one, from
// (x, y), clipped to the edge's strip of the box.
void drawBorderImage(TPaper& paper, const SDecoratedBox& box, bool horizontal, float x, float y,
                     const SDecorationImage& image, const SPositionableImage& tiling, bool reversed);
// The image at (x, y), turned about its centre by the angle in degrees.
void drawCornerImage(TPaper& paper, float x, float y, float angle, const SDecorationImage& image);

// Whether a view's children are drawn in a clip: only a rectangle clips; auto clips a
// size-clipped view or one with a background image.
bool clipsChildren(ViewShape shape, Clipping clipping, bool sizeClipped, bool hasBackgroundImage);

// A view as its guide lines see it: its rectangle on the page, its paddings turned by its
// reference orientation, its margins and its style.
struct SGuidedBox {
  SRect rect;
  SCellBox paddings;
  SCellBox margins;
  TViewStyle* style = nullptr;
};

// Guide lines on request of the style: the padding box (maroon), the margin box (navy)
// and a line at every tab stop across the content.
void drawHelppers(TPaper& paper, const SGuidedBox& box);

// A view as its links see it.
struct SLinkedBox {
  std::string link;     // the link it is the source of
  std::string linkRef;  // the names it is the target of
  std::string tagged;
  float paperLeft = 0.0f;
  float paperTop = 0.0f;
  float dispWidth = 0.0f;
  float height = 0.0f;
};

// Enters the view's target names not yet known with the page.
void findLinkRefs(const SLinkedBox& box, std::uint32_t page, std::map<std::string, std::uint32_t>& refs);
// Records the view's link source and targets on the page; failures are information lines
// in the document's log.
void setLinks(TLinks& links, const SLinkedBox& box, std::uint32_t page, TLog* log);
