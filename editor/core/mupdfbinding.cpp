#include "editor/core/mupdfbinding.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "editor/core/ui.h"

extern "C" {
#include <mupdf/fitz.h>
// Debian's 1.21 headers leave the PDF handler undeclared; registering only it keeps the
// other readers (images, XPS, EPUB, HTML) away from what the preview opens.
extern fz_document_handler pdf_document_handler;
}

namespace {

std::mutex gs_locks[FZ_LOCK_MAX];
std::atomic<int> gs_liveContexts{0};

void lockMuPdf(void*, int lock) { gs_locks[lock].lock(); }
void unlockMuPdf(void*, int lock) { gs_locks[lock].unlock(); }

const fz_locks_context gs_lockFunctions = {nullptr, lockMuPdf, unlockMuPdf};

// MuPDF calls these from inside its own error handling: they must return normally.
void logMuPdfError(void*, const char* message) {
  try {
    g_editorLogWarning(std::string("MuPDF error: ") + message);
  } catch (...) {
  }
}

void logMuPdfWarning(void*, const char* message) {
  try {
    g_editorLogWarning(std::string("MuPDF warning: ") + message);
  } catch (...) {
  }
}

void routeMessages(fz_context* ctx) {
  fz_set_error_callback(ctx, logMuPdfError, nullptr);
  fz_set_warning_callback(ctx, logMuPdfWarning, nullptr);
}

}  // namespace

const char* g_mupdfVersion() { return FZ_VERSION; }

fz_context* g_mupdfNewContext() {
  // The library of 1.21 makes its handler list with the context: only the registration is ours.
  fz_context* ctx = fz_new_context_imp(nullptr, &gs_lockFunctions, FZ_STORE_UNLIMITED, FZ_VERSION);
  if (!ctx) return nullptr;
  routeMessages(ctx);
  bool ok = true;
  fz_try(ctx) fz_register_document_handler(ctx, &pdf_document_handler);
  fz_catch(ctx) ok = false;
  if (!ok) {
    fz_drop_context(ctx);
    return nullptr;
  }
  ++gs_liveContexts;
  return ctx;
}

fz_context* g_mupdfCloneContext(fz_context* ctx) {
  if (!ctx) return nullptr;
  fz_context* clone = fz_clone_context(ctx);
  if (!clone) return nullptr;
  routeMessages(clone);
  ++gs_liveContexts;
  return clone;
}

void g_mupdfDropContext(fz_context* ctx) {
  if (!ctx) return;
  fz_drop_context(ctx);
  --gs_liveContexts;
}

int g_mupdfLiveContexts() { return gs_liveContexts.load(); }

fz_document* g_mupdfOpenDocument(fz_context* ctx, const char* path) {
  if (!ctx || !path) return nullptr;
  fz_document* doc = nullptr;
  fz_var(doc);
  fz_try(ctx) doc = fz_open_document(ctx, path);
  fz_catch(ctx) doc = nullptr;
  return doc;
}

void g_mupdfDropDocument(fz_context* ctx, fz_document* doc) {
  if (!ctx || !doc) return;
  fz_try(ctx) fz_drop_document(ctx, doc);
  fz_catch(ctx) {}
}

int g_mupdfCountPages(fz_context* ctx, fz_document* doc) {
  if (!ctx || !doc) return -1;
  int count = -1;
  fz_var(count);
  fz_try(ctx) count = fz_count_pages(ctx, doc);
  fz_catch(ctx) count = -1;
  return count;
}

fz_page* g_mupdfLoadPage(fz_context* ctx, fz_document* doc, int index) {
  if (!ctx || !doc || index < 0) return nullptr;
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) page = fz_load_page(ctx, doc, index);
  fz_catch(ctx) page = nullptr;
  return page;
}

void g_mupdfDropPage(fz_context* ctx, fz_page* page) {
  if (!ctx || !page) return;
  fz_try(ctx) fz_drop_page(ctx, page);
  fz_catch(ctx) {}
}

bool g_mupdfBoundPage(fz_context* ctx, fz_page* page, SPageBox* box) {
  if (!ctx || !page || !box) return false;
  bool ok = true;
  fz_var(ok);
  fz_try(ctx) {
    const fz_rect r = fz_bound_page(ctx, page);
    box->x0 = r.x0;
    box->y0 = r.y0;
    box->x1 = r.x1;
    box->y1 = r.y1;
  }
  fz_catch(ctx) ok = false;
  return ok;
}

bool g_mupdfRenderPage(fz_context* ctx, fz_page* page, unsigned char* samples, int width, int height, float sx,
                       float sy, float tx, float ty) {
  if (!ctx || !page || !samples || width <= 0 || height <= 0) return false;
  std::memset(samples, 0xFF, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  fz_pixmap* pix = nullptr;
  fz_device* dev = nullptr;
  bool ok = true;
  fz_var(pix);
  fz_var(dev);
  fz_var(ok);
  fz_try(ctx) {
    fz_colorspace* bgr = fz_device_bgr(ctx);
    pix = fz_new_pixmap_with_bbox_and_data(ctx, bgr, fz_make_irect(0, 0, width, height), nullptr, 1, samples);
    dev = fz_new_draw_device(ctx, fz_identity, pix);
    fz_run_page(ctx, page, dev, fz_make_matrix(sx, 0, 0, sy, tx, ty), nullptr);
    fz_close_device(ctx, dev);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, dev);
    fz_drop_pixmap(ctx, pix);
  }
  fz_catch(ctx) ok = false;
  return ok;
}
