/*
 * Starts the formatting library and passes it XML to format. Init loads it, registers the status
 * callback and hands over the fonts, image and PEX handles from shared variables, so those
 * libraries have to be set up first. ProcessXMLData then formats one document from memory.
 */
#include "editor/core/pdflib.h"

#include <climits>

#include "commons/libnames.h"
#include "editor/core/statuscallback.h"

TLibPDF::TLibPDF(std::string folder, std::string home)
    : TLibMorvik(std::move(folder), libnames::kPdf), home_(std::move(home)) {}

bool TLibPDF::Init(const std::string& packagePath, int logMode) {
  bool ok = load() && invoke<bool (*)(const char*, void*, void*, int, int)>("libpdf_init", false, packagePath.c_str(),
                                                                            nullptr, nullptr, logMode, -1);
  if (ok) {
    using StatusProc = void (*)(int, int, const char*);
    invokeVoid<void (*)(StatusProc)>("lib_setCallbackOnStatusProc", &LibStatusCallback);
    using SetterFn = bool (*)(void*);
    const std::pair<const char*, void*> setters[] = {{"libpdf_setFontsLibHandler", g_fontsModule},
                                                     {"libpdf_setImageLibHandler", g_imageModule},
                                                     {"libpdf_setPEXLibHandler", g_pexModule}};
    // A handle that is null is skipped without failing Init. After a refused handle the rest are
    // still offered, and the failure is reported once at the end.
    for (const auto& [name, module] : setters)
      if (module && !invoke<SetterFn>(name, false, module)) ok = false;
  }
  if (!ok) showFailure();
  return ok;
}

void TLibPDF::ResetResources() { invokeVoid<void (*)()>("libpdf_resetResources"); }

bool TLibPDF::ProcessXMLData(const std::string& documentFile, std::string_view xml) const {
  // The library takes an int size: a larger text cannot be handed over whole.
  if (!Handle() || xml.empty() || xml.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const std::size_t slash = lastSeparator(documentFile);
  // The library is given the bare file name, without its folder.
  const std::string name = slash == std::string::npos ? documentFile : documentFile.substr(slash + 1);
  // Covers the call below, which has to run with the package home as the current directory.
  const TCurrentDirGuard caller(home_);
  // The size goes along with the bytes because a string_view need not end in a zero.
  return invoke<bool (*)(const char*, const char*, int, bool)>("libpdf_processXMLData", false, name.c_str(),
                                                               xml.data(), static_cast<int>(xml.size()), true);
}
