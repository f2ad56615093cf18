/*
 * Loads and saves one tab's text, stamping fileAge_ after each successful read or write so that
 * ChangedOnDisk has a time to compare with.
 */
#include "editor/core/tabcontent.h"

#include <fstream>
#include <sstream>

#include "commons/platform.h"
#include "editor/core/paths.h"

TTabContent::TTabContent(std::string fileName) : fileName_(std::move(fileName)) {
  fileAge_ = fileModifiedTime(fileName_);
}

std::string TTabContent::DisplayName() const {
  std::string name = g_fileNameOf(fileName_);
  if (modified_) name += "*";
  return name;
}

bool TTabContent::Load() {
  if (!fileExists(fileName_)) return false;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  // An empty file sets only buf's fail bit, so testing in.bad() does not mistake it for a read
  // error.
  if (in.bad()) return false;
  text_ = std::move(buf).str();
  fileAge_ = fileModifiedTime(fileName_);
  return true;
}

bool TTabContent::Save() {
  if (!modified_) return true;
  // A failed write returns before the age and the flag change, so Save can be tried again.
  if (!writeFileReplacing(fileName_, text_)) return false;
  fileAge_ = fileModifiedTime(fileName_);
  modified_ = false;
  return true;
}

bool TTabContent::ChangedOnDisk() const { return fileModifiedTime(fileName_) > fileAge_; }
