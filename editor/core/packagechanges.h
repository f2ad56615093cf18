#pragma once
// What the fonts dialog does to package folders on disk: a new package made in a folder
// that may already hold the user's files is undone by removing only what was added, and
// a package is deleted only when it plainly is a package and nothing else.
#include <functional>
#include <string>
#include <vector>

// The entries that making a package added to its folder, found by comparing the layout
// levels (the folder, resources/ and each resources/ folder) before and after.
class TPackageCreation {
public:
  TPackageCreation() = default;
  // Remembers what the folder holds now.
  explicit TPackageCreation(std::string folder);
  // Records what appeared since (the topmost new entries only).
  void Finish();
  // Removes the recorded entries: a folder that was new goes with everything in it, a
  // folder that existed keeps all it had.
  void Undo() const;
  const std::string& Folder() const { return folder_; }
  const std::vector<std::string>& Created() const { return created_; }

private:
  std::vector<std::string> listing() const;
  std::string folder_;
  std::vector<std::string> before_;
  std::vector<std::string> created_;
};

// Why the folder must not be deleted with all its contents, "" when it may: it must be a
// valid package, not the package home, not hold the open document, and not be reached
// through a symbolic link.
std::string g_packageDeletionRefusal(const std::string& folder, const std::string& home,
                                     const std::string& openDocument,
                                     const std::function<bool(const std::string&)>& isValidPackageFolder);
// Deletes the folder with its contents (links inside are removed, never followed).
bool g_removeFolderTree(const std::string& folder);
