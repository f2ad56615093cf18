#pragma once
// The settings dialog's reading and writing of the package home's .conf.json, through the
// working copy .copy-conf.json that exists only while the dialog is open.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "editor/core/confsettings.h"

// What the dialog edits; each member read only when the file has it.
struct SConfValues {
  SConfValues() { log.out = ELogOut::File; }
  TLogSettings log;
  std::string pathOut;
  double scaleSmallCaps = 0.75;
  std::string threads = "1";
  int memOpt = 200;
  int timeLimit = 10;
};

class TConfCopy {
public:
  explicit TConfCopy(std::string home);
  // Copies .conf.json over the working copy and reads it; false when there is no
  // .conf.json (nothing is copied). A text that does not parse is kept as ParseError.
  bool Open();
  // The members the file has, over what values held.
  void Fill(SConfValues& values) const;
  // Writes the values into the object read at opening (its other members stay), the
  // working copy and then .conf.json, each through a temporary name and a rename. The
  // error text ("" on success): a file that did not parse is never written over, since
  // its other members would be lost. Nothing happens without a working copy.
  std::string Save(const SConfValues& values) const;
  // Removes the working copy.
  void Close() const;

  bool HasCopy() const;
  const std::string& ParseError() const { return parseError_; }
  std::string ConfPath() const { return home_ + ".conf.json"; }
  std::string CopyPath() const { return home_ + ".copy-conf.json"; }

private:
  std::string home_;
  std::optional<nlohmann::json> root_;
  std::string parseError_;
};
