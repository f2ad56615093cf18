#pragma once
// One open file of the main window's tabs: its text as last loaded or taken from the
// editor, whether it holds unsaved changes, and where the caret was.
#include <cstdint>
#include <string>

struct SCaretPos {
  int column = 1, line = 1;
};

class TTabContent {
public:
  explicit TTabContent(std::string fileName);

  // The file name part, with "*" while modified.
  std::string DisplayName() const;
  // False when the file is missing or unreadable.
  bool Load();
  // Writes the text when modified, through a temporary name and a rename, so a failed
  // write leaves the old file whole; the tab then stays modified. True when nothing was
  // left unsaved.
  bool Save();
  // The file on disk is newer than what the tab last loaded or saved.
  bool ChangedOnDisk() const;

  const std::string& FileName() const { return fileName_; }
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  bool Modified() const { return modified_; }
  void SetModified(bool m) { modified_ = m; }
  SCaretPos CaretPos() const { return caret_; }
  void SetCaretPos(SCaretPos p) { caret_ = p; }
  std::int64_t FileAge() const { return fileAge_; }

private:
  std::string fileName_;
  std::int64_t fileAge_ = 0;
  std::string text_;  // the file's text whole: the editor takes it in one piece
  bool modified_ = false;
  SCaretPos caret_;
};
