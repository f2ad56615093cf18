/*
 * Moves bytes in and out of a growable buffer and writes text in PDF string syntax. The add forms,
 * the static forms and the free append functions share the same few writers (stringRaw,
 * wstringRaw, hexRaw), so a text is escaped alike whichever way it is asked for. Loading and
 * Base64 decoding build the whole result before handing it over. The byte pickers leave the source
 * untouched and return new buffers. Growth, limits and ownership of the block are left to TMemory.
 */
#include "commons/core/buffer.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "commons/core/encoding.h"
#include "commons/errors.h"
#include "commons/http.h"
#include "commons/log.h"
#include "commons/platform.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// One escaped byte of a PDF literal string. LF and CR go as \n and \r: a backslash
// before a raw line end would be read as a line continuation and the byte lost.
inline void putEscaped(std::string& out, unsigned char c) {
  if (TBuffer::escapeChar(c)) {
    out.push_back('\\');
    // The other escaped bytes keep their own value after the backslash: "(" becomes "\(".
    out.push_back(c == '\n' ? 'n' : c == '\r' ? 'r' : static_cast<char>(c));
  } else {
    out.push_back(static_cast<char>(c));
  }
}

// Copies the stretch between two escapes in one go, with from marking where the next stretch
// starts. For "a(b" the loop stops at index 1, appends "a" and "\(", sets from to 2, and the last
// append adds "b", giving "(a\(b)".
void stringRaw(std::string& out, std::string_view bytes) {
  out.reserve(out.size() + bytes.size() + bytes.size() / 8 + 2);
  out.push_back('(');
  // Runs that need no escape are appended whole.
  std::size_t from = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!TBuffer::escapeChar(c)) continue;
    out.append(bytes.data() + from, i - from);
    putEscaped(out, c);
    from = i + 1;
  }
  out.append(bytes.data() + from, bytes.size() - from);
  out.push_back(')');
}

void wstringRaw(std::string& out, std::u16string_view text16, bool withBOM) {
  out.reserve(out.size() + text16.size() * 2 + text16.size() / 8 + 4);
  out.push_back('(');
  if (withBOM) {
    out.push_back(static_cast<char>(0xFE));
    out.push_back(static_cast<char>(0xFF));
  }
  // Both bytes of every unit are escaped: units such as U+5C0F or U+0129 hold
  // a "\" or ")" byte that would otherwise break the string.
  for (char16_t u : text16) {
    // The soft hyphen is dropped, so the string can hold fewer units than text16.
    if (u == 0x00AD) continue;
    putEscaped(out, static_cast<unsigned char>(u >> 8));
    putEscaped(out, static_cast<unsigned char>(u & 0xFF));
  }
  out.push_back(')');
}

void hexRaw(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  out.reserve(out.size() + bytes.size() * 2 + 2);
  out.push_back('<');
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    out.push_back(kHex[c >> 4]);
    out.push_back(kHex[c & 15]);
  }
  out.push_back('>');
}

// Chooses the shortest form that can hold the text: ASCII stays at one byte per character,
// anything else becomes UTF-16 behind a byte order mark. "é" is written as FE FF 00 E9 between the
// parentheses.
void escapedText(std::string& out, std::string_view text) {
  if (TBuffer::isAscii(text))
    stringRaw(out, text);
  else
    wstringRaw(out, utf8ToUtf16(text), true);
}

// The add forms escape into one reused area per thread and append it in one copy.
template <class F>
bool appendEscaped(TBuffer& to, F&& escape) {
  // clear keeps the capacity, so repeated calls rarely allocate. The escaping is finished before
  // the target buffer is touched, so the text may even be a view of that buffer's own bytes.
  thread_local std::string scratch;
  scratch.clear();
  escape(scratch);
  return to.addBytes(scratch);
}

template <class F>
TBuffer makeEscaped(F&& escape) {
  std::string out;
  escape(out);
  return TBuffer(out);
}

}  // namespace

void appendEscapedStringRaw(std::string& out, std::string_view bytes) { stringRaw(out, bytes); }

// Tests and copies in two passes over the bytes, and only a text with a possible escape takes the
// slower stringRaw way.
bool appendEscapedAsciiRaw(std::string& out, std::string_view bytes) {
  // One look at each byte finds both: a byte above ASCII and one that needs escaping.
  unsigned char high = 0;
  bool special = false;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // OR-ing all bytes together keeps bit 7 set if any byte had it, so one test after the loop is
    // enough.
    high |= c;
    // Wider than escapeChar on purpose of speed: a byte such as 0 or 12 only sends the text to
    // stringRaw, which then decides byte by byte.
    special |= c < 14 || c == '(' || c == ')' || c == '\\';
  }
  // Must come before the first write to out, since false promises that nothing was appended.
  if (high & 0x80) return false;
  if (special) {
    stringRaw(out, bytes);
    return true;
  }
  out.reserve(out.size() + bytes.size() + 2);
  out.push_back('(');
  out.append(bytes);
  out.push_back(')');
  return true;
}

void appendEscapedWStringRaw(std::string& out, std::u16string_view text16, bool withBOM) {
  wstringRaw(out, text16, withBOM);
}

TBuffer TBuffer::create(std::string_view text) { return TBuffer(text); }

// Strips a data URL prefix and white space first, because base64Decode accepts neither. The step
// is set from the length of the coded text, or 48 when that is empty, so it is never 0.
TBuffer TBuffer::createByBase64CodedString(std::string_view text) {
  std::string clean = cleanBase64CodedData(text);
  TBuffer out(base64Decode(clean));
  out.step = clean.empty() ? 48 : clean.size();
  return out;
}

// Null means that load refused the file; an empty file gives an empty buffer instead.
std::unique_ptr<TBuffer> TBuffer::loadFromFile(const std::string& name) {
  auto out = std::make_unique<TBuffer>(1024);
  if (!out->load(name)) return nullptr;
  return out;
}

// Two kinds of failure: an unreadable file gives null, while invalid Base64 in a readable one
// throws EConvertError from base64Decode.
std::unique_ptr<TBuffer> TBuffer::loadFromBase64DecodedFile(const std::string& name) {
  TBuffer raw(1024);
  if (!raw.load(name)) return nullptr;
  std::string clean = cleanBase64CodedData(cleanBase64CodedData(raw.view()));
  return std::make_unique<TBuffer>(base64Decode(clean));
}

std::unique_ptr<TBuffer> TBuffer::loadFromURL(const std::string& url) {
  g_info("Fetch data from: '%s'", url);
  std::string body, error;
  // httpGet can fail by returning false or by throwing; both end as a logged message and null, so
  // the caller has a single case to test.
  try {
    if (!httpGet(url, body, error)) {
      g_exclamation("%s", error);
      return nullptr;
    }
  } catch (const std::exception& e) {
    g_exclamation("%s", std::string(e.what()));
    return nullptr;
  }
  // An empty answer also counts as no data, but is not logged.
  if (body.empty()) return nullptr;
  return std::make_unique<TBuffer>(body);
}

// 0 stands for a file that could not be loaded, but an empty file gives 0 too, so the result alone
// cannot tell them apart.
std::uint32_t TBuffer::crc32FromFile(const std::string& name) {
  TBuffer b(1024);
  if (!b.load(name)) return 0;
  return b.CRC32();
}

std::uint32_t TBuffer::CRC32() const {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::uint64_t done = 0;
  while (done < length) {
    // zlib takes the length as a 32-bit count, so a longer buffer is fed in parts, each continuing
    // from the crc of the one before.
    const uInt part = static_cast<uInt>(std::min<std::uint64_t>(length - done, UINT32_MAX));
    crc = crc32(crc, data + done, part);
    done += part;
  }
  // Kept byte-swapped: the value was once written little-endian as hex and read back.
  return __builtin_bswap32(static_cast<std::uint32_t>(crc));
}

// Picks the bytes at indexes 0, 2, 4 and so on; five bytes give three. The size passed to the
// constructor is the growth step, chosen so that the first allocation already holds the whole
// result.
TBuffer TBuffer::getEvens() const {
  TBuffer out(length / 2 + 48);
  for (std::uint64_t i = 0; i < length; i += 2) out.addByte(data[i]);
  return out;
}

TBuffer TBuffer::getOdds() const {
  TBuffer out(length / 2 + 48);
  for (std::uint64_t i = 1; i < length; i += 2) out.addByte(data[i]);
  return out;
}

// Drops the last byte of each group of n + 1. With n = 2 the indexes 2, 5 and 8 go, while 0, 1, 3,
// 4, 6 and 7 stay; n = 0 drops everything.
TBuffer TBuffer::getAllDropEvery(std::uint64_t n) const {
  TBuffer out(length + 48);
  for (std::uint64_t i = 0; i < length; ++i)
    if (i % (n + 1) != n) out.addByte(data[i]);
  return out;
}

// Takes the last byte of each group of n + 1, then the incomplete group at the end as it stands.
// With n = 2 and ten bytes it gives the indexes 2, 5, 8 and then 9. A buffer of n bytes or fewer
// has no full group and is copied whole.
TBuffer TBuffer::getEveryAndRest(std::uint64_t n) const {
  TBuffer out(length / (n + 1) + n + 48);
  std::uint64_t rest = 0;
  for (std::uint64_t i = n; i < length; i += n + 1) {
    out.addByte(data[i]);
    rest = i + 1;
  }
  if (rest < length) out.addBytes(data + rest, length - rest);
  return out;
}

TBuffer TBuffer::reverse() const {
  TBuffer out(length + 48);
  // i runs one ahead of the index, because an unsigned counter could not go below 0 to end the
  // loop.
  for (std::uint64_t i = length; i > 0; --i) out.addByte(data[i - 1]);
  return out;
}

TReader TBuffer::getReader() const { return TReader(this); }

// Appending writes straight to the end of the file, creating it if needed, so a failure there can
// leave part of the bytes written.
int TBuffer::save(const std::string& fileName, bool append) const {
  // A whole file is replaced at once: a reader meets the old bytes or the new, never half.
  if (!append) return writeFileReplacing(fileName, view()) ? 1 : -1;
  FilePtr f(std::fopen(fileName.c_str(), "ab"));
  if (!f) return -1;
  if (length && std::fwrite(data, 1, static_cast<std::size_t>(length), f.get()) != length) return -1;
  // Closed by hand, because buffered bytes may reach the disk only now and a failure must be
  // reported. release keeps FilePtr from closing the file a second time.
  if (std::fclose(f.release()) != 0) return -1;
  return 1;
}

// Measures the file by seeking to its end, then reads it in one call. Failures up to the size
// check leave the old content in place; from _reinit on it is gone.
bool TBuffer::load(const std::string& fileName) {
  // A folder opens for reading here but is not a file.
  if (!fileExists(fileName)) return false;
  FilePtr f(std::fopen(fileName.c_str(), "rb"));
  if (!f) return false;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  long size = std::ftell(f.get());
  if (size < 0 || size > INT32_MAX) return false;
  if (std::fseek(f.get(), 0, SEEK_SET) != 0) return false;
  const auto len = static_cast<std::uint64_t>(size);
  // The extra byte gives even an empty file a block, since _reinit(0) allocates none.
  if (!_reinit(len + 1)) return false;
  if (len && std::fread(data, 1, static_cast<std::size_t>(len), f.get()) != len) {
    length = 0;
    return false;
  }
  // _reinit sets neither length nor capacity, so both are recorded here once the bytes are in.
  length = len;
  if (capacity < len + 1) capacity = len + 1;
  return true;
}

// Replaces the content. A buffer over borrowed memory first lets go of it, as it could not grow.
// The loop ends on a read error as well as at the end of input, hence the ferror test.
bool TBuffer::read() {
  // Standard input is read to its end: a pipe has no size to ask for.
  startRewrite();
  length = 0;
  char chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
    if (!addBytes(chunk, n)) return false;
  return !std::ferror(stdin);
}

void TBuffer::write() const {
  // Text already waiting in stdout goes out first, and the second flush pushes these bytes out
  // before returning.
  std::fflush(stdout);
  if (length) std::fwrite(data, 1, static_cast<std::size_t>(length), stdout);
  std::fflush(stdout);
}

// High byte first: 0x1234 is added as 12 34.
bool TBuffer::addUshort(std::uint16_t v) {
  const std::uint8_t b[2] = {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return addBytes(b, 2);
}

bool TBuffer::addUint(std::uint32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  return addBytes(b, 4);
}

// Overwrites four bytes already in the buffer, high byte first, and never lengthens it. The
// position is compared with length before the subtraction, which would otherwise wrap. With ten
// bytes position 6 is the last one accepted; 7 is ignored.
void TBuffer::spliceUint32(std::uint64_t position, std::uint32_t v) {
  if (position > length || length - position < 4) return;
  data[position] = static_cast<std::uint8_t>(v >> 24);
  data[position + 1] = static_cast<std::uint8_t>(v >> 16);
  data[position + 2] = static_cast<std::uint8_t>(v >> 8);
  data[position + 3] = static_cast<std::uint8_t>(v);
}

// Decodes into a separate string first, so invalid Base64 throws while the old content is still
// whole.
void TBuffer::doBase64DecodeForBufferData() {
  std::string decoded = base64Decode(cleanBase64CodedData(view()));
  replaceContent(decoded);
}

bool TBuffer::addEscapedHexRaw(std::string_view text) {
  return appendEscaped(*this, [&](std::string& out) { hexRaw(out, text); });
}

bool TBuffer::addEscapedStringRaw(std::string_view text) {
  appendEscaped(*this, [&](std::string& out) { stringRaw(out, text); });
  return true;
}

// Converts to Windows-1252 before escaping, so the escape test sees the bytes that are really
// written.
bool TBuffer::addEscapedStringISORaw(std::string_view text) {
  return appendEscaped(*this, [&](std::string& out) { stringRaw(out, utf8ToWin1252(text)); });
}

bool TBuffer::addEscapedIndexStringRaw(std::string_view bytes) {
  return appendEscaped(*this, [&](std::string& out) { stringRaw(out, bytes); });
}

bool TBuffer::addEscapedWStringRaw(std::u16string_view text16, bool withBOM) {
  return appendEscaped(*this, [&](std::string& out) { wstringRaw(out, text16, withBOM); });
}

bool TBuffer::addEscapedString(std::string_view text) {
  return appendEscaped(*this, [&](std::string& out) { escapedText(out, text); });
}

// The static forms give a new buffer with just the one string, through the same writers as the add
// forms.
TBuffer TBuffer::escapedHexRaw(std::string_view text) {
  return makeEscaped([&](std::string& out) { hexRaw(out, text); });
}

TBuffer TBuffer::escapedStringRaw(std::string_view text) {
  return makeEscaped([&](std::string& out) { stringRaw(out, text); });
}

TBuffer TBuffer::escapedStringISORaw(std::string_view text) {
  return makeEscaped([&](std::string& out) { stringRaw(out, utf8ToWin1252(text)); });
}

TBuffer TBuffer::escapedIndexStringRaw(std::string_view bytes) {
  return makeEscaped([&](std::string& out) { stringRaw(out, bytes); });
}

TBuffer TBuffer::escapedWStringRaw(std::u16string_view text16, bool withBOM) {
  return makeEscaped([&](std::string& out) { wstringRaw(out, text16, withBOM); });
}

// Decides for both string writers which bytes get a backslash. A byte added here must also be
// caught by the quick test in appendEscapedAsciiRaw, or that function would copy it unescaped.
bool TBuffer::escapeChar(std::uint8_t c) {
  return c == 8 || c == 9 || c == 10 || c == 13 || c == '(' || c == ')' || c == '\\';
}

bool TBuffer::isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 128) return false;
  return true;
}

TBuffer escaped(const std::string& text) {
  return makeEscaped([&](std::string& out) { escapedText(out, text); });
}
