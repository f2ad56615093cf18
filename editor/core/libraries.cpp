/*
 * Owns the seven library bindings and the order in which they come and go. LoadLibraries refuses
 * while a call is running, frees the old set, then makes and starts the new bindings one after the
 * other. The results of the Init calls are not looked at: true means that the reload was carried
 * out, not that each library started.
 */
#include "editor/core/libraries.h"

#include "editor/core/ui.h"

std::string g_editorHome() {
  std::string home = getEnvVar("MORVIK_HOME");
  if (home.empty()) {
    // A profile folder "/home/u" gives "/home/u/Morvik/".
    home = profileFolder();
    if (!home.empty() && home.back() != '/') home += '/';
    home += "Morvik";
  }
  if (!home.empty() && home.back() != '/') home += '/';
  return home;
}

std::string g_missingHomeText(const std::string& home) {
  return "Package Home Folder is missing\nThe folder " + (home.empty() ? std::string("Morvik in your home folder") : home) +
         " does not exist: formatting a document once with morvik (\"morvik DOCUMENT.xml\") makes it with a "
         "default configuration.";
}

TLibraries::TLibraries(std::string libraryFolder, std::string home)
    : folder_(std::move(libraryFolder)), home_(std::move(home)) {
  // Both folders end in "/" so that paths can be made by appending, as with the schema file in
  // LoadLibraries.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  if (!home_.empty() && home_.back() != '/') home_ += '/';
}

TLibraries::~TLibraries() { FreeLibraries(); }

bool TLibraries::Busy() const {
  // The casts give the different binding types one common type to loop over. Pointers are null
  // before the first load and after a free.
  for (const TLibMorvik* b : {static_cast<const TLibMorvik*>(env_.get()), static_cast<const TLibMorvik*>(wnd_.get()),
                              static_cast<const TLibMorvik*>(fnt_.get()), static_cast<const TLibMorvik*>(img_.get()),
                              static_cast<const TLibMorvik*>(pex_.get()), static_cast<const TLibMorvik*>(pac_.get()),
                              static_cast<const TLibMorvik*>(pdf_.get())})
    if (b && b->Busy()) return true;
  return false;
}

// Resetting an empty pointer does nothing, so this may run again, as it does from the destructor
// after FreeAtExit.
void TLibraries::FreeLibraries() {
  pdf_.reset();
  pac_.reset();
  pex_.reset();
  img_.reset();
  fnt_.reset();
  wnd_.reset();
  env_.reset();
}

void TLibraries::FreeAtExit() {
  env_.reset();
  // The others stay loaded and no lib_uninit runs: only the binding objects go.
  for (TLibMorvik* b : {static_cast<TLibMorvik*>(pdf_.get()), static_cast<TLibMorvik*>(pac_.get()),
                        static_cast<TLibMorvik*>(pex_.get()), static_cast<TLibMorvik*>(img_.get()),
                        static_cast<TLibMorvik*>(fnt_.get()), static_cast<TLibMorvik*>(wnd_.get())})
    if (b) b->Abandon();
  FreeLibraries();
  g_fontsModule = g_imageModule = g_pexModule = g_colorSpaceModule = nullptr;
}

bool TLibraries::LoadLibraries(const std::string& folder, int logMode) {
  // Checked before anything is freed: a worker inside a call would otherwise lose the binding it
  // is using.
  if (Busy()) {
    g_editorLogWarning("The libraries are not reloaded for '" + folder + "': a request is still running in them");
    return false;
  }
  FreeLibraries();
  env_ = std::make_unique<TLibEnv>(folder_);
  env_->Init(folder, 1);
  env_->CheckXsdFile(home_ + "resources/morvik.xsd");
  wnd_ = std::make_unique<TLibWnd>(folder_);
  wnd_->Load();
  fnt_ = std::make_unique<TLibFnt>(folder_);
  fnt_->Init(folder, logMode);
  img_ = std::make_unique<TLibImg>(folder_);
  // Init hands over g_colorSpaceModule as it stands at this moment, so whatever sets it has to run
  // earlier.
  img_->Init(folder, logMode);
  pex_ = std::make_unique<TLibPEX>(folder_);
  pex_->Init(folder, logMode);
  pac_ = std::make_unique<TLibPac>(folder_);
  pac_->Init(folder, logMode);
  pdf_ = std::make_unique<TLibPDF>(folder_, home_);
  pdf_->Init(folder, logMode);
  return true;
}
