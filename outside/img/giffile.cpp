// GIF files through giflib: the first frame, its palette kept, the transparent colour as
// a mask.
#include <algorithm>
#include <cstring>
#include <memory>

#include <gif_lib.h>

#include "outside/img/decoded.h"

namespace img {
namespace {

// The read position giflib works from. DGifOpen receives its address and readBytes gets it back
// through UserData, so it must live as long as the decoder does; run declares it before the
// decoder's pointer, which is therefore destroyed first.
struct SSource {
  std::string_view bytes;
  std::size_t at = 0;
};

// Hands giflib the next bytes, at most what is left, so a request past the end gets a short count,
// or 0. A negative count reads as 0, and the position never passes the size, which keeps the
// subtraction from wrapping.
int readBytes(GifFileType* gif, GifByteType* out, int count) {
  auto* s = static_cast<SSource*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count < 0 ? 0 : count), s->bytes.size() - s->at);
  std::memcpy(out, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<int>(n);
}

// Lets the unique_ptr close the decoder on each early return of run; an error from closing is
// dropped.
struct SClose {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

std::string reason(int code) {
  const char* text = GifErrorString(code);
  return std::string("corrupt GIF data: ") + (text ? text : "unknown error");
}

// Does the work of both readGifHeader and decodeGif. Null pixels ask for the header only, yet the
// rows are still decoded, which is how a cut-off file is found. The header is filled before the
// rows are read, so it counts only when the result is true.
bool run(std::string_view bytes, SHeader& header, SPixels* pixels, std::string& error) {
  SSource source{bytes, 0};
  int code = 0;
  std::unique_ptr<GifFileType, SClose> gif(DGifOpen(&source, readBytes, &code));
  if (!gif) {
    error = reason(code);
    return false;
  }
  // -1 means no transparent colour. A later control block replaces an earlier one, so the last
  // before the first image decides.
  int transparent = -1;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
      error = reason(gif->Error);
      return false;
    }
    if (record == TERMINATE_RECORD_TYPE) {
      error = "the GIF file has no image";
      return false;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int function = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif.get(), &function, &block) == GIF_ERROR) {
        error = reason(gif->Error);
        return false;
      }
      // The first byte of the block is its length and the data follows it, hence block + 1 below.
      if (function == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
      }
      // The extension's remaining sub-blocks have to be read up to the null one before giflib can
      // find the next record.
      while (block) {
        if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) {
          error = reason(gif->Error);
          return false;
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      error = reason(gif->Error);
      return false;
    }
    break;
  }
  const GifImageDesc& frame = gif->Image;
  // The frame's own colour table goes before the file's shared one.
  const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (!map || map->ColorCount <= 0 || !map->Colors) {
    error = "the GIF file has no colour table";
    return false;
  }
  if (frame.Width <= 0 || frame.Height <= 0) {
    error = "the GIF image has no size";
    return false;
  }
  if (std::string too = checkSize(frame.Width, frame.Height); !too.empty()) {
    error = too;
    return false;
  }
  // Checked before the pixel buffer is allocated: a file of 1,000 bytes may declare at most 11,000
  // * 1,000 + 65,536 = 11,065,536 pixels. The cast keeps the product in 64 bits.
  if (static_cast<std::uint64_t>(frame.Width) * frame.Height > kGifPixelsPerByte * bytes.size() + 65536) {
    error = "the GIF file holds too little data for its size";
    return false;
  }
  header.kind = Kind::Gif;
  header.width = frame.Width;
  header.height = frame.Height;
  header.model = Model::Rgb;
  header.indexed = true;
  // An index outside the table, such as 200 with 16 colours, gives no mask.
  header.alpha = transparent >= 0 && transparent < map->ColorCount;

  const std::size_t w = static_cast<std::size_t>(frame.Width), h = static_cast<std::size_t>(frame.Height);
  std::vector<std::uint8_t> data(w * h);
  auto readRow = [&](std::size_t y) { return DGifGetLine(gif.get(), data.data() + y * w, frame.Width) != GIF_ERROR; };
  bool whole = true;
  if (frame.Interlace) {
    // Four passes, each its own rows: put every row where it belongs.
    static const std::size_t starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    // With 10 rows the passes store rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
    // giflib gives rows in file order, so the calls must follow this order.
    for (int pass = 0; pass < 4 && whole; ++pass)
      for (std::size_t y = starts[pass]; y < h && whole; y += steps[pass]) whole = readRow(y);
  } else {
    for (std::size_t y = 0; y < h && whole; ++y) whole = readRow(y);
  }
  if (!whole) {
    error = reason(gif->Error);
    return false;
  }
  if (!pixels) return true;
  pixels->width = header.width;
  pixels->height = header.height;
  pixels->model = Model::Rgb;
  const int count = map->ColorCount;
  for (int i = 0; i < count; ++i) {
    pixels->palette.push_back(map->Colors[i].Red);
    pixels->palette.push_back(map->Colors[i].Green);
    pixels->palette.push_back(map->Colors[i].Blue);
  }
  // Positions past the table are pulled to its last entry, so with 16 colours a 20 becomes 15. The
  // mask below is made from the values after this step.
  for (std::uint8_t& v : data)
    if (v >= count) v = static_cast<std::uint8_t>(count - 1);
  if (header.alpha) {
    pixels->alpha.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) pixels->alpha[i] = data[i] == transparent ? 0 : 255;
  }
  pixels->data = std::move(data);
  return true;
}

}  // namespace

bool readGifHeader(std::string_view bytes, SHeader& header, std::string& error) {
  return run(bytes, header, nullptr, error);
}

bool decodeGif(std::string_view bytes, SPixels& pixels, std::string& error) {
  SHeader header;
  return run(bytes, header, &pixels, error);
}

}  // namespace img
