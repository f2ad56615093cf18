#include "pdf/document/file.h"

#include "commons/core/memory.h"
#include "commons/textutil.h"

TPDFFile::TPDFFile(const std::string& source, const std::string& type, TBuffer data)
    : data_(std::move(data)), source_(source), type_(type) {
  setAttribute("src", source);
  setAttribute("type", type);
}

bool TPDFFile::hasSrc(const std::string& text) const {
  return countAttributes() != 0 && hasAttribute("src") && getAttribute("src") == text;
}

namespace {

bool startsAt(std::string_view s, std::size_t pos, std::string_view what) {
  return s.size() >= pos && s.substr(pos, what.size()) == what;
}

// Length of the "(image|font)/(gif|jpeg|png|bmp|ttf|otf);base64," marker after ";data:" at pos,
// 0 when none stands there; the type word goes to typeWord.
std::size_t markerAt(std::string_view line, std::size_t pos, std::string_view& typeWord) {
  static constexpr std::string_view kData = ";data:";
  if (!startsAt(line, pos, kData)) return 0;
  std::size_t p = pos + kData.size();
  if (startsAt(line, p, "image/")) p += 6;
  else if (startsAt(line, p, "font/")) p += 5;
  else return 0;
  for (std::string_view t : {"gif", "jpeg", "png", "bmp", "ttf", "otf"}) {
    if (startsAt(line, p, t) && startsAt(line, p + t.size(), ";base64,")) {
      typeWord = t;
      return p + t.size() + 8 - pos;
    }
  }
  return 0;
}

}  // namespace

// The text is read as the pattern "id:(.*);data:(image|font)\/(gif|jpeg|png|bmp|ttf|otf);base64,(.*)"
// reads it: "." stops at a line end, the first "id:" of a line that has a marker after it
// starts the match, and the greedy name runs to the last marker of that line. Written
// out so that the cost stays linear in the text.
std::unique_ptr<TPDFFile> TPDFFile::fromSource(std::string_view text) {
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    std::size_t id = line.find("id:");
    if (id != std::string_view::npos) {
      // The last marker after the name's start.
      std::size_t best = std::string_view::npos, bestLen = 0;
      std::string_view bestType;
      for (std::size_t p = line.rfind(";data:"); p != std::string_view::npos && p >= id + 3;
           p = p == 0 ? std::string_view::npos : line.rfind(";data:", p - 1)) {
        std::string_view t;
        if (std::size_t len = markerAt(line, p, t)) {
          best = p;
          bestLen = len;
          bestType = t;
          break;
        }
      }
      if (best != std::string_view::npos) {
        std::string name = trimBoth(line.substr(id + 3, best - (id + 3)));
        std::string type = asciiUpper(trimBoth(bestType));
        std::string data = TMemory::cleanBase64CodedData(std::string(line.substr(best + bestLen)));
        return std::make_unique<TPDFFile>(name, type, TBuffer::createByBase64CodedString(data));
      }
    }
    if (lineEnd == text.size()) break;
    lineStart = lineEnd + 1;
  }
  return nullptr;
}
