#pragma once
// The C interface of the image library as its callers bind it: one function type and
// one export name per entry point. Images cross as pointers to the shared class; texts
// as NUL-terminated UTF-8.
class TImageFormat;
class TGradients;

namespace libimg {

using InitFn = bool (*)(const char* packagePath, int logOut);
using LoadImageFn = const char* (*)(const char* path, const void* second);
using GetImageFn = TImageFormat* (*)(const char* name);
using CopyImageFn = TImageFormat* (*)(const char* name);
using GetGradientsFn = const TGradients* (*)(TImageFormat* image);
using SetWandaLibHandlerFn = void (*)(void* module);
using UninitFn = void (*)();

inline constexpr const char* kInit = "libimg_init";
inline constexpr const char* kLoadImage = "libimg_loadImage";
inline constexpr const char* kGetImage = "libimg_getImage";
inline constexpr const char* kCopyImage = "libimg_copyImage";
inline constexpr const char* kGetGradients = "libimg_getGradients";
inline constexpr const char* kSetWandaLibHandler = "libimg_setWandaLibHandler";
inline constexpr const char* kUninit = "lib_uninit";

// What a converted copy's name carries after the source.
inline constexpr const char* kToGray = "+GRAY";
inline constexpr const char* kToCmyk = "+CMYK";
inline constexpr const char* kToRgb = "+RGB";

}  // namespace libimg
