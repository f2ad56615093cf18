#pragma once
// The indenting line builders of the new-document wizard: one text, one indentation level
// shared by the style-sheet and the XML lines, every line ended by CR LF.
#include <string>
#include <string_view>

class TLineBuilder {
public:
  // Preview on: preview-only style lines are real rules; off: they are comments.
  void SetPreview(bool on) { preview_ = on; }
  bool Preview() const { return preview_; }
  void SetLevel(int level) { level_ = level < 0 ? 0 : level; }
  int Level() const { return level_; }

  // A line beginning with "}" closes a level before it; one holding "{" after its first
  // character opens one after it.
  void CssLine(std::string_view text, bool previewOnly = false);
  // A closing tag closes a level before it; a start tag that is not closed on its line
  // opens one after it.
  void XmlLine(std::string_view text);
  void Blank() { text_ += "\r\n"; }
  // A line as it stands, without indentation.
  void Raw(std::string_view text);

  const std::string& Text() const { return text_; }
  std::string Take();

private:
  void indent();

  std::string text_;
  int level_ = 0;
  bool preview_ = false;
};
