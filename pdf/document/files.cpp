/*
 * Holds the resource files in one map keyed by their "src" attribute, where registration, lookup
 * by path and the searches by type or font traits meet. The map owns the files and callers get
 * bare pointers, which dangle once freeFiles clears it. The mutex is not recursive, so public
 * methods take it and leave shared work to addLocked, which expects it held.
 */
#include "pdf/document/files.h"

#include "commons/files.h"
#include "commons/pathpolicy.h"
#include "commons/platform.h"
#include "commons/textutil.h"

std::unique_ptr<TFiles> g_files;

void TFiles::freeFiles() {
  std::lock_guard<std::mutex> guard(lock_);
  files_.clear();
}

bool TFiles::isHyphenationFilesLoaded() const {
  std::lock_guard<std::mutex> guard(lock_);
  return hyphenationLoaded_;
}

void TFiles::hyphenationFilesLoaded() {
  std::lock_guard<std::mutex> guard(lock_);
  hyphenationLoaded_ = true;
}

bool TFiles::isColorProfilesLoaded() const {
  std::lock_guard<std::mutex> guard(lock_);
  return profilesLoaded_;
}

void TFiles::colorProfilesLoaded() {
  std::lock_guard<std::mutex> guard(lock_);
  profilesLoaded_ = true;
}

bool TFiles::addLocked(std::unique_ptr<TPDFFile> file) {
  if (!file || !file->hasAttribute("src")) return false;
  // On a taken key try_emplace leaves the pointer unmoved, so the newcomer dies with the parameter
  // and the registered file keeps its address.
  return files_.try_emplace(file->getAttribute("src"), std::move(file)).second;
}

bool TFiles::addFile(std::unique_ptr<TPDFFile> file) {
  std::lock_guard<std::mutex> guard(lock_);
  return addLocked(std::move(file));
}

TPDFFile* TFiles::findResourceByID(const std::string& path) {
  // Held from lookup to registration, so threads asking for the same new path at once share one
  // loaded file; a failed attempt leaves no entry, and the next call tries again.
  std::lock_guard<std::mutex> guard(lock_);
  if (auto it = files_.find(path); it != files_.end()) return it->second.get();
  if (!fileExists(path) || !referenceAllowed(path, path)) return nullptr;
  std::unique_ptr<TBuffer> data = TBuffer::loadFromFile(path);
  if (!data) return nullptr;
  auto file = std::make_unique<TPDFFile>(path, g_checkFileType(path), std::move(*data));
  // Taken before the move empties the owner; returned only if the map accepted the file, as a
  // refused one is already destroyed.
  TPDFFile* raw = file.get();
  return addLocked(std::move(file)) ? raw : nullptr;
}

std::vector<TPDFFile*> TFiles::getImageFiles() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<TPDFFile*> out;
  for (const auto& [src, file] : files_)
    if (isImage(file->src())) out.push_back(file.get());
  return out;
}

bool TFiles::hasImagesFiles() const {
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& [src, file] : files_)
    if (isImage(file->src())) return true;
  return false;
}

std::vector<TPDFFile*> TFiles::getFontFiles() const {
  std::lock_guard<std::mutex> guard(lock_);
  std::vector<TPDFFile*> out;
  for (const auto& [src, file] : files_) {
    std::string type = asciiUpper(file->type());
    if (type == "TTF" || type == "OTF") out.push_back(file.get());
  }
  return out;
}

TPDFFile* TFiles::findFontFile(const std::string& family, Weight weight, Style style) const {
  std::lock_guard<std::mutex> guard(lock_);
  // Walked in key order, so of several exact matches the one with the smallest source wins.
  for (const auto& [src, file] : files_)
    if (file->family() == family && file->weight() == weight && file->style() == style) return file.get();
  return nullptr;
}

TPDFFile* TFiles::getHyphenatorPatternFileByLang(const std::string& lang) const {
  if (lang.empty()) return nullptr;
  std::lock_guard<std::mutex> guard(lock_);
  auto it = files_.find(lang + ".json");
  if (it == files_.end() || it->second->type() != "HYPHENATION") return nullptr;
  return it->second.get();
}

std::size_t TFiles::count() const {
  std::lock_guard<std::mutex> guard(lock_);
  return files_.size();
}
