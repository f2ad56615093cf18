/*
 * Checks TBuffer from creation through editing, escaping, files and downloads, mostly by comparing
 * exact bytes. The tests turn on who owns the memory: a buffer with its own block can grow, a
 * plain buffer over the caller's memory is a view that refuses to, and a TOutside works inside the
 * caller's block and throws when the content does not fit. Failures come back in different ways,
 * as false, -1, a null pointer, 0 or an exception, and each test pins the one its call uses. Files
 * go into temporary folders and downloads come from a loopback server, while the download test
 * also swaps the global g_log for its duration.
 */
#include "commons/core/buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <httplib.h>

#include <cstdio>
#include <string>

#include "commons/core/outside.h"
#include "commons/errors.h"
#include "commons/log.h"
#include "tests/support/testutil.h"

using namespace std::string_literals;

namespace {

std::string bytesOf(const TBuffer& b) { return b.to_string(); }

TBuffer bufferOf(std::string_view s) { return TBuffer::create(s); }

}  // namespace

TEST(Buffer, CreateAndBase64) {
  TBuffer b = TBuffer::create("hello");
  EXPECT_EQ(bytesOf(b), "hello");
  EXPECT_EQ(b.reserver(), 5u);

  // The prefix up to the comma, the space and the line feed are all dropped, leaving "QUJD": four
  // characters that decode to three bytes.
  TBuffer d = TBuffer::createByBase64CodedString("data:image/png;base64,QUJ D\n");
  EXPECT_EQ(bytesOf(d), "ABC");
  EXPECT_EQ(d.reserver(), 4u);  // the cleaned text's length

  // Only white space is skipped; another character outside the Base64 alphabet, such as the
  // asterisk, is an error.
  EXPECT_THROW(TBuffer::createByBase64CodedString("QU*D"), EConvertError);

  TBuffer raw = TBuffer::create("SGVs bG8=\r\n");
  raw.doBase64DecodeForBufferData();
  EXPECT_EQ(bytesOf(raw), "Hello");
}

// The result is the common CRC-32 with its four bytes reversed: CB F4 39 26 becomes 26 39 F4 CB. A
// value from another tool has to be swapped before it is compared with this one.
TEST(Buffer, Crc32IsByteSwapped) {
  struct Case {
    std::string text;
    std::uint32_t crc;
  } cases[] = {
      {"123456789", 0x2639F4CB},  // standard CRC 0xCBF43926
      {"", 0x00000000},
      {"a", 0x43BEB7E8},          // standard 0xE8B7BE43
      {"The quick brown fox jumps over the lazy dog", 0x39A34F41},  // standard 0x414FA339
  };
  for (const auto& c : cases) EXPECT_EQ(bufferOf(c.text).CRC32(), c.crc) << c.text;
}

TEST(Buffer, BytePicking) {
  // Positions count from 0, so the evens begin with the first byte.
  TBuffer b = bufferOf("abcdefghij");
  EXPECT_EQ(bytesOf(b.getEvens()), "acegi");
  EXPECT_EQ(bytesOf(b.getOdds()), "bdfhj");
  EXPECT_EQ(bytesOf(b.reverse()), "jihgfedcba");

  // Both calls work in groups of n + 1 bytes. One keeps the first n of each group and drops the
  // last; the other collects those last bytes and then appends whatever follows the final full
  // group.
  struct Case {
    std::uint64_t n;
    const char* dropEvery;
    const char* everyAndRest;
  } cases[] = {
      {3, "abcefgij", "dhij"},   // drop d, h; pick d (3), h (7), rest "ij"
      {1, "acegi", "bdfhj"},     // pick 1,3,5,7,9, nothing after j
      {4, "abcdfghi", "ej"},     // pick e (4), j (9), nothing after j
      {9, "abcdefghi", "j"},
      {10, "abcdefghij", "abcdefghij"},  // no full group: all of it is the rest
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bytesOf(b.getAllDropEvery(c.n)), c.dropEvery) << c.n;
    EXPECT_EQ(bytesOf(b.getEveryAndRest(c.n)), c.everyAndRest) << c.n;
  }
  // Groups of three: "abc" gives c, "def" gives f, and the incomplete "gh" follows unchanged.
  EXPECT_EQ(bytesOf(bufferOf("abcdefgh").getEveryAndRest(2)), "cfgh");
  EXPECT_EQ(bytesOf(TBuffer().getEvens()), "");
}

// Numbers are written with the highest byte first whatever the machine's own order, and appending
// returns whether there was room.
TEST(Buffer, BigEndianAppendsAndSplice) {
  TBuffer b;
  EXPECT_TRUE(b.addUshort(0x0102));
  EXPECT_TRUE(b.addUint(0xA1B2C3D4));
  EXPECT_EQ(bytesOf(b), "\x01\x02\xA1\xB2\xC3\xD4"s);

  // The four bytes are overwritten only if all of them fit: 8 + 4 fits in 12 but not in 11, where
  // nothing is written, not even a part. The size of 3 guards against a check by "size - 4", which
  // would wrap round in unsigned arithmetic.
  struct Case {
    std::size_t size;
    std::uint64_t at;
    std::string want;
  } cases[] = {
      {12, 8, std::string(8, '.') + "\x12\x34\x56\x78"},
      {11, 8, std::string(11, '.')},
      {12, 0, "\x12\x34\x56\x78" + std::string(8, '.')},
      {3, 0, std::string(3, '.')},
      {12, 100, std::string(12, '.')},
  };
  for (const auto& c : cases) {
    TBuffer s = bufferOf(std::string(c.size, '.'));
    s.spliceUint32(c.at, 0x12345678);
    EXPECT_EQ(bytesOf(s), c.want) << c.size << "@" << c.at;
  }
  char outside[2] = {0, 0};
  TBuffer borrowed(outside, 2);
  EXPECT_FALSE(borrowed.addUshort(1));
}

TEST(Buffer, EscapeCharAndAscii) {
  // All 256 values are tried, so the set is exact: form feed (12), for example, is not in it.
  for (int c = 0; c < 256; ++c) {
    bool want = c == 8 || c == 9 || c == 10 || c == 13 || c == '(' || c == ')' || c == '\\';
    EXPECT_EQ(TBuffer::escapeChar(static_cast<std::uint8_t>(c)), want) << c;
  }
  EXPECT_TRUE(TBuffer::isAscii(""));
  EXPECT_TRUE(TBuffer::isAscii("plain \x7F"));
  EXPECT_FALSE(TBuffer::isAscii("caf\xC3\xA9"));
}

// The round and angle brackets follow PDF's string syntax. Line ends become a backslash and a
// letter, while tab and backspace keep their raw byte after the backslash. The ISO form turns
// UTF-8 into single bytes: the euro sign becomes 0x80, as in Windows-1252, and a character with no
// such byte becomes a question mark. Literals holding a zero byte need the s suffix, or the text
// would end there.
TEST(Buffer, EscapedStrings) {
  struct Case {
    const char* name;
    TBuffer got;
    std::string want;
  } cases[] = {
      {"raw", TBuffer::escapedStringRaw("a(b)\\c"), "(a\\(b\\)\\\\c)"},
      {"raw empty", TBuffer::escapedStringRaw(""), "()"},
      {"raw tab and backspace", TBuffer::escapedStringRaw("\t\b"), "(\\\t\\\b)"},
      // A backslash before a raw line end is a continuation: the line end would vanish.
      {"raw line feed", TBuffer::escapedStringRaw("a\nb"), "(a\\nb)"},
      {"raw carriage return", TBuffer::escapedStringRaw("a\r\nb"), "(a\\r\\nb)"},
      {"hex", TBuffer::escapedHexRaw("AB"), "<4142>"},
      {"hex high bytes", TBuffer::escapedHexRaw("\x00\xff\x0a"s), "<00FF0A>"},
      {"hex empty", TBuffer::escapedHexRaw(""), "<>"},
      {"index", TBuffer::escapedIndexStringRaw("\x00\x28\x5C\x0A\x0D\x29"s), "(\x00\\(\\\\\\n\\r\\))"s},
      {"iso", TBuffer::escapedStringISORaw("caf\xC3\xA9 (\xE2\x82\xAC) \xE4\xB8\xAD"), "(caf\xE9 \\(\x80\\) ?)"},
      {"iso line feed", TBuffer::escapedStringISORaw("x\ny"), "(x\\ny)"},
  };
  for (const auto& c : cases) EXPECT_EQ(bytesOf(c.got), c.want) << c.name;
}

// Each UTF-16 unit is written as two bytes, high byte first, and escaping is then applied to each
// byte. U+0129 is 01 29, and 29 is a closing bracket that would end the string early if left bare.
// The byte order mark FE FF is written only on request.
TEST(Buffer, EscapedWideStrings) {
  struct Case {
    const char* name;
    std::u16string text;
    bool bom;
    std::string want;
  } cases[] = {
      {"bom", u"A", true, "(\xFE\xFF\x00\x41)"s},
      {"no bom", u"A", false, "(\x00\x41)"s},
      {"ascii escapes", u"(\\)", false, "(\x00\\(\x00\\\\\x00\\))"s},
      {"soft hyphen dropped", u"a\u00ADb", false, "(\x00\x61\x00\x62)"s},
      {"line ends", u"\n\r", false, "(\x00\\n\x00\\r)"s},
      // Bytes of units above 0x7F that are "(", ")" or "\" are escaped as well.
      {"U+5C0F", u"\u5C0F", false, "(\\\\\x0F)"s},
      {"U+0129", u"\u0129", false, "(\x01\\))"s},
      {"U+2828", u"\u2828", false, "(\\(\\()"s},
      {"U+0D0A", u"\u0D0A", false, "(\\r\\n)"s},
      {"U+00E9", u"\u00E9", false, "(\x00\xE9)"s},
  };
  for (const auto& c : cases) EXPECT_EQ(bytesOf(TBuffer::escapedWStringRaw(c.text, c.bom)), c.want) << c.name;
}

// Pure ASCII takes the one-byte form; a single character beyond it switches the whole string to
// UTF-16 with the byte order mark. U+1F600 lies 0xF600 above 0x10000, which splits into 0x3D and
// 0x200 and so gives D83D DE00.
TEST(Buffer, AddEscapedStringPicksTheForm) {
  TBuffer b;
  EXPECT_TRUE(b.addEscapedString("\xC3\xA9"));
  EXPECT_EQ(bytesOf(b), "(\xFE\xFF\x00\xE9)"s);
  TBuffer plain;
  EXPECT_TRUE(plain.addEscapedString("Title (draft)"));
  EXPECT_EQ(bytesOf(plain), "(Title \\(draft\\))");
  EXPECT_EQ(bytesOf(escaped("\xC3\xA9")), "(\xFE\xFF\x00\xE9)"s);
  EXPECT_EQ(bytesOf(escaped("ab")), "(ab)");
  // Characters beyond the basic plane go as surrogate pairs.
  EXPECT_EQ(bytesOf(escaped("\xF0\x9F\x98\x80")), "(\xFE\xFF\xD8\x3D\xDE\x00)"s);
}

// Every call adds a complete string with its own brackets after what is already there, so the
// expected text is the pieces in call order.
TEST(Buffer, AddFormsAppend) {
  TBuffer b = bufferOf("x");
  EXPECT_TRUE(b.addEscapedHexRaw("A"));
  EXPECT_TRUE(b.addEscapedStringRaw("("));
  EXPECT_TRUE(b.addEscapedStringISORaw("\xC3\xA9"));
  EXPECT_TRUE(b.addEscapedIndexStringRaw("\x01"));
  EXPECT_TRUE(b.addEscapedWStringRaw(u"B", false));
  EXPECT_EQ(bytesOf(b), "x<41>(\\()(\xE9)(\x01)(\x00\x42)"s);
  char outside[1] = {0};
  TBuffer borrowed(outside, 1);
  EXPECT_TRUE(borrowed.addEscapedStringRaw("a"));  // always true, even when refused
  EXPECT_FALSE(borrowed.addEscapedHexRaw("a"));
}

TEST(Buffer, SaveAndLoad) {
  TempDir dir;
  // The zero byte, the CR LF pair and 0xFF would expose a save that stops at a terminator or
  // translates line ends.
  std::string binary = "\x00\x01\r\n\xFF tail"s;
  TBuffer b = bufferOf(binary);
  EXPECT_EQ(b.save(dir / "out.bin"), 1);
  EXPECT_EQ(readFile(dir / "out.bin"), binary);
  // With true the content is appended, so the file now holds it twice.
  EXPECT_EQ(b.save(dir / "out.bin", true), 1);
  EXPECT_EQ(readFile(dir / "out.bin"), binary + binary);
  // A missing folder is not created; the save reports -1.
  EXPECT_EQ(b.save(dir / "missing/out.bin"), -1);

  TBuffer l;
  ASSERT_TRUE(l.load(dir / "out.bin"));
  EXPECT_EQ(bytesOf(l), binary + binary);
  EXPECT_TRUE(l.addChars("!"));
  EXPECT_EQ(l.size(), 2 * binary.size() + 1);

  auto f = TBuffer::loadFromFile(dir / "out.bin");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(bytesOf(*f), binary + binary);
  // The file has only 20 bytes, yet the capacity is 1024, unlike create(), which reserves exactly
  // the text's length.
  EXPECT_EQ(f->reserver(), 1024u);

  dir.write("empty", "");
  // An empty file still gives a buffer, so a null result means that loading failed.
  auto e = TBuffer::loadFromFile(dir / "empty");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->size(), 0u);
}

// A saved file is replaced as a whole: a reader never meets half of it.
TEST(Buffer, SaveReplacesTheWholeFile) {
  TempDir dir;
  const std::string target = dir.write("font.ttf", "the old bytes");
  EXPECT_TRUE(replacesWhole(target, [&] { EXPECT_EQ(bufferOf("new").save(target), 1); }));
  // The new text is shorter than the old one, so writing over the file in place without cutting it
  // would leave "new old bytes".
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left
}

// A folder is tried as well as a missing path because Linux lets a folder be opened for reading
// and fails only at the read. A failed load must leave the earlier content alone. The checksum
// reports failure as 0, which is also the value for an empty buffer.
TEST(Buffer, LoadFailsCleanlyOnMissingFileOrFolder) {
  TempDir dir;
  dir.mkdir("sub");
  TBuffer b = bufferOf("keep");
  EXPECT_FALSE(b.load(dir / "missing"));
  EXPECT_FALSE(b.load(dir / "sub"));
  EXPECT_FALSE(b.load(dir.path()));
  EXPECT_EQ(bytesOf(b), "keep");
  EXPECT_EQ(TBuffer::loadFromFile(dir / "missing"), nullptr);
  EXPECT_EQ(TBuffer::loadFromFile(dir / "sub"), nullptr);
  EXPECT_EQ(TBuffer::loadFromBase64DecodedFile(dir / "missing"), nullptr);
  EXPECT_EQ(TBuffer::crc32FromFile(dir / "missing"), 0u);
  EXPECT_EQ(TBuffer::crc32FromFile(dir / "sub"), 0u);
}

TEST(Buffer, FileHelpers) {
  TempDir dir;
  dir.write("digits", "123456789");
  EXPECT_EQ(TBuffer::crc32FromFile(dir / "digits"), 0x2639F4CBu);
  // Without the prefix, line ends and spaces this is "SGVsbG8gd29ybGQ=", 16 characters that decode
  // to 11 bytes.
  dir.write("img.b64", "data:image/png;base64,SGVs\r\nbG8g\n d29y bGQ=\n");
  auto b = TBuffer::loadFromBase64DecodedFile(dir / "img.b64");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(bytesOf(*b), "Hello world");
  dir.write("bad.b64", "@@@@");
  // Bad content throws, whereas a file that cannot be read gives null, so callers have two
  // failures to handle.
  EXPECT_THROW(TBuffer::loadFromBase64DecodedFile(dir / "bad.b64"), EConvertError);
}

TEST(Buffer, ReaderOverBuffer) {
  TBuffer b = bufferOf("ab\r\ncd");
  TReader r = b.getReader();
  EXPECT_EQ(r.owner(), &b);
  EXPECT_EQ(r.read_line(0), "ab");
  // The line is returned without its CR LF, but the position moves past both: 2 + 2 = 4. The
  // reader refers to the buffer itself, so it must not outlive it.
  EXPECT_EQ(r.tell(), 4u);
}

TEST(Buffer, LoadFromUrl) {
  LoopbackServer srv;
  srv.server().Get("/font.ttf", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\x00\x01\x00\x00 glyphs"s, "application/octet-stream");
  });
  srv.server().Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
  srv.start();

  TempDir logs;
  logs.mkdir("logs");
  auto log = std::make_shared<TLog>(logs.path(), "buffer", LogOut::File, true, true, false, false, false);
  std::shared_ptr<TLog> saved = g_log;
  g_log = log;
  // Restoring in a destructor matters because a failed ASSERT returns from the test at once, and
  // later tests would otherwise keep logging to this one's file.
  struct Restore {
    std::shared_ptr<TLog> old;
    ~Restore() { g_log = old; }
  } restore{saved};

  auto b = TBuffer::loadFromURL(srv.url("/font.ttf"));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(bytesOf(*b), "\x00\x01\x00\x00 glyphs"s);
  EXPECT_EQ(srv.hits("/font.ttf"), 1);

  EXPECT_EQ(TBuffer::loadFromURL(srv.url("/missing")), nullptr);  // 404: a warning, no throw
  EXPECT_EQ(TBuffer::loadFromURL(srv.url("/empty")), nullptr);    // nothing arrived
  // A file address is refused too, though the attempt is still logged, as checked below.
  EXPECT_EQ(TBuffer::loadFromURL("file:///etc/hostname"), nullptr);

  const std::string text = readFile(log->logPathFilename());
  EXPECT_NE(text.find(": Fetch data from: '" + srv.url("/font.ttf") + "'"), std::string::npos) << text;
  EXPECT_NE(text.find(": Fetch data from: 'file:///etc/hostname'"), std::string::npos) << text;
  // The failed download is a warning naming the status.
  std::size_t warning = text.find("! ");
  ASSERT_NE(warning, std::string::npos) << text;
  // The search starts at the warning, so digits in an address logged before it, such as the port,
  // cannot match.
  EXPECT_NE(text.find("404", warning), std::string::npos) << text;
}

// ---- Moves and reloads between buffers that own their block and buffers over the
// caller's memory. Freeing a block that was never allocated, or leaking one, shows
// under AddressSanitizer.

TEST(BorrowedBuffer, MovingAnOutsideBufferHandsOnAReadOnlyView) {
  char block[4] = {'a', 'b', 'c', 'd'};
  {
    // An equal pointer below proves that the bytes were not copied. The two kinds refuse growth
    // differently: the plain buffer returns false, while the emptied TOutside still throws.
    TOutside o(block, 4);
    TBuffer b(std::move(o));
    EXPECT_EQ(b.ptr(), reinterpret_cast<std::uint8_t*>(block));
    EXPECT_EQ(bytesOf(b), "abcd");
    EXPECT_FALSE(b.addByte('x'));  // a plain buffer never grows the caller's block
    EXPECT_EQ(o.size(), 0u);       // NOLINT(bugprone-use-after-move)
    EXPECT_THROW(o.addByte('x'), TException);

    TOutside o2(block, 4);
    TBuffer c = TBuffer::create("owned");
    c = std::move(o2);  // the owned block is freed, the caller's is not taken over
    EXPECT_EQ(c.ptr(), reinterpret_cast<std::uint8_t*>(block));
    EXPECT_EQ(bytesOf(c), "abcd");
  }  // destroying b and c must not free the stack array
  EXPECT_EQ(std::string(block, 4), "abcd");
}

TEST(BorrowedBuffer, AssigningIntoAnOutsideBufferCopiesInPlace) {
  char block[4] = {0, 0, 0, 0};
  TOutside o(block, 4);
  // Assigning through a base reference checks that the object's real kind decides what happens,
  // not the type it is seen as.
  TBuffer& asBuffer = o;
  TBuffer owned = TBuffer::create("wxyz");
  asBuffer = std::move(owned);  // the outside buffer cannot take over a heap block
  EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block));
  EXPECT_EQ(std::string(block, 4), "wxyz");
  asBuffer = TBuffer::create("ab");
  EXPECT_EQ(bytesOf(o), "ab");
  TBuffer tooBig = TBuffer::create("12345");
  // Five bytes cannot fit in a block of four. Copying and moving both throw, and the buffer still
  // points at the caller's block afterwards.
  EXPECT_THROW(asBuffer = tooBig, TException);
  EXPECT_THROW(asBuffer = std::move(tooBig), TException);
  EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block));
}

TEST(BorrowedBuffer, MovingAWrapLeavesTheSourceAPlainBuffer) {
  const char text[] = "xyz";
  TBuffer wrap(text, 3);
  TBuffer b(std::move(wrap));
  EXPECT_EQ(b.ptr(), reinterpret_cast<const std::uint8_t*>(text));
  EXPECT_FALSE(b.addByte('!'));
  // The moved-from buffer has let go of the view, so it can allocate a block of its own and be
  // used again.
  EXPECT_TRUE(wrap.addChars("new"));  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(bytesOf(wrap), "new");
  TBuffer c;
  c = std::move(b);
  EXPECT_EQ(c.ptr(), reinterpret_cast<const std::uint8_t*>(text));
  c = wrap;  // copying into a view gives it a block of its own
  EXPECT_NE(c.ptr(), reinterpret_cast<const std::uint8_t*>(text));
  EXPECT_TRUE(c.addChars("!"));
  EXPECT_EQ(bytesOf(c), "new!");
  EXPECT_STREQ(text, "xyz");
}

TEST(BorrowedBuffer, ReloadingAWrapTakesABlockOfItsOwn) {
  TempDir dir;
  const std::string file = dir.write("f.bin", "file content");
  char block[] = "caller's bytes";
  // The size leaves out the terminator, making 14 bytes. The 12 of the file would fit there, so
  // the changed pointer below shows that a plain view is never loaded into, even with room.
  TBuffer wrap(block, sizeof block - 1);
  ASSERT_TRUE(wrap.load(file));  // the loaded block is freed with the buffer (no leak)
  EXPECT_NE(wrap.ptr(), reinterpret_cast<std::uint8_t*>(block));
  EXPECT_EQ(bytesOf(wrap), "file content");
  EXPECT_TRUE(wrap.addChars(" and more"));  // appends work on the buffer's own block
  EXPECT_EQ(bytesOf(wrap), "file content and more");
  EXPECT_STREQ(block, "caller's bytes");

  // freeMem() on a view only lets go of the caller's block; the next append then allocates.
  TBuffer freed(block, 4);
  freed.freeMem();
  EXPECT_TRUE(freed.addChars("own"));
  EXPECT_EQ(bytesOf(freed), "own");

  // An outside buffer loads into the caller's memory, within its size.
  char room[32];
  TOutside o(room, sizeof room);
  ASSERT_TRUE(o.load(file));
  EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(room));
  EXPECT_EQ(bytesOf(o), "file content");
  char tiny[4];
  TOutside small(tiny, sizeof tiny);
  EXPECT_THROW(small.load(file), TException);
}

// Decoding shortens the data, four characters to three bytes here. A plain view gets a new block
// so that the caller's constant text is untouched, while a TOutside decodes within the caller's
// memory and keeps its pointer.
TEST(BorrowedBuffer, Base64DecodingKeepsTheContent) {
  const char coded[] = "QUJD";
  TBuffer wrap(coded, 4);
  wrap.doBase64DecodeForBufferData();
  EXPECT_EQ(bytesOf(wrap), "ABC");
  EXPECT_NE(wrap.ptr(), reinterpret_cast<const std::uint8_t*>(coded));
  EXPECT_STREQ(coded, "QUJD");

  char block[] = "QUJD";
  TOutside o(block, 4);
  o.doBase64DecodeForBufferData();
  EXPECT_EQ(bytesOf(o), "ABC");
  EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block));

  TBuffer owned = TBuffer::create("QUJD");
  owned.doBase64DecodeForBufferData();
  EXPECT_EQ(bytesOf(owned), "ABC");
}
