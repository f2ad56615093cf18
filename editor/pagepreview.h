#pragma once
// One page of the preview: its MuPDF page (loaded on first use, dropped and loaded
// again), its place in the thumbnail column and its thumbnail with the page number.
#include <QRect>

#include "editor/core/mupdfbinding.h"
#include "editor/core/previewmetrics.h"

class QImage;
class QLabel;
class TBitmapControl;
class TPdfPreviewForm;

class TPagePreview {
public:
  TPagePreview(fz_page* page, int index, const SPageBox& box, SPixelSize size);
  // Frees the thumbnail and the label. The page handle is dropped before, with the
  // context of whoever holds the record (DropPage).
  ~TPagePreview();
  TPagePreview(const TPagePreview&) = delete;
  TPagePreview& operator=(const TPagePreview&) = delete;

  void LoadPage(fz_context* ctx, fz_document* doc);
  void DropPage(fz_context* ctx);
  void DropControls();
  // The thumbnail's redraw: the page over the bitmap, the selected one framed.
  void DrawThumbnail(QImage& bitmap, const QRect& part);

  TPdfPreviewForm* owner = nullptr;
  fz_page* page = nullptr;
  int index = 0;
  int top = 0;
  SPageBox box;  // measured by the loader, so sizes change without MuPDF
  TBitmapControl* thumbnail = nullptr;
  QLabel* label = nullptr;
  bool selected = false;
  int width = 0, height = 0;
};

// Draws the page into the bitmap that covers `part` of a control `full` pixels large.
bool g_renderPagePart(fz_context* ctx, fz_page* page, const SPageBox& box, QImage& bitmap, const QRect& part,
                      const QSize& full);
