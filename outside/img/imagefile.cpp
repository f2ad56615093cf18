/*
 * Recognises an image file by its first bytes, keeps those bytes with the header facts, and later
 * writes the image as PDF objects. Writing first settles the target colour model, then either
 * passes an unchanged JPEG stream through or decodes, converts and, for a JPEG, encodes again.
 * Mask and profile objects are added before the image object, which refers to them by number. An
 * SVG's picture is also wrapped in a form, whose number is returned instead. Conversion by profile
 * needs the output profile to be set before writing.
 */
#include "outside/img/imagefile.h"

#include "commons/indirectobj.h"
#include "outside/img/imglog.h"
#include "commons/objects.h"
#include "outside/img/colorconvert.h"

namespace img {
namespace {

std::string num(std::uint64_t n) { return std::to_string(n); }
// An indirect reference with generation 0: 12 gives "12 0 R".
std::string ref(std::uint64_t n) { return num(n) + " 0 R"; }

const char* deviceName(Model m) {
  return m == Model::Gray ? "/DeviceGray" : m == Model::Cmyk ? "/DeviceCMYK" : "/DeviceRGB";
}

// Spot colours count as CMYK, and a space not named here falls to RGB. The caller leaves out Auto
// before asking.
Model modelFor(ColorSpace space) {
  switch (space) {
    case ColorSpace::Gray: return Model::Gray;
    case ColorSpace::Cmyk:
    case ColorSpace::Spot: return Model::Cmyk;
    default: return Model::Rgb;
  }
}

void imageEntries(TIndirectObject& o, std::int32_t width, std::int32_t height) {
  o.args({"Type", "XObject"});
  o.args({"Subtype", "Image"});
  o.args("Width").value = num(static_cast<std::uint64_t>(width));
  o.args("Height").value = num(static_cast<std::uint64_t>(height));
}

// The colour space entry of pixels in the model, with their profile when it fits.
std::string colourSpace(TObjects& objects, Model model, const std::string& icc) {
  // The profile is used only when it describes the very model the pixels have now; a mismatched
  // one would make the ICC space's component count disagree with the data, so the plain device
  // space is named instead.
  Model described = Model::Rgb;
  if (icc.empty() || !profileModel(icc, described) || described != model) return deviceName(model);
  TIndirectObject* profile = objects.add(0);
  profile->comment("Colour profile");
  // The enumerators of Model equal their component counts, so the cast gives the 1, 3 or 4 that N
  // needs.
  profile->args("N").value = num(static_cast<std::uint64_t>(model));
  profile->args("Alternate").value = deviceName(model);
  const TMemory bytes(std::string_view(icc.data(), icc.size()));
  profile->setStream(&bytes, "");
  return "[/ICCBased " + ref(profile->num()) + "]";
}

// A PDF hex string, two digits a byte between angle brackets: the bytes 31 and 160 give <1FA0>.
// The reserved size is exactly that length.
std::string hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 2 + 2);
  out += '<';
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  out += '>';
  return out;
}

// The image XObject of the pixels (a JPEG stream when one is given) with its mask.
std::uint64_t writeRaster(TObjects& objects, const SPixels& px, const std::string_view* jpeg, bool invertedDecode) {
  // 0 stands for no mask. The mask object comes first because the image's SMask entry needs its
  // number.
  std::uint64_t mask = 0;
  if (!px.alpha.empty()) {
    TIndirectObject* m = objects.add(0);
    m->comment("Image mask");
    imageEntries(*m, px.width, px.height);
    m->args("ColorSpace").value = "/DeviceGray";
    m->args("BitsPerComponent").value = "8";
    const TMemory bytes(px.alpha.data(), px.alpha.size());
    m->setStream(&bytes, "");
    mask = m->num();
  }
  std::string space;
  if (px.indexed()) {
    const Model base = px.model;
    // Entries are counted in the palette's present model: 768 bytes of RGB make 256 entries, as do
    // 1,024 bytes of CMYK. PDF wants the highest index, hence the 255 written below.
    const std::size_t entries = px.palette.size() / static_cast<int>(base);
    space = "[/Indexed " + colourSpace(objects, base, px.icc) + " " + num(entries - 1) + " " + hex(px.palette) + "]";
  } else {
    space = colourSpace(objects, px.model, px.icc);
  }
  TIndirectObject* image = objects.add(0);
  image->comment("Image");
  imageEntries(*image, px.width, px.height);
  image->args("ColorSpace").value = space;
  image->args("BitsPerComponent").value = "8";
  // One reversed pair for each of the four CMYK components, so stored 0 reads as full ink. It goes
  // only with an original JPEG stream; write passes false for pixels it has decoded.
  if (invertedDecode) image->args("Decode").value = "[1 0 1 0 1 0 1 0]";
  if (mask) image->args("SMask").value = ref(mask);
  if (jpeg) {
    const TMemory bytes(jpeg->data(), jpeg->size());
    image->setStream(&bytes, "DCTDecode");
  } else {
    const TMemory bytes(px.data.data(), px.data.size());
    image->setStream(&bytes, "");
  }
  return image->num();
}

// A vector image: the form, in its own units laid out top-down, that shows its picture.
std::uint64_t writeForm(TObjects& objects, std::uint64_t picture, std::int32_t width, std::int32_t height) {
  TIndirectObject* form = objects.add(0);
  form->comment("Vector image");
  form->args({"Type", "XObject"});
  form->args({"Subtype", "Form"});
  const std::string w = num(static_cast<std::uint64_t>(width)), h = num(static_cast<std::uint64_t>(height));
  form->args("BBox").value = "[0 0 " + w + " " + h + "]";
  form->args("Resources").value = "<< /XObject << /Im0 " + ref(picture) + " >> >>";
  // An image fills the unit square with its top edge at y = 1. For 100 by 50 the matrix is 100 0 0
  // -50 0 50, which sends y = 1 to 0 and y = 0 to 50, so the top lands at the form's zero line.
  // The picture's own pixel count plays no part.
  const std::string content = "q " + w + " 0 0 -" + h + " 0 " + h + " cm /Im0 Do Q\n";
  const TMemory bytes(std::string_view(content.data(), content.size()));
  form->setStream(&bytes, "");
  return form->num();
}

bool decode(Kind kind, std::string_view bytes, SPixels& px, std::string& error) {
  switch (kind) {
    case Kind::Jpeg: return decodeJpeg(bytes, px, error);
    case Kind::Png: return decodePng(bytes, px, error);
    case Kind::Gif: return decodeGif(bytes, px, error);
    case Kind::Bmp: return decodeBmp(bytes, px, error);
    case Kind::Svg: return renderSvg(bytes, px, error);
    default:
      error = "unknown image format";
      return false;
  }
}

}  // namespace

// The bytes pointer must not be null, since it is dereferenced at once. The view b stays good for
// the header readers because the string is moved into the image only after they finish.
std::unique_ptr<TImageFile> TImageFile::read(std::shared_ptr<const std::string> bytes, const std::string& name,
                                             std::string& error) {
  SHeader header;
  const std::string_view b(*bytes);
  bool ok = false;
  switch (sniff(b)) {
    case Kind::Jpeg: ok = readJpegHeader(b, header, error); break;
    case Kind::Png: ok = readPngHeader(b, header, error); break;
    case Kind::Gif: ok = readGifHeader(b, header, error); break;
    case Kind::Bmp: ok = readBmpHeader(b, header, error); break;
    case Kind::Svg: ok = readSvgHeader(b, header, error); break;
    case Kind::Wmf: error = "WMF files are not supported"; break;
    default: error = "not an image file this library reads"; break;
  }
  if (!ok) return nullptr;
  auto image = std::make_unique<TImageFile>(std::move(bytes), header);
  image->src(name);
  return image;
}

TImageFile::TImageFile(std::shared_ptr<const std::string> bytes, const SHeader& header)
    : bytes_(std::move(bytes)), header_(header) {
  origWidth_ = header.width;
  origHeight_ = header.height;
}

// The copy shares the file bytes and the output profile, and carries over a model set by
// convertTo. The caller owns the new object.
TImageFormat* TImageFile::getCopy() const { return new TImageFile(*this); }

// Stores its own copy of the data, so the caller's buffer may go afterwards. Image copies made
// earlier keep the profile they had.
void TImageFile::colorProfile(const std::uint8_t* data, std::uint64_t size) {
  if (!data || size == 0) outputProfile_.reset();
  else outputProfile_ = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
}

std::uint64_t TImageFile::writeObjects(TObjects& objects, const std::string& outputName, TGradients* gradients,
                                       ColorSpace space, ConvertImages convert) {
  // Called from the formatting library: nothing thrown here crosses back.
  try {
    return write(objects, space, convert);
  } catch (const std::exception& e) {
    warning("Image '%s' cannot be written: %s", src(), e.what());
  } catch (...) {
    warning("Image '%s' cannot be written", src());
  }
  (void)outputName;
  (void)gradients;
  return 0;
}

// Returns the number of the object to place, or 0 after a warning. Exceptions are left to
// writeObjects.
std::uint64_t TImageFile::write(TObjects& objects, ColorSpace space, ConvertImages convert) {
  // What the pixels become: the copy's own request, else the document's.
  bool change = false, byProfile = false;
  Model target = header_.model;
  // A forced model wins over the document's space, even when conversion is off; then the formulas
  // are used. It counts as a change even if the model is already right, so a JPEG is encoded
  // again.
  if (forced_) {
    target = forcedModel_;
    change = true;
    byProfile = convert == ConvertImages::ByProfile;
  } else if (space != ColorSpace::Auto && convert != ConvertImages::No) {
    target = modelFor(space);
    byProfile = convert == ConvertImages::ByProfile;
    // By profile, even an RGB image for an RGB space is a change, since two profiles of one model
    // can describe different colours. Without a profile, equal models leave the pixels alone.
    change = byProfile || target != header_.model;
  }
  if (byProfile) {
    Model described = Model::Rgb;
    if (!outputProfile_ || !profileModel(*outputProfile_, described) || described != target) {
      warning("Image '%s' is not converted by profile: the document's colour profile does not fit its colour "
                    "space; it is transformed",
                    src());
      // Only the method changes here: change stays true, so the pixels still go through
      // transformPixels.
      byProfile = false;
    }
  }
  const std::string_view b(*bytes_);
  // The file's own stream is embedded without decoding, which costs no quality. The facts carry no
  // pixels, palette or alpha, so writeRaster takes just the size and colour space from them.
  if (header_.kind == Kind::Jpeg && !change) {
    SPixels facts;
    facts.width = header_.width;
    facts.height = header_.height;
    facts.model = header_.model;
    facts.icc = header_.icc;
    return writeRaster(objects, facts, &b, header_.invertedCmyk);
  }
  SPixels px;
  std::string error;
  if (!decode(header_.kind, b, px, error)) {
    warning("Image '%s' cannot be written: %s", src(), error);
    return 0;
  }
  if (change) {
    std::string why;
    // The formulas also step in when the profile conversion itself fails, so the image is still
    // written.
    if (!byProfile || !convertByProfile(px, *outputProfile_, target, why)) transformPixels(px, target);
  }
  std::uint64_t picture = 0;
  // A JPEG that had to change is compressed again, at quality 90; other kinds are written from
  // their decoded pixels.
  if (header_.kind == Kind::Jpeg) {
    std::string jpeg;
    if (!encodeJpeg(px, 90, jpeg, error)) {
      warning("Image '%s' cannot be written: %s", src(), error);
      return 0;
    }
    const std::string_view stream(jpeg);
    picture = writeRaster(objects, px, &stream, false);
  } else {
    picture = writeRaster(objects, px, nullptr, false);
  }
  // The form takes the header's size, not that of the rendered picture, so it matches origWidth
  // and origHeight.
  if (header_.kind == Kind::Svg) return writeForm(objects, picture, header_.width, header_.height);
  return picture;
}

}  // namespace img
