#pragma once
// The C interface of the colour-space library as its callers bind it. The two conversion
// exports take whatever arguments their caller passes and read none of them.
namespace libwnd {

using VoidFn = void (*)();
using ConvertFn = int (*)();

inline constexpr const char* kInit = "libwnd_init";                                        // VoidFn
inline constexpr const char* kResetResources = "libwnd_resetResources";                    // VoidFn
inline constexpr const char* kUninit = "lib_uninit";                                       // VoidFn
inline constexpr const char* kSetImageColorSpace = "libwnd_setImageColorSpace";            // ConvertFn
inline constexpr const char* kTransformImageColorSpace = "libwnd_transformImageColorSpace";  // ConvertFn
inline constexpr const char* kInited = "g_inited";  // a one-byte bool, false

}  // namespace libwnd
