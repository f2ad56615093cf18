#pragma once
// The inventory of a package's resource files with an MD5 sum each, as compact JSON
// (an exchange format), and the questions asked of it: which files the other side
// lacks or holds in another version. Crosses library boundaries: virtual calls only.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class TInventory {
public:
  using TSection = std::map<std::string, std::string>;  // file name -> MD5 (upper-case hex)

  // The package folder, given as an absolute path; a trailing "/" is added.
  explicit TInventory(const std::string& folder);
  virtual ~TInventory();
  TInventory(const TInventory&) = delete;
  TInventory& operator=(const TInventory&) = delete;

  // True while no inventory has been loaded: every file is accepted.
  virtual bool ignore() const;
  virtual bool requireFontsCatalogUpdate() const;
  virtual std::string jsonFileName() const;
  // True when the file (relative to the folder) must be sent. Answers are cached per path.
  virtual bool acceptFile(const std::string& path);
  // Reads an inventory file; a missing one is a warning. Parse errors raise EConvertError.
  virtual void load(const std::string& path);
  // Merges an inventory text into the sections; "" turns ignore on. Errors: EConvertError.
  virtual void parse(const std::string& text);
  // The inventory JSON of the folder as it is now.
  virtual std::string make();
  // Merges the folder's current state into the sections.
  virtual void update();
  // Writes make() to the file; true when the file exists afterwards.
  virtual bool save(const std::string& path);
  // "|fonts|images|" for the sections that differ; "" when none does.
  virtual std::string compare(TInventory& other);
  virtual TSection& fonts();
  virtual TSection& hyphenation();
  virtual TSection& images();
  virtual TSection& pdf();
  virtual TSection& profiles();
  virtual TSection& xml();

  void _parseData(const std::string& jsonText);
  // (name, MD5) of the files of a folder in listing order; fonts only when fontsOnly.
  static std::vector<std::pair<std::string, std::string>> _getFolderInventory(const std::string& folder,
                                                                              bool fontsOnly);
  // "" when the file cannot be read.
  static std::string _getMD5HashFromFile(const std::string& path);
  // True when the two sections hold other names or other sums.
  static bool _compare(const TSection& a, const TSection& b);

  const std::string& folder() const { return folder_; }

private:
  std::string folder_;
  std::string jsonFileName_;
  bool ignore_ = true;
  bool requireFontsCatalogUpdate_ = true;
  std::map<std::string, bool> accepted_;
  std::mutex acceptedLock_;
  TSection fonts_, hyphenation_, images_, pdf_, profiles_, xml_;
};
