/*
 * Exercises TMemory, a byte block that grows on append and can deflate, inflate and hash its
 * content, and TOutside, which keeps the same calls inside an array owned by the caller and throws
 * once that array is full. The tests build their own blocks, so they share no state and can run in
 * any order. Fixed inputs come from two helpers, one readable and one hard to compress. Refused
 * operations are checked twice: for the false result or exception, and often for content that has
 * stayed as it was.
 */
#include "commons/core/memory.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "commons/core/outside.h"
#include "commons/errors.h"

namespace {

// Each digit equals its own index, so the text expected from a chunk can be read straight off its
// start and count.
std::string ten() { return "0123456789"; }

// The fixed seed yields the same bytes on each run. They hardly deflate, which gives the tests
// long streams to cut and input that does not fit back into its own size.
std::string noisy(std::size_t n) {
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen());
  return s;
}

}  // namespace

TEST(Memory, EmptyBlock) {
  TMemory m;
  EXPECT_EQ(m.size(), 0u);
  // Reads on an empty block answer zero or an empty view instead of failing, so callers need no
  // size check first.
  EXPECT_EQ(m.last(), 0);
  EXPECT_EQ(m.getAt(0), 0);
  EXPECT_TRUE(m.pointChunk(0, 0).empty());
  EXPECT_EQ(m.MD5(), "D41D8CD98F00B204E9800998ECF8427E");
  // 48 is the step of a block built without one. Below, a block made from an empty view and a
  // borrowed one report it too.
  EXPECT_EQ(m.reserver(), 48u);
  EXPECT_EQ(m.ptr(), nullptr);  // nothing allocated until the first append
  EXPECT_FALSE(m.isCompressed());
}

TEST(Memory, ConstructorsCopyOrBorrow) {
  TMemory fromText(std::string_view("abc"));
  EXPECT_EQ(fromText.to_string(), "abc");
  // The step is taken from the text length, 3 here. An empty text would make it 0, so the default
  // is expected in that case.
  EXPECT_EQ(fromText.reserver(), 3u);
  TMemory empty{std::string_view()};
  EXPECT_EQ(empty.reserver(), 48u);

  TMemory copy(fromText);
  EXPECT_EQ(copy.to_string(), "abc");
  // The copy needs its own storage, or a later append to one block could change or move the bytes
  // of the other.
  EXPECT_NE(copy.ptr(), fromText.ptr());

  char outside[] = "xyz";
  TMemory borrowed(outside, 3);
  EXPECT_EQ(borrowed.ptr(), reinterpret_cast<std::uint8_t*>(outside));
  EXPECT_EQ(borrowed.reserver(), 48u);
  EXPECT_EQ(borrowed.to_string(), "xyz");
}

TEST(Memory, AppendsRefusedOnBorrowedAndEmpty) {
  char outside[] = "xyz";
  TMemory borrowed(outside, 3);
  EXPECT_FALSE(borrowed.addByte('a'));
  EXPECT_FALSE(borrowed.addBytes("ab"));
  EXPECT_FALSE(borrowed.addChars("ab"));
  // The operator's result is not looked at, so unchanged content is the one sign that the append
  // was refused.
  borrowed += std::string_view("ab");
  EXPECT_EQ(borrowed.to_string(), "xyz");
  borrowed.freeMem();  // must not free the caller's array
  EXPECT_STREQ(outside, "xyz");

  TMemory m;
  // Having nothing to append also gives false, so a false result alone does not tell a caller that
  // the block is borrowed.
  EXPECT_FALSE(m.addBytes(std::string_view()));
  EXPECT_FALSE(m.addChars(""));
  EXPECT_EQ(m.size(), 0u);
}

TEST(Memory, AppendsAndOperators) {
  TMemory m(4);
  EXPECT_TRUE(m.addByte('a'));
  EXPECT_TRUE(m.addBytes("bc"));
  EXPECT_TRUE(m.addChars("de"));
  m += std::string_view("f");
  m += TBytes{'g', 'h'};
  TMemory other(std::string_view("ij"));
  m += other;
  EXPECT_EQ(m.to_string(), "abcdefghij");
  EXPECT_EQ(m.last(), 'j');
  EXPECT_EQ(m.getAt(2), 'c');
  // Index 10 is one past the last of ten bytes. It reads as 0, so a stored zero byte and a read
  // past the end look alike.
  EXPECT_EQ(m.getAt(10), 0);
  EXPECT_EQ(m.position(), 10u);
  m += m;  // appending itself survives the block moving while it grows
  EXPECT_EQ(m.to_string(), "abcdefghijabcdefghij");
  // clear resets the length but keeps the allocation, unlike freeMem, so a reused block can fill
  // the same memory again.
  m.clear();
  EXPECT_EQ(m.size(), 0u);
  EXPECT_NE(m.ptr(), nullptr);
}

TEST(Memory, GrowthIsGeometric) {
  TMemory m(16);
  // cap starts at 0, so the very first allocation is counted as well.
  std::uint64_t reallocations = 0, cap = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    ASSERT_TRUE(m.addByte(static_cast<std::uint8_t>(i)));
    if (m.allocated() != cap) {
      ++reallocations;
      cap = m.allocated();
    }
    // The comparison is strict: at least one spare byte must remain after each append, even when
    // the content has just reached a boundary.
    ASSERT_GT(m.allocated(), m.size());
  }
  // A fixed step of 16 would need 62500 reallocations.
  EXPECT_LT(reallocations, 64u);
  // The stored byte is i modulo 256, so index 300 holds 44. These oldest bytes have been through
  // all the moves of the block, so a growth that lost content would show here.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(m.getAt(i), static_cast<std::uint8_t>(i));
}

TEST(Memory, StepIsTheLeastGrowth) {
  TMemory m(1000);
  m.addByte('a');
  EXPECT_GE(m.allocated(), 1000u);
  // With a step of 1 the need decides the growth: 5000 bytes arrive in one call and must fit at
  // once, with room to spare.
  TMemory big(1);
  std::string chunk(5000, 'x');
  big.addBytes(chunk);
  EXPECT_GT(big.allocated(), 5000u);
  EXPECT_EQ(big.to_string(), chunk);
}

TEST(Memory, Chunks) {
  // The string from ten() dies at the end of this statement, so the block must have copied it for
  // the checks below to hold.
  TMemory m{std::string_view(ten())};
  // A count of 0 means "up to the end", so {3, 0} gives "3456789". A count that reaches too far is
  // cut, so {8, 5} gives "89", and a start at or past the length, 10 or 11, gives an empty result.
  struct Case {
    std::uint64_t start, count;
    const char* want;
  } cases[] = {
      {8, 5, "89"}, {10, 1, ""}, {3, 0, "3456789"}, {0, 0, "0123456789"}, {2, 3, "234"}, {11, 0, ""}, {9, 1, "9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m.pointChunk(c.start, c.count), c.want) << c.start << "," << c.count;
    EXPECT_EQ(m.getChunk(c.start, c.count), c.want) << c.start << "," << c.count;
  }
  // A view shares the block; a copy does not.
  EXPECT_EQ(m.pointChunk(2, 1).data(), reinterpret_cast<const char*>(m.ptr() + 2));

  // Without arguments the whole content is copied. The caller owns the result and releases it with
  // std::free, so it must not come from new[].
  std::uint8_t* copy = m.copyChunk();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::memcmp(copy, "0123456789", 10), 0);
  std::free(copy);
}

// Bytes are dropped from the end only when the count is smaller than the size: 10 less 2 leaves 8,
// then 8, 0 and 20 all leave 8. Emptying a block therefore takes clear, not backward.
TEST(Memory, Backward) {
  TMemory m{std::string_view(ten())};
  m.backward(2);
  EXPECT_EQ(m.size(), 8u);
  m.backward(8);  // equal to the length: nothing changes
  EXPECT_EQ(m.size(), 8u);
  m.backward(0);
  EXPECT_EQ(m.size(), 8u);
  m.backward(20);  // more than there is: refused rather than wrapping round
  EXPECT_EQ(m.size(), 8u);
}

TEST(Memory, Md5OfKnownInputs) {
  struct Case {
    const char* text;
    const char* md5;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
  };
  for (const auto& c : cases) {
    // addChars appends, so each row needs a fresh block. In the first row nothing is appended, and
    // the digest is taken of a block that has no memory yet.
    TMemory m;
    m.addChars(c.text);
    EXPECT_EQ(m.MD5(), c.md5) << c.text;
  }
}

TEST(Memory, RandomizeKeepsLineEndsAndUsesLettersAndDigits) {
  // '#' is neither letter nor digit, so any filler byte left unreplaced fails the check below. The
  // 2000 of them make it very unlikely that digits, capitals or small letters are missing by
  // chance.
  std::string text = "line one\r\nline two\n" + std::string(2000, '#');
  TMemory m{std::string_view(text)};
  m.randomizeContents();
  ASSERT_EQ(m.size(), text.size());
  bool digit = false, upper = false, lower = false;
  for (std::uint64_t i = 0; i < m.size(); ++i) {
    char c = static_cast<char>(m.getAt(i));
    if (text[i] == '\n' || text[i] == '\r') {
      EXPECT_EQ(c, text[i]);
      continue;
    }
    // The cast matters: the character tests of the C library are undefined for negative values
    // other than EOF, which a plain char may hold.
    ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << int(c);
    digit |= std::isdigit(static_cast<unsigned char>(c)) != 0;
    upper |= std::isupper(static_cast<unsigned char>(c)) != 0;
    lower |= std::islower(static_cast<unsigned char>(c)) != 0;
  }
  EXPECT_TRUE(digit && upper && lower);
}

TEST(Memory, CompressRoundTrip) {
  for (const std::string& text : {std::string("a"), std::string(100000, 'q'), noisy(70000),
                                  std::string("BT /F1 12 Tf (Hello) Tj ET\n")}) {
    TMemory m{std::string_view(text)};
    ASSERT_TRUE(m.comp());
    // A zlib stream: header 0x78, a check that makes the first two bytes a multiple of 31.
    ASSERT_GE(m.size(), 6u);
    EXPECT_EQ(m.getAt(0), 0x78);
    // For example, the header 0x78 0x9C reads as 30876, which is 31 * 996.
    EXPECT_EQ(((m.getAt(0) << 8) | m.getAt(1)) % 31, 0);
    ASSERT_TRUE(m.uncomp());
    EXPECT_EQ(m.to_string(), text);
  }
}

TEST(Memory, CompressEmptyGivesAStream) {
  TMemory m;
  ASSERT_TRUE(m.comp());
  // Even no data at all has a zlib stream, made of header, end marker and check. That is why
  // uncomp below succeeds and yields size 0.
  EXPECT_GT(m.size(), 0u);
  ASSERT_TRUE(m.uncomp());
  EXPECT_EQ(m.size(), 0u);
}

TEST(Memory, UncompressEmptyIsFalse) {
  TMemory m;
  // Zero bytes are answered with false, whereas damaged data throws, so callers have to handle
  // both outcomes.
  EXPECT_FALSE(m.uncomp());
}

TEST(Memory, UncompressBadOrTruncatedDataFails) {
  TMemory packed{std::string_view(noisy(50000))};
  ASSERT_TRUE(packed.comp());
  const std::string stream = packed.to_string();

  // The cuts stop the inflater at different stages: before any data, halfway through, and after
  // all data but without the four-byte checksum. The last shows that complete output is not
  // enough; the stream must also reach its end.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not zlib", "this is not a zlib stream"},
      {"truncated in the middle", stream.substr(0, stream.size() / 2)},
      {"truncated before the check", stream.substr(0, stream.size() - 4)},
      {"header only", stream.substr(0, 2)},
  };
  for (const auto& c : cases) {
    TMemory m{std::string_view(c.bytes)};
    try {
      m.uncomp();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const TException& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Error: ", 0), 0u) << c.name << ": " << e.what();
    }
  }
  TMemory bad{std::string_view("this is not a zlib stream")};
  // The inner catch compares the exact text and then rethrows, so the outer macro can still
  // confirm the type. -3 is zlib's code for a data error.
  EXPECT_THROW(
      {
        try {
          bad.uncomp();
        } catch (const TException& e) {
          EXPECT_STREQ(e.what(), "Error: -3");
          throw;
        }
      },
      TException);
}

TEST(Memory, UncompressWithHintAndRawWindow) {
  std::string text(3000, 'z');
  TMemory m;
  // _comp and _uncomp take their input as an argument and return the result, so an empty block is
  // enough to call them on.
  std::string packed = m._comp(text, 9);
  EXPECT_EQ(m._uncomp(packed, 1, 15), text);  // a tiny hint only means more doubling
  EXPECT_EQ(m._uncomp(packed, 5000, 15), text);
}

TEST(Memory, HighlyCompressibleDataExpands) {
  // Far more output than twice the input: the area must double many times.
  std::string text(8 * 1024 * 1024, '\0');
  TMemory m{std::string_view(text)};
  ASSERT_TRUE(m.comp());
  // Even an area of 40000 bytes, twice this bound, would have to double eight times to hold the
  // 8388608 bytes of output.
  EXPECT_LT(m.size(), 20000u);
  ASSERT_TRUE(m.uncomp());
  EXPECT_EQ(m.size(), text.size());
}

TEST(Memory, InflatingStopsAtTheCallersLimit) {
  // 8 MB of zeros packs into a few kB: a small stream must not be allowed to grow without end.
  const std::string text(8 * 1024 * 1024, '\0');
  TMemory m;
  const std::string packed = m._comp(text, 9);
  // 0 is a real limit here, not a way to switch the limit off. The last value is one byte short of
  // the output and catches a check that is off by one; the exact size is accepted further down.
  for (std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{1000}, std::uint64_t{8 * 1024 * 1024 - 1}}) {
    SCOPED_TRACE(limit);
    try {
      m._uncomp(packed, 0, 15, limit);
      ADD_FAILURE() << "no error";
    } catch (const TException& e) {
      EXPECT_EQ(std::string(e.what()), "Error: inflated data larger than the limit of " + std::to_string(limit) + " bytes");
    }
    // A size hint above the limit changes nothing.
    EXPECT_THROW(m._uncomp(packed, 16 * 1024 * 1024, 15, limit), TException);
  }
  EXPECT_EQ(m._uncomp(packed, 0, 15, text.size()).size(), text.size());  // exactly the limit is fine
  TMemory b{std::string_view(packed)};
  EXPECT_THROW(b.uncomp(4096), TException);
  EXPECT_EQ(b.to_string(), packed);  // a refused stream leaves the content as it was
  // The same block inflates after the refusal, so a caller may try again with a larger limit.
  ASSERT_TRUE(b.uncomp(text.size()));
  EXPECT_EQ(b.size(), text.size());
  // The default may be raised but must not drop below 67108864, eight times the text used here.
  EXPECT_GE(kMaxInflatedBytes, 64u * 1024 * 1024);
}

TEST(Memory, CleanBase64CodedData) {
  // Everything up to and including "base64," is dropped when something stands before it, so
  // "xbase64," leaves nothing. At index 0 it is kept as content. Blanks, tabs and line ends are
  // removed wherever they stand.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"data:image/png;base64,QUJ D\n", "QUJD"},
      {"QU\tJD\r\n", "QUJD"},
      {"base64,QUJD", "base64,QUJD"},  // at the very start it is not a data-URL head
      {"xbase64,", ""},
      {"", ""},
      {"a b base64, QUJD", "QUJD"},
  };
  for (const auto& c : cases) EXPECT_EQ(TMemory::cleanBase64CodedData(c.in), c.out) << c.in;
}

TEST(Memory, ReinitGivesAFreshBlock) {
  TMemory m{std::string_view("abc")};
  // A size of 0 still reports success but leaves no memory, so the result alone does not promise a
  // usable pointer.
  EXPECT_TRUE(m._reinit(0));
  EXPECT_EQ(m.ptr(), nullptr);
  EXPECT_TRUE(m._reinit(10));
  EXPECT_NE(m.ptr(), nullptr);
  EXPECT_EQ(m.size(), 0u);
  EXPECT_TRUE(m.addChars("hello"));
  EXPECT_EQ(m.to_string(), "hello");
}

TEST(Memory, MoveLeavesTheSourceEmpty) {
  TMemory a{std::string_view("abc")};
  TMemory b(std::move(a));
  EXPECT_EQ(b.to_string(), "abc");
  // The standard promises little about a moved-from object; here an empty source is part of the
  // contract.
  EXPECT_EQ(a.size(), 0u);  // NOLINT(bugprone-use-after-move)
  TMemory c;
  c = std::move(b);
  EXPECT_EQ(c.to_string(), "abc");
  TMemory d;
  d = c;
  EXPECT_EQ(d.to_string(), "abc");
  EXPECT_NE(d.ptr(), c.ptr());
}

// ---- Outside buffers ---------------------------------------------------------

TEST(Outside, FillsExactlyToItsSize) {
  char block[8];
  std::memset(block, '.', sizeof block);
  {
    // The inner scope ends the buffer's life before the array is read again, which puts its
    // destructor under test too.
    TOutside o(block, sizeof block);
    EXPECT_EQ(o.size(), 8u);
    EXPECT_EQ(o.reserver(), 8u);
    // A new buffer counts the array's existing bytes as content and is full from the start, 8 of
    // 8. Without clear the first append would throw.
    o.clear();
    EXPECT_TRUE(o.addChars("abcd"));
    // The integer takes four bytes, which with "abcd" makes exactly 8.
    EXPECT_TRUE(o.addUint(0x41424344));
    EXPECT_EQ(o.size(), 8u);
    EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block));
    try {
      o.addByte('x');
      ADD_FAILURE() << "one byte more must fail";
    } catch (const TException& e) {
      EXPECT_STREQ(e.what(), "Memory buffer is full, reserve more memory in settings.");
    }
    EXPECT_THROW(o.addChars("y"), TException);
    EXPECT_EQ(o.size(), 8u);
    EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block));  // never reallocated
    o.clear();
    // Nine characters are one too many even for an empty buffer. The eight that follow fit, so the
    // failed call must not have used up any room.
    EXPECT_THROW(o.addChars("123456789"), TException);
    EXPECT_TRUE(o.addChars("12345678"));
  }
  // Still ours after the buffer is gone (freeing a stack array would crash).
  EXPECT_EQ(std::string(block, 8), "12345678");
}

TEST(Outside, CompressionStaysInside) {
  std::string text(4000, 'a');
  // Compression overwrites the array in place, so text is kept apart for the comparison at the
  // end.
  std::string block = text;
  TOutside o(block.data(), block.size());
  ASSERT_TRUE(o.comp());
  EXPECT_LT(o.size(), 100u);
  EXPECT_EQ(o.ptr(), reinterpret_cast<std::uint8_t*>(block.data()));
  ASSERT_TRUE(o.uncomp());
  EXPECT_EQ(o.to_string(), text);
  // Incompressible content needs more room than there is.
  std::string noise = noisy(64);
  TOutside small(noise.data(), noise.size());
  // Noise of 64 bytes does not shrink, and the zlib header and check add six more, so the result
  // cannot fit into the 64 available.
  EXPECT_THROW(small.comp(), TException);
}

TEST(Outside, FreeMemOnlyForgets) {
  char block[4] = {'a', 'b', 'c', 'd'};
  TOutside o(block, 4);
  o.freeMem();
  EXPECT_EQ(o.ptr(), nullptr);
  EXPECT_EQ(o.size(), 0u);
  EXPECT_THROW(o.addByte('x'), TException);  // no memory to write into any more
}

TEST(Outside, OtherConstructorsFail) {
  const char* msg = "Create Outsize buffer only with memory pointer and size1";
  // A constructor that throws leaves no object to inspect, so each attempt is passed in as a
  // callable and run inside the try.
  auto expectMsg = [&](auto make) {
    try {
      make();
      ADD_FAILURE() << "no error";
    } catch (const TException& e) {
      EXPECT_STREQ(e.what(), msg);
    }
  };
  expectMsg([] { TOutside o; });
  expectMsg([] { TOutside o(10, 0); });
  expectMsg([] { TOutside o(std::string_view("abc")); });
  expectMsg([] {
    TMemory m{std::string_view("abc")};
    TOutside o(m);
  });
}
