// JPEG files through libjpeg. The file's bytes go into the PDF as they are; decoding
// checks the file is whole and gives pixels for colour conversions.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "outside/img/decoded.h"

namespace img {
namespace {

// libjpeg's own handler ends the process: a failure jumps back to the caller instead.
struct SErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
  bool corrupt;  // libjpeg read past damaged data, guessing what stood there
};

void onError(j_common_ptr info) {
  auto* e = reinterpret_cast<SErrors*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
  auto* e = reinterpret_cast<SErrors*>(info->err);
  if (level >= 0) return;
  // A file that ends early is filled with grey by libjpeg: it is refused here.
  switch (info->err->msg_code) {
    case JWRN_JPEG_EOF: e->truncated = true; break;
    // "Corrupt JPEG data": the bytes would go into the PDF as they are, damage and all.
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_EXTRANEOUS_DATA:
      if (!e->corrupt) (*info->err->format_message)(info, e->message);
      e->corrupt = true;
      break;
    default: break;
  }
}

void silent(j_common_ptr) {}

// One decompression with its handler; pixels only when asked for.
bool run(std::string_view bytes, SHeader& header, SPixels* pixels, std::string& error) {
  jpeg_decompress_struct info;
  SErrors errors;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = onError;
  errors.mgr.emit_message = onMessage;
  errors.mgr.output_message = silent;
  errors.truncated = false;
  errors.corrupt = false;
  errors.message[0] = 0;
  // Everything the jump may skip lives outside this frame's automatic variables.
  std::vector<std::uint8_t> row;
  if (setjmp(errors.jump)) {
    error = std::string("corrupt JPEG data: ") + errors.message;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  // Only the little a profile needs is kept of the markers.
  jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.data_precision != 8) {
    error = "12-bit JPEG files are not supported";
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (std::string too = checkSize(info.image_width, info.image_height); !too.empty()) {
    error = too;
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (static_cast<std::uint64_t>(info.image_width) * info.image_height > kJpegPixelsPerByte * bytes.size() + 65536) {
    error = "the JPEG file holds too little data for its size";
    jpeg_destroy_decompress(&info);
    return false;
  }
  header.kind = Kind::Jpeg;
  header.width = static_cast<std::int32_t>(info.image_width);
  header.height = static_cast<std::int32_t>(info.image_height);
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      header.model = Model::Gray;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      header.model = Model::Cmyk;
      header.invertedCmyk = info.saw_Adobe_marker;
      break;
    default:
      header.model = Model::Rgb;
      break;
  }
  if (info.num_components != static_cast<int>(header.model)) {
    error = "unsupported JPEG colour layout";
    jpeg_destroy_decompress(&info);
    return false;
  }
  JOCTET* profile = nullptr;
  unsigned int profileSize = 0;
  if (jpeg_read_icc_profile(&info, &profile, &profileSize) && profile) {
    header.icc.assign(reinterpret_cast<const char*>(profile), profileSize);
    std::free(profile);
  }
  info.out_color_space = header.model == Model::Gray ? JCS_GRAYSCALE : header.model == Model::Cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * info.output_components;
  row.resize(stride);
  if (pixels) {
    pixels->width = header.width;
    pixels->height = header.height;
    pixels->model = header.model;
    pixels->icc = header.icc;
    pixels->data.resize(stride * info.output_height);
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW target = pixels ? pixels->data.data() + stride * info.output_scanline : row.data();
    jpeg_read_scanlines(&info, &target, 1);
    if (errors.truncated || errors.corrupt) break;
  }
  if (errors.truncated || errors.corrupt) {
    error = errors.truncated ? std::string("the JPEG file ends too early") : std::string(errors.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_abort_decompress(&info);
  jpeg_destroy_decompress(&info);
  // An Adobe CMYK stream holds its inks inverted; the pixels are made plain.
  if (pixels && header.invertedCmyk)
    for (std::uint8_t& b : pixels->data) b = static_cast<std::uint8_t>(255 - b);
  return true;
}

}  // namespace

bool readJpegHeader(std::string_view bytes, SHeader& header, std::string& error) {
  return run(bytes, header, nullptr, error);
}

bool decodeJpeg(std::string_view bytes, SPixels& pixels, std::string& error) {
  SHeader header;
  return run(bytes, header, &pixels, error);
}

}  // namespace img

namespace img {

bool encodeJpeg(const SPixels& pixels, int quality, std::string& out, std::string& error) {
  if (pixels.indexed() || pixels.width <= 0 || pixels.height <= 0) {
    error = "nothing to encode";
    return false;
  }
  jpeg_compress_struct info;
  SErrors errors;
  std::memset(&info, 0, sizeof info);
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = onError;
  errors.mgr.output_message = silent;
  errors.message[0] = 0;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(errors.jump)) {
    error = std::string("cannot encode JPEG data: ") + errors.message;
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(pixels.width);
  info.image_height = static_cast<JDIMENSION>(pixels.height);
  info.input_components = pixels.components();
  info.in_color_space = pixels.model == Model::Gray ? JCS_GRAYSCALE : pixels.model == Model::Cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  // No Adobe marker: the inks are written plain, as read back without a Decode array.
  info.write_Adobe_marker = FALSE;
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(pixels.width) * info.input_components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data.data() + stride * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  out.assign(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return true;
}

}  // namespace img
