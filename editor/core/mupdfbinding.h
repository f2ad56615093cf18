#pragma once
// The renderer of the preview: MuPDF behind plain functions. MuPDF reports failures by
// longjmp, so every call stays inside these small functions, which hold no object with a
// destructor while MuPDF runs and turn each failure into a null or false result. Its
// error and warning messages go to the editor's log instead of stderr.
#include <cstddef>

struct fz_context;
struct fz_document;
struct fz_page;

// A page box in points.
struct SPageBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The version MuPDF's headers carry, which the library checks when a context is made.
const char* g_mupdfVersion();

// A context with locking functions (so clones can serve other threads), no store limit,
// and only the PDF handler registered. Null when MuPDF refuses.
fz_context* g_mupdfNewContext();
// A context for another thread sharing the store and the locks of `ctx`.
fz_context* g_mupdfCloneContext(fz_context* ctx);
void g_mupdfDropContext(fz_context* ctx);

// Null when the file cannot be opened or is no PDF.
fz_document* g_mupdfOpenDocument(fz_context* ctx, const char* path);
void g_mupdfDropDocument(fz_context* ctx, fz_document* doc);
// -1 when the page tree cannot be read.
int g_mupdfCountPages(fz_context* ctx, fz_document* doc);
fz_page* g_mupdfLoadPage(fz_context* ctx, fz_document* doc, int index);
void g_mupdfDropPage(fz_context* ctx, fz_page* page);
bool g_mupdfBoundPage(fz_context* ctx, fz_page* page, SPageBox* box);

// Draws the page with the matrix (sx, 0, 0, sy, tx, ty) into `samples`, width x height
// pixels of 4 bytes (blue, green, red, alpha premultiplied; rows top-down, no padding),
// cleared to opaque white first. False when MuPDF failed (what it drew stays).
bool g_mupdfRenderPage(fz_context* ctx, fz_page* page, unsigned char* samples, int width, int height, float sx,
                       float sy, float tx, float ty);

// How many contexts exist now (clones included): what is held after a release.
int g_mupdfLiveContexts();
