#pragma once
// A byte buffer on TMemory: files, Base64, URLs, standard streams, CRC-32, byte picking,
// big-endian appends and the escaping of texts into PDF string syntax.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "commons/core/memory.h"
#include "commons/core/reader.h"

class TBuffer : public TMemory {
public:
  explicit TBuffer(std::uint64_t step = 48, std::uint64_t unused = 0) : TMemory(step, unused) {}
  explicit TBuffer(std::string_view bytes) : TMemory(bytes) {}
  explicit TBuffer(const TBytes& bytes) : TMemory(bytes) {}
  explicit TBuffer(const TMemory& other) : TMemory(other) {}
  TBuffer(const void* pointer, std::uint64_t count) : TMemory(pointer, count) {}
  TBuffer(const TBuffer& other) = default;
  TBuffer(TBuffer&& other) noexcept = default;
  TBuffer& operator=(const TBuffer& other) = default;
  TBuffer& operator=(TBuffer&& other) = default;
  ~TBuffer() override = default;

  static TBuffer create(std::string_view text);
  // Throws EConvertError on invalid Base64.
  static TBuffer createByBase64CodedString(std::string_view text);
  static std::unique_ptr<TBuffer> loadFromFile(const std::string& name);
  static std::unique_ptr<TBuffer> loadFromBase64DecodedFile(const std::string& name);
  // Logs the fetch; a download failure is logged as a warning and gives null.
  static std::unique_ptr<TBuffer> loadFromURL(const std::string& url);
  static std::uint32_t crc32FromFile(const std::string& name);

  // Byte-swapped CRC-32: "123456789" gives 0x2639F4CB.
  virtual std::uint32_t CRC32() const;
  virtual TBuffer getEvens() const;
  virtual TBuffer getOdds() const;
  virtual TBuffer getAllDropEvery(std::uint64_t n) const;
  virtual TBuffer getEveryAndRest(std::uint64_t n) const;
  virtual TBuffer reverse() const;
  virtual TReader getReader() const;
  // 1, or -1 when the file cannot be opened.
  virtual int save(const std::string& fileName, bool append = false) const;
  // False when the file cannot be opened or measured (a folder is not a file).
  virtual bool load(const std::string& fileName);
  virtual bool read();
  virtual void write() const;
  virtual bool addUshort(std::uint16_t v);
  virtual bool addUint(std::uint32_t v);
  virtual void doBase64DecodeForBufferData();
  virtual bool addEscapedHexRaw(std::string_view text);
  virtual bool addEscapedStringRaw(std::string_view text);
  virtual bool addEscapedStringISORaw(std::string_view text);
  virtual bool addEscapedIndexStringRaw(std::string_view bytes);
  virtual bool addEscapedWStringRaw(std::u16string_view text16, bool withBOM);
  virtual bool addEscapedString(std::string_view text);
  virtual void spliceUint32(std::uint64_t position, std::uint32_t v);

  // "<4142>"
  static TBuffer escapedHexRaw(std::string_view text);
  // "(a\(b\)\\c)"; LF and CR are written as \n and \r.
  static TBuffer escapedStringRaw(std::string_view text);
  // UTF-8 -> Windows-1252 ("?" outside it), then as escapedStringRaw.
  static TBuffer escapedStringISORaw(std::string_view text);
  // Raw glyph codes, escaped as escapedStringRaw.
  static TBuffer escapedIndexStringRaw(std::string_view bytes);
  // "(" [FE FF] units big-endian (soft hyphen dropped; "(", ")", "\" bytes escaped) ")".
  static TBuffer escapedWStringRaw(std::u16string_view text16, bool withBOM);
  // True for the bytes 8, 9, 10, 13, "(", ")" and "\".
  static bool escapeChar(std::uint8_t c);
  static bool isAscii(std::string_view text);
};

// The text as a PDF string: UTF-16 with BOM when it has a byte >= 128, else plain.
TBuffer escaped(const std::string& text);
// The literal string forms of escapedStringRaw and escapedWStringRaw appended to a text,
// for writers that build their operators in place.
void appendEscapedStringRaw(std::string& out, std::string_view bytes);
void appendEscapedWStringRaw(std::string& out, std::u16string_view text16, bool withBOM);
// appendEscapedStringRaw for bytes that are all ASCII; false, with nothing appended, when
// one is not.
bool appendEscapedAsciiRaw(std::string& out, std::string_view bytes);
