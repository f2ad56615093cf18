#pragma once
// File names of the system's libraries and programs; all live in one output folder.
namespace libnames {
inline constexpr const char* kPdf = "LibMorvikPdf.so";
inline constexpr const char* kFnt = "LibMorvikFnt.so";
inline constexpr const char* kPac = "LibMorvikPac.so";
inline constexpr const char* kEnv = "LibMorvikEnv.so";
inline constexpr const char* kWnd = "LibMorvikWnd.so";
inline constexpr const char* kImg = "LibMorvikImg.so";
inline constexpr const char* kPex = "LibMorvikPex.so";
inline constexpr const char* kEditor = "Folvane";
inline constexpr const char* kFontScanner = "glyphomat";
inline constexpr const char* kFormatter = "morvik";
inline constexpr const char* kService = "morvik-service";
}  // namespace libnames
