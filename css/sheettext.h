#pragma once
// How the reader sees a sheet's raw text before it cuts rules: its line breaks, and
// whether a character stands inside a comment. The reader and the sheet check share
// these, so that the check reads a sheet exactly as the reader does.
#include <cstddef>
#include <string_view>

// Length of the line break starting at i (0 when there is none): LF, CR, CR LF, VT, FF,
// and, sheets being UTF-8, NEL, U+2028 and U+2029 as two- and three-byte sequences.
inline std::size_t g_sheetLineBreakAt(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == '\r') return (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
  if (c == '\n' || c == '\v' || c == '\f') return 1;
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return 2;
  if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80) {
    const unsigned char d = static_cast<unsigned char>(s[i + 2]);
    if (d == 0xA8 || d == 0xA9) return 3;
  }
  return 0;
}

// Follows the comment states of the joined text one character at a time, as the
// reader's comment pass takes them: "/" followed by "*" opens, a later "*" followed by
// "/" closes, and the opening "*" may close too ("/*/" is a whole comment). A single
// quote ends its line's text only outside a comment: an apostrophe in a comment's prose
// would otherwise cut the comment's end off and make it swallow the rules after it.
class TSheetCommentScan {
public:
  // Takes the next character of the joined text; answers whether it belongs to a comment
  // (the marks included, the opening "/" excepted, which is known only at the "*").
  bool take(char c) {
    if (inside_) {
      if (star_ && c == '/') {
        inside_ = false;
        slash_ = false;  // the closing "/" opens nothing
        return true;
      }
      star_ = c == '*';
      return true;
    }
    if (slash_ && c == '*') {
      inside_ = true;
      star_ = true;
      return true;
    }
    slash_ = c == '/';
    return false;
  }

  // Whether the text taken so far ends inside a comment. An opening "/" not yet followed
  // by its "*" is outside.
  bool inside() const { return inside_; }

private:
  bool inside_ = false;
  bool star_ = false;   // inside: the last character was a "*"
  bool slash_ = false;  // outside: the last character was a "/" that may open
};
