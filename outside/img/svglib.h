#pragma once
// librsvg and the cairo and GLib calls that go with it, loaded on the first SVG file: the
// library and its dependencies cost more to load than everything else the formatter
// starts with, and most documents hold no SVG file.
#include <string>

#include <librsvg/rsvg.h>

namespace img {

struct SSvgLib {
  decltype(&g_memory_input_stream_new_from_data) memoryStream;
  decltype(&g_object_unref) objectUnref;
  decltype(&g_error_free) errorFree;
  decltype(&rsvg_handle_new_from_stream_sync) handleFromStream;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) sizeInPixels;
  decltype(&rsvg_handle_get_intrinsic_dimensions) dimensions;
  decltype(&rsvg_handle_render_document) renderDocument;
  decltype(&cairo_image_surface_create) surfaceCreate;
  decltype(&cairo_surface_status) surfaceStatus;
  decltype(&cairo_surface_destroy) surfaceDestroy;
  decltype(&cairo_surface_flush) surfaceFlush;
  decltype(&cairo_image_surface_get_data) surfaceData;
  decltype(&cairo_image_surface_get_stride) surfaceStride;
  decltype(&cairo_create) create;
  decltype(&cairo_destroy) destroy;
};

// The calls, loaded once for the process and kept; null with the reason in error when the
// library or one of its calls is missing.
const SSvgLib* svgLib(std::string& error);

}  // namespace img
