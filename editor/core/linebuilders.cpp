/*
 * Collects lines in one string and indents them by a running level. A closing line lowers the
 * level before it is written, an opening line raises it afterwards, so lines must be added in
 * document order. Take() hands over the text but leaves the level and the preview setting.
 */
#include "editor/core/linebuilders.h"

#include <utility>

namespace {

constexpr std::string_view kIndent = "    ";

// A tag line that opens and closes on the same line.
bool completeTag(std::string_view text) {
  // Searching from 1 skips a "</" at the start: "<a>x</a>" is complete, while "</a>" is left for
  // XmlLine to treat as closing.
  const std::size_t close = text.find("</", 1);
  if (close != std::string_view::npos) return true;
  const std::size_t empty = text.find("/>");
  return empty != std::string_view::npos && empty + 2 == text.size();
}

}  // namespace

void TLineBuilder::indent() {
  for (int i = 0; i < level_; ++i) text_ += kIndent;
}

void TLineBuilder::CssLine(std::string_view text, bool previewOnly) {
  if (!text.empty() && text.front() == '}' && level_ > 0) --level_;
  indent();
  if (previewOnly && !preview_) {
    text_ += "/* Preview: ";
    text_ += text;
    text_ += "*/ ";
  } else {
    text_ += text;
  }
  text_ += "\r\n";
  if (text.size() > 1 && text.find('{', 1) != std::string_view::npos) ++level_;
}

void TLineBuilder::XmlLine(std::string_view text) {
  const bool tag = !text.empty() && text.front() == '<';
  const bool complete = tag && completeTag(text);
  const bool closing = tag && !complete && text.size() > 1 && text[1] == '/';
  if (closing && level_ > 0) --level_;
  indent();
  text_ += text;
  text_ += "\r\n";
  if (tag && !complete && !closing) ++level_;
}

void TLineBuilder::Raw(std::string_view text) { text_ += text; }

std::string TLineBuilder::Take() {
  std::string out = std::move(text_);
  // A moved-from string has no specified content, so it is emptied explicitly.
  text_.clear();
  return out;
}
