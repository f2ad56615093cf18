/*
 * Finds out which PDF files a run produced and puts a finished one where it is wanted.
 * stampPdfFiles records the folder before the run; changedPdfFiles stamps the same folder again
 * afterwards and compares. placeFile then picks among leaving the file alone, writing it into a
 * device, renaming it and copying it.
 */
#include "outside/morvik/outputfiles.h"

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

bool isPdfName(const std::string& name) {
  return name.size() > 4 && asciiLower(name.substr(name.size() - 4)) == ".pdf";
}

// Writes the file's bytes into a device or a pipe (-o /dev/stdout), which a rename would
// replace by a plain file.
bool writeInto(const std::string& from, const std::string& target) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(target, std::ios::binary);
  if (!in || !out) return false;
  out << in.rdbuf();
  // Flushing brings a late write error into the stream's state before that is returned.
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

TFolderStamps stampPdfFiles(const std::string& folder) {
  TFolderStamps stamps;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A code of its own for each entry: a file that vanishes during the scan is skipped, while an
    // error in ec ends the loop.
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    const std::string name = it->path().filename().string();
    if (!isPdfName(name)) continue;
    SFileStamp stamp{it->last_write_time(e), 0};
    if (e) continue;
    stamp.size = it->file_size(e);
    if (!e) stamps.emplace(name, stamp);
  }
  return stamps;
}

std::vector<std::string> changedPdfFiles(const std::string& folder, const TFolderStamps& before) {
  std::vector<std::string> changed;
  const std::string base = backSlash(folder);
  for (const auto& [name, stamp] : stampPdfFiles(folder)) {
    auto old = before.find(name);
    // A file deleted since the earlier stamps is not listed, as the loop runs over the present
    // ones.
    if (old == before.end() || !(old->second == stamp)) changed.push_back(base + name);
  }
  return changed;
}

std::string placeFile(const std::string& from, const std::string& to, std::string& error) {
  std::string target = to;
  if (folderExists(target)) target = backSlash(target) + fs::path(from).filename().string();
  std::error_code ec;
  // When both names already lead to the same file, for instance through a link, there is nothing
  // to move.
  if (fs::exists(target, ec) && fs::equivalent(from, target, ec)) return target;
  if (const fs::file_status st = fs::status(target, ec); !ec && fs::exists(st) && !fs::is_regular_file(st)) {
    if (!writeInto(from, target)) {
      error = "cannot write into '" + target + "'";
      return "";
    }
    removeFile(from);
    return target;
  }
  fs::rename(from, target, ec);
  if (!ec) return target;
  if (ec != std::errc::cross_device_link) {
    error = ec.message();
    return "";
  }
  if (!copyFileKeep(from, target)) {
    error = "the copy failed";
    return "";
  }
  // The source goes only after the copy has succeeded, so a failed one leaves it in place.
  removeFile(from);
  return target;
}
