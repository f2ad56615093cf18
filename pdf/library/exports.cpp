// The C interface of LibMorvikPdf.so. No exception leaves an export: each catches
// everything, reports it and answers its failure value.
#include <exception>
#include <string>

#include "commons/exports.h"
#include "commons/progress.h"
#include "fnt/fontslib.h"
#include "pdf/bindings/imagelib.h"
#include "pdf/library/libmain.h"

namespace {

// Runs the body of an export and passes its answer through; an exception is reported under the
// export's name and becomes false. The C caller could not catch it.
template <class F>
bool guarded(const char* name, F&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    // Building the text or writing the report can throw as well, for example when memory is short.
    // Without this inner try the exception would leave a noexcept function and end the process.
    try {
      reportInterfaceProblem(std::string(name) + ": " + e.what());
    } catch (...) {
    }
  } catch (...) {
    try {
      reportInterfaceProblem(std::string(name) + ": unknown error");
    } catch (...) {
    }
  }
  return false;
}

// Hands the host's module handle to a binding the initialisation made.
template <class TBinding>
bool bindHandle(const char* name, TBinding* binding, void* module) {
  // The bindings exist only between initInstances and releaseInstances, so a host calling too
  // early or too late gets a report and false.
  if (!binding) {
    reportInterfaceProblem(std::string(name) + " called before libpdf_init or after lib_uninit");
    return false;
  }
  return binding->initLibrary(module);
}

}  // namespace

MORVIK_EXPORT bool libpdf_init(const char* packagePath, void* /*reserved1*/, void* /*reserved2*/, int logOut,
                               int timeLimit) {
  return guarded("libpdf_init", [&] { return libInit(packagePath, logOut, timeLimit); });
}

MORVIK_EXPORT bool libpdf_processXMLData(const char* xmlFileName, const char* xmlData, int xmlSize, bool validate) {
  return guarded("libpdf_processXMLData", [&] { return processXMLData(xmlFileName, xmlData, xmlSize, validate); });
}

MORVIK_EXPORT bool libpdf_setFontsLibHandler(void* fontsModule) {
  return guarded("libpdf_setFontsLibHandler",
                 [&] { return bindHandle("libpdf_setFontsLibHandler", g_fontsLib.get(), fontsModule); });
}

MORVIK_EXPORT bool libpdf_setImageLibHandler(void* imageModule) {
  // A null handle is not refused here: TImageLib::initLibrary then loads the library by name.
  return guarded("libpdf_setImageLibHandler",
                 [&] { return bindHandle("libpdf_setImageLibHandler", g_imageLib.get(), imageModule); });
}

// The handle is neither used nor kept; the answer is true whatever is given.
MORVIK_EXPORT bool libpdf_setPEXLibHandler(void* /*pexModule*/) { return true; }

MORVIK_EXPORT bool libpdf_isRelease(void) { return true; }

MORVIK_EXPORT void libpdf_resetResources(void) {}

MORVIK_EXPORT void lib_setCallbackOnStatusProc(void (*proc)(int value, int kind, const char* text)) {
  g_setStatusCallback(proc);
}

MORVIK_EXPORT void lib_uninit(void) {
  // The returned true only suits guarded, whose result is dropped: the host learns of a failed
  // release from the report alone.
  guarded("lib_uninit", [] {
    releaseInstances();
    return true;
  });
}
