/*
 * Converts decoded pixels between grey, RGB and CMYK, either by plain formulas or through ICC
 * profiles with Little CMS. Both ways replace the pixel data, or just the palette when the image
 * is indexed, and then update the model and the attached profile to match. The profile way falls
 * back on the formulas for CMYK pixels that have no usable profile of their own, taking them
 * through RGB first. The numeric value of a Model serves throughout as its number of components
 * per pixel.
 */
#include "outside/img/colorconvert.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <lcms2.h>

namespace img {
namespace {

struct SColour {
  float v[4] = {0, 0, 0, 0};
};

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The document's colour formulas, on components from 0 to 1.
SColour convert(const SColour& in, Model from, Model to) {
  SColour out;
  float r = 0, g = 0, b = 0;
  switch (from) {
    case Model::Gray:
      if (to == Model::Cmyk) {
        const float k = 1.0f - in.v[0];
        // Full black is all four inks here and in the RGB branch below, where the early return
        // also avoids dividing by 1 - k = 0.
        if (k == 1.0f) return {{1, 1, 1, 1}};
        return {{0, 0, 0, k}};
      }
      r = g = b = in.v[0];
      break;
    case Model::Cmyk:
      r = (1.0f - in.v[0]) * (1.0f - in.v[3]);
      g = (1.0f - in.v[1]) * (1.0f - in.v[3]);
      b = (1.0f - in.v[2]) * (1.0f - in.v[3]);
      if (to == Model::Gray) {
        // The grey of a CMYK colour is a whole percentage.
        out.v[0] = std::trunc((r + g + b) / 3.0f * 100.0f) / 100.0f;
        return out;
      }
      break;
    case Model::Rgb:
      r = in.v[0];
      g = in.v[1];
      b = in.v[2];
      break;
  }
  if (to == Model::Gray) {
    out.v[0] = (r + g + b) / 3.0f;
  } else if (to == Model::Cmyk) {
    // Black takes the share common to all three inks and the rest is rescaled: 0.8, 0.4, 0.2 gives
    // k = 0.2 and inks 0, 0.5, 0.75.
    const float k = std::min({1.0f - r, 1.0f - g, 1.0f - b});
    if (k == 1.0f) return {{1, 1, 1, 1}};
    out.v[0] = (1.0f - r - k) / (1.0f - k);
    out.v[1] = (1.0f - g - k) / (1.0f - k);
    out.v[2] = (1.0f - b - k) / (1.0f - k);
    out.v[3] = k;
  } else {
    out.v[0] = r;
    out.v[1] = g;
    out.v[2] = b;
  }
  return out;
}

void convertRun(const std::uint8_t* in, Model from, std::uint8_t* out, Model to, std::size_t count) {
  const int fc = static_cast<int>(from), tc = static_cast<int>(to);
  for (std::size_t i = 0; i < count; ++i) {
    SColour c;
    for (int k = 0; k < fc; ++k) c.v[k] = in[i * fc + k] / 255.0f;
    const SColour o = convert(c, from, to);
    for (int k = 0; k < tc; ++k) out[i * tc + k] = byte(o.v[k]);
  }
}

// Owns the handle and closes it on every way out of a function. It must not be copied, or the
// handle would be closed twice.
struct SProfile {
  cmsHPROFILE p = nullptr;
  ~SProfile() {
    if (p) cmsCloseProfile(p);
  }
};

cmsUInt32Number lcmsFormat(Model m) {
  return m == Model::Gray ? TYPE_GRAY_8 : m == Model::Cmyk ? TYPE_CMYK_8 : TYPE_RGB_8;
}

bool modelOf(cmsHPROFILE p, Model& model) {
  switch (cmsGetColorSpace(p)) {
    case cmsSigGrayData: model = Model::Gray; return true;
    case cmsSigRgbData: model = Model::Rgb; return true;
    case cmsSigCmykData: model = Model::Cmyk; return true;
    default: return false;
  }
}

}  // namespace

// Any attached profile is dropped after a conversion, since it described the old colours. An
// indexed palette is read as RGB triples, so one already turned to another model must not come
// through here again.
void transformPixels(SPixels& pixels, Model target) {
  if (pixels.indexed()) {
    // Indexed pixels keep their positions; only an RGB palette turns.
    if (target == Model::Rgb) return;
    const std::size_t n = pixels.palette.size() / 3;
    std::vector<std::uint8_t> palette(n * static_cast<int>(target));
    convertRun(pixels.palette.data(), Model::Rgb, palette.data(), target, n);
    pixels.palette = std::move(palette);
    pixels.model = target;
    pixels.icc.clear();
    return;
  }
  if (pixels.model == target) return;
  const std::size_t n = static_cast<std::size_t>(pixels.width) * pixels.height;
  std::vector<std::uint8_t> data(n * static_cast<int>(target));
  convertRun(pixels.data.data(), pixels.model, data.data(), target, n);
  pixels.data = std::move(data);
  pixels.model = target;
  pixels.icc.clear();
}

bool profileModel(const std::string& profile, Model& model) {
  SProfile p;
  p.p = cmsOpenProfileFromMem(profile.data(), static_cast<cmsUInt32Number>(profile.size()));
  return p.p && modelOf(p.p, model);
}

bool convertByProfile(SPixels& pixels, const std::string& outputProfile, Model target, std::string& error) {
  SProfile out;
  out.p = cmsOpenProfileFromMem(outputProfile.data(), static_cast<cmsUInt32Number>(outputProfile.size()));
  Model outModel = Model::Rgb;
  // The output profile is checked before the pixels are touched, so a refusal here leaves them as
  // they were.
  if (!out.p || !modelOf(out.p, outModel) || outModel != target) {
    error = "the colour profile does not fit the document's colour space";
    return false;
  }
  // The palette is what holds the colours of indexed pixels.
  const bool indexed = pixels.indexed();
  const Model from = indexed ? Model::Rgb : pixels.model;
  SProfile in;
  if (!pixels.icc.empty() && !indexed)
    in.p = cmsOpenProfileFromMem(pixels.icc.data(), static_cast<cmsUInt32Number>(pixels.icc.size()));
  if (in.p) {
    Model m = Model::Rgb;
    if (!modelOf(in.p, m) || m != from) {
      // Closing and clearing go together: the null selects a built-in profile below and keeps the
      // destructor from closing the handle again.
      cmsCloseProfile(in.p);
      in.p = nullptr;
    }
  }
  if (!in.p) {
    if (from == Model::Rgb) in.p = cmsCreate_sRGBProfile();
    else if (from == Model::Gray) in.p = cmsCreateGrayProfile(cmsD50_xyY(), nullptr);
  }
  if (!in.p && from == Model::Gray) {
    error = "no profile for the image's colours";
    return false;
  }
  if (!in.p) {
    // A CMYK image without its own profile: through RGB by the formulas first.
    transformPixels(pixels, Model::Rgb);
    // The pixels are now RGB with no profile attached, so the second call takes the sRGB branch
    // and does not come back here.
    return convertByProfile(pixels, outputProfile, target, error);
  }
  cmsHTRANSFORM t = cmsCreateTransform(in.p, lcmsFormat(from), out.p, lcmsFormat(target), INTENT_PERCEPTUAL, 0);
  if (!t) {
    error = "the colour profiles make no transform";
    return false;
  }
  std::vector<std::uint8_t>& source = indexed ? pixels.palette : pixels.data;
  // Counts colours, not bytes: a 256-entry palette has 768 / 3 = 256, and turned to CMYK it fills
  // 1024 bytes. The result needs its own buffer because the size can change.
  const std::size_t n = source.size() / static_cast<int>(from);
  std::vector<std::uint8_t> result(n * static_cast<int>(target));
  cmsDoTransform(t, source.data(), result.data(), static_cast<cmsUInt32Number>(n));
  cmsDeleteTransform(t);
  // This assigns through the reference, replacing the palette or the pixel data itself.
  source = std::move(result);
  pixels.model = target;
  pixels.icc = outputProfile;
  return true;
}

}  // namespace img
