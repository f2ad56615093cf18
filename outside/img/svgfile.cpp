// SVG files through librsvg. They are read from their bytes with no base address, so a
// reference to another file (or anything outside) is never followed.
#include <cmath>

#include "outside/img/decoded.h"
#include "outside/img/svglib.h"

namespace img {
namespace {

struct SHandle {
  const SSvgLib* lib = nullptr;
  RsvgHandle* handle = nullptr;
  ~SHandle() {
    if (handle) lib->objectUnref(handle);
  }
};

bool open(std::string_view bytes, SHandle& h, std::string& error) {
  // librsvg keeps some memory of every entity declaration for good, even of a file it
  // refuses: such files never reach it, so a long-running process does not grow.
  if (bytes.find("<!ENTITY") != std::string_view::npos) {
    error = "the SVG file declares entities, which are not read";
    return false;
  }
  h.lib = svgLib(error);
  if (!h.lib) return false;
  const SSvgLib& lib = *h.lib;
  GError* failure = nullptr;
  GInputStream* stream = lib.memoryStream(bytes.data(), static_cast<gssize>(bytes.size()), nullptr);
  h.handle = lib.handleFromStream(stream, nullptr, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
  lib.objectUnref(stream);
  if (!h.handle) {
    error = std::string("cannot read the SVG file: ") + (failure && failure->message ? failure->message : "unknown");
    if (failure) lib.errorFree(failure);
    return false;
  }
  return true;
}

// The picture's size in pixels: its own, else its view box.
bool size(const SHandle& h, double& width, double& height) {
  const SSvgLib& lib = *h.lib;
  if (lib.sizeInPixels(h.handle, &width, &height) && width > 0 && height > 0) return true;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasBox = FALSE;
  RsvgLength w, h2;
  RsvgRectangle box;
  lib.dimensions(h.handle, &hasWidth, &w, &hasHeight, &h2, &hasBox, &box);
  if (hasBox && box.width > 0 && box.height > 0) {
    width = box.width;
    height = box.height;
    return true;
  }
  return false;
}

}  // namespace

bool readSvgHeader(std::string_view bytes, SHeader& header, std::string& error) {
  SHandle h;
  if (!open(bytes, h, error)) return false;
  double w = 0, hgt = 0;
  if (!size(h, w, hgt) || !std::isfinite(w) || !std::isfinite(hgt)) {
    error = "the SVG file has no size";
    return false;
  }
  const double rw = std::max(1.0, std::round(w)), rh = std::max(1.0, std::round(hgt));
  // Drawn at a fixed size whatever it declares; the size only has to be a number.
  if (rw > 1e7 || rh > 1e7) {
    error = "the SVG file declares an unusable size";
    return false;
  }
  header.kind = Kind::Svg;
  header.width = static_cast<std::int32_t>(rw);
  header.height = static_cast<std::int32_t>(rh);
  header.model = Model::Rgb;
  header.alpha = true;
  return true;
}

bool renderSvg(std::string_view bytes, SPixels& pixels, std::string& error) {
  SHeader header;
  if (!readSvgHeader(bytes, header, error)) return false;
  SHandle h;
  if (!open(bytes, h, error)) return false;
  const double longer = std::max(header.width, header.height);
  const int pw = std::max(1, static_cast<int>(std::lround(header.width * kVectorSide / longer)));
  const int ph = std::max(1, static_cast<int>(std::lround(header.height * kVectorSide / longer)));
  const SSvgLib& lib = *h.lib;
  cairo_surface_t* surface = lib.surfaceCreate(CAIRO_FORMAT_ARGB32, pw, ph);
  if (lib.surfaceStatus(surface) != CAIRO_STATUS_SUCCESS) {
    lib.surfaceDestroy(surface);
    error = "cannot make the SVG picture";
    return false;
  }
  cairo_t* cr = lib.create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
  GError* failure = nullptr;
  const bool drawn = lib.renderDocument(h.handle, cr, &viewport, &failure);
  if (failure) lib.errorFree(failure);
  lib.destroy(cr);
  lib.surfaceFlush(surface);
  if (!drawn) {
    lib.surfaceDestroy(surface);
    error = "cannot draw the SVG file";
    return false;
  }
  const unsigned char* data = lib.surfaceData(surface);
  const int stride = lib.surfaceStride(surface);
  pixels.width = pw;
  pixels.height = ph;
  pixels.model = Model::Rgb;
  pixels.data.resize(static_cast<std::size_t>(pw) * ph * 3);
  pixels.alpha.resize(static_cast<std::size_t>(pw) * ph);
  for (int y = 0; y < ph; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(stride) * y);
    for (int x = 0; x < pw; ++x) {
      const std::uint32_t v = row[x];
      const std::uint32_t a = v >> 24;
      const std::size_t at = static_cast<std::size_t>(y) * pw + x;
      pixels.alpha[at] = static_cast<std::uint8_t>(a);
      // Cairo keeps colours premultiplied by alpha.
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t p = (v >> (16 - 8 * c)) & 0xFF;
        pixels.data[at * 3 + c] = static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (p * 255 + a / 2) / a) : 0);
      }
    }
  }
  lib.surfaceDestroy(surface);
  return true;
}

}  // namespace img
