#pragma once
// The editor's seven library bindings, loaded together for a working folder in a fixed
// order and freed in the reverse order.
#include <memory>
#include <string>

#include "editor/core/envlib.h"
#include "editor/core/fntlib.h"
#include "editor/core/imglib.h"
#include "editor/core/paclib.h"
#include "editor/core/pdflib.h"
#include "editor/core/pexlib.h"
#include "editor/core/wndlib.h"

// The package home: MORVIK_HOME, else "Morvik" in the profile folder, ending in "/".
// Never created here.
std::string g_editorHome();
// The box shown when the home does not exist: the editor's own line, then the folder and
// how to make it.
std::string g_missingHomeText(const std::string& home);

class TLibraries {
public:
  // libraryFolder: where the libraries are (the program's folder); home: the package home.
  explicit TLibraries(std::string libraryFolder = moduleFolder(), std::string home = g_editorHome());
  ~TLibraries();
  TLibraries(const TLibraries&) = delete;
  TLibraries& operator=(const TLibraries&) = delete;

  // Frees every binding, then loads the libraries for the folder; logMode goes to all
  // but the environment library, which always logs to its file. Refused (false, with a
  // log line) while a worker is inside a library call.
  bool LoadLibraries(const std::string& folder, int logMode);
  // Every binding, the last loaded first: no library goes while another still holds its
  // handle or objects it made.
  void FreeLibraries();
  // At exit only the environment library is let go; the others stay loaded until the
  // process ends.
  void FreeAtExit();
  bool Busy() const;

  TLibEnv* Env() const { return env_.get(); }
  TLibWnd* Wnd() const { return wnd_.get(); }
  TLibFnt* Fnt() const { return fnt_.get(); }
  TLibImg* Img() const { return img_.get(); }
  TLibPEX* Pex() const { return pex_.get(); }
  TLibPac* Pac() const { return pac_.get(); }
  TLibPDF* Pdf() const { return pdf_.get(); }
  const std::string& Home() const { return home_; }
  const std::string& LibraryFolder() const { return folder_; }

private:
  std::string folder_;
  std::string home_;
  std::unique_ptr<TLibEnv> env_;
  std::unique_ptr<TLibWnd> wnd_;
  std::unique_ptr<TLibFnt> fnt_;
  std::unique_ptr<TLibImg> img_;
  std::unique_ptr<TLibPEX> pex_;
  std::unique_ptr<TLibPac> pac_;
  std::unique_ptr<TLibPDF> pdf_;
};
