/*
 * Opens the librsvg shared library at run time and fills a table of function pointers that the SVG
 * code calls through. The first call of svgLib does the loading, and its outcome, good or bad, is
 * kept in a static for later calls. The table is handed out only when every call in it was found,
 * so callers need not test single pointers.
 */
#include "outside/img/svglib.h"

#include <mutex>

#include "commons/platform.h"

namespace img {
namespace {

constexpr const char* kLibrary = "librsvg-2.so.2";

struct SLoaded {
  SSvgLib calls{};
  bool ready = false;
  std::string error;
};

// Only the first missing name is kept as the error, as later failures find the text already set.
template <class F> bool bind(const TDynLib& lib, const char* name, F& to, std::string& error) {
  to = lib.function<F>(name);
  if (!to && error.empty()) error = std::string("cannot find ") + name + " in " + kLibrary;
  return to != nullptr;
}

SLoaded load() {
  SLoaded loaded;
  TDynLib lib;
  if (!lib.open(kLibrary)) {
    loaded.error = std::string("cannot load ") + kLibrary + ": " + lib.error();
    return loaded;
  }
  // The symbols of its dependencies (cairo, GLib) are reached through its handle.
  SSvgLib& c = loaded.calls;
  std::string& e = loaded.error;
  // In the lines below bind stands left of &&, so each lookup runs even after one has failed.
  bool ok = bind(lib, "g_memory_input_stream_new_from_data", c.memoryStream, e);
  ok = bind(lib, "g_object_unref", c.objectUnref, e) && ok;
  ok = bind(lib, "g_error_free", c.errorFree, e) && ok;
  ok = bind(lib, "rsvg_handle_new_from_stream_sync", c.handleFromStream, e) && ok;
  ok = bind(lib, "rsvg_handle_get_intrinsic_size_in_pixels", c.sizeInPixels, e) && ok;
  ok = bind(lib, "rsvg_handle_get_intrinsic_dimensions", c.dimensions, e) && ok;
  ok = bind(lib, "rsvg_handle_render_document", c.renderDocument, e) && ok;
  ok = bind(lib, "cairo_image_surface_create", c.surfaceCreate, e) && ok;
  ok = bind(lib, "cairo_surface_status", c.surfaceStatus, e) && ok;
  ok = bind(lib, "cairo_surface_destroy", c.surfaceDestroy, e) && ok;
  ok = bind(lib, "cairo_surface_flush", c.surfaceFlush, e) && ok;
  ok = bind(lib, "cairo_image_surface_get_data", c.surfaceData, e) && ok;
  ok = bind(lib, "cairo_image_surface_get_stride", c.surfaceStride, e) && ok;
  ok = bind(lib, "cairo_create", c.create, e) && ok;
  ok = bind(lib, "cairo_destroy", c.destroy, e) && ok;
  if (!ok) return loaded;
  // GLib's types cannot be unloaded once registered: the library stays for the process.
  lib.release();
  loaded.ready = true;
  return loaded;
}

}  // namespace

const SSvgLib* svgLib(std::string& error) {
  // Initialised once even when threads arrive together. A failed load is not tried again: later
  // calls get the same error.
  static const SLoaded loaded = load();
  if (!loaded.ready) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.calls;
}

}  // namespace img
