/*
 * Maps a system file's path to the Debian package that installs it and turns an unreadable file
 * into a one-line message. The lookup is by path text alone, so it also works for files that are
 * absent; the message builder adds the package when one is known, and the throwing check passes
 * that message on.
 */
#include "tests/support/systemfiles.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace {

// fonts-dejavu-core holds these few; the other DejaVu faces come with fonts-dejavu-extra.
constexpr std::string_view kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr std::string_view kDejaVuCore[] = {"DejaVuSans.ttf",      "DejaVuSans-Bold.ttf",      "DejaVuSansMono.ttf",
                                            "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"};

struct SFolderPackage {
  std::string_view folder;
  std::string_view package;
};
// The closing slash of each folder keeps a sibling such as "dejavu-other/" from matching.
constexpr SFolderPackage kFolders[] = {
    {"/usr/share/fonts/truetype/dejavu/", "fonts-dejavu-extra"},
    {"/usr/share/fonts/truetype/liberation2/", "fonts-liberation2"},
    {"/usr/share/fonts/opentype/urw-base35/", "fonts-urw-base35"},
    {"/usr/share/fonts/type1/urw-base35/", "fonts-urw-base35"},
};

}  // namespace

std::string packageOfSystemFile(const std::string& path) {
  const std::string_view p = path;
  // The core names are tested before the folder table, which would give every DejaVu file to the
  // extra package. DejaVuSans.ttf stops here, while DejaVuSerif-Italic.ttf falls through.
  if (p.starts_with(kDejaVuFolder) &&
      std::find(std::begin(kDejaVuCore), std::end(kDejaVuCore), p.substr(kDejaVuFolder.size())) != std::end(kDejaVuCore))
    return "fonts-dejavu-core";
  for (const SFolderPackage& f : kFolders)
    if (p.starts_with(f.folder)) return std::string(f.package);
  return "";
}

std::string missingSystemFile(const std::string& path) {
  if (std::ifstream(path, std::ios::binary).good()) return "";
  const std::string package = packageOfSystemFile(path);
  return "cannot read " + path +
         (package.empty() ? std::string() : " (install the Debian package " + package + "; ./bootstrap.sh deps does)");
}

// The result refers to the argument itself, so the caller's string must outlive it.
const std::string& requireSystemFile(const std::string& path) {
  const std::string missing = missingSystemFile(path);
  if (!missing.empty()) throw std::runtime_error(missing);
  return path;
}
