/*
 * Appends small pieces of PDF syntax to a memory block the caller supplies, and makes the text
 * from which objects are hashed. Larger pieces build on smaller ones: a header line uses the
 * header, which uses the number writer.
 */
#include "commons/pdftext.h"

#include <charconv>

#include "commons/core/memory.h"
#include "commons/files.h"
#include "commons/objects.h"
#include "commons/textutil.h"

std::string uintText(std::uint64_t n) {
  // The largest 64-bit value has 20 digits, so the conversion always fits.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

void addUInt(TMemory& out, std::uint64_t n) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.addBytes(buf, static_cast<std::uint64_t>(r.ptr - buf));
}

namespace {

bool isRegularNameByte(unsigned char c) {
  if (c <= 32 || c > 126) return false;
  switch (c) {
    // "#" counts as irregular because it starts an escape; written plainly, it would be read as
    // one.
    case '(': case ')': case '<': case '>': case '[': case ']':
    case '{': case '}': case '/': case '%': case '#':
      return false;
    default:
      return true;
  }
}

}  // namespace

// Regular bytes are copied in whole runs between escapes. "A B" becomes /A#20B: the blank is 0x20,
// whose halves 2 and 0 pick the digits.
void addPDFName(TMemory& out, std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out.addByte('/');
  std::size_t run = 0;  // start of the regular bytes not yet written
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (isRegularNameByte(c)) continue;
    if (i > run) out.addBytes(name.data() + run, i - run);
    const char esc[3] = {'#', kHex[c >> 4], kHex[c & 15]};
    out.addBytes(esc, 3);
    run = i + 1;
  }
  if (name.size() > run) out.addBytes(name.data() + run, name.size() - run);
}

void addObjHeader(TMemory& out, std::uint64_t num) {
  addUInt(out, num);
  out.addChars(" 0 obj");
}

void addObjHeaderLine(TMemory& out, std::uint64_t num, const std::string& comment) {
  addObjHeader(out, num);
  if (!trimBoth(comment).empty()) {
    out.addChars(" % ");
    out.addChars(comment);
  }
  out.addByte('\n');
}

// The raw bytes win over the value when both are set. The name is written as given, without the
// escaping of addPDFName().
void addEntryLine(TMemory& out, std::string_view prefix, const SArgs& entry) {
  out.addChars(prefix);
  out.addChars(" /");
  out.addChars(entry.name);
  if (!entry.raw.empty()) {
    out.addByte(' ');
    out.addChars(entry.raw);
  } else if (!entry.value.empty()) {
    out.addByte(' ');
    out.addChars(entry.value);
  }
  out.addByte('\n');
}

// Entry order counts: A=1;B=2; and B=2;A=1; give different hashes.
std::string argsHash(std::string_view prefix, const std::list<SArgs>& args) {
  std::string text(prefix);
  for (const SArgs& a : args) {
    text += a.name;
    text += '=';
    text += a.value;
    text += ';';
  }
  return md5(text);
}
