/*
 * Checks the cursor that reads lines, numbers and runs of bytes from a buffer. Each test builds a
 * small buffer, puts a reader on it and compares both the returned value and the position
 * afterwards, since a refused read or move has to leave the position alone. The reader holds a
 * pointer to its buffer, and the last test uses one that has no buffer at all.
 */
#include "commons/core/reader.h"

#include <gtest/gtest.h>

#include <string>

#include "commons/core/buffer.h"

using namespace std::string_literals;

TEST(Reader, ReadLine) {
  struct Case {
    std::string text;
    // The longest line to return in bytes, where 0 means no limit.
    std::int64_t max;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd", 0, {"ab", "cd"}},
      {"ab\ncd\n", 0, {"ab", "cd"}},
      {"a\r\rb", 0, {"a", "", "b"}},
      {"\n", 0, {""}},
      {"abcdef\nxy", 4, {"abcd", "ef", "xy"}},
      {"abcd\nxy", 4, {"abcd", "", "xy"}},  // the cap stops before the line end
      {"no end", 0, {"no end"}},
  };
  for (const auto& c : cases) {
    TBuffer b = TBuffer::create(c.text);
    TReader r(&b);
    std::vector<std::string> got;
    while (!r.eof()) got.push_back(r.read_line(c.max));
    EXPECT_EQ(got, c.lines) << c.text;
  }
  TBuffer b = TBuffer::create("ab\r\ncd");
  TReader r(&b);
  EXPECT_EQ(r.read_line(0), "ab");
  // Both bytes of the "\r\n" pair are consumed, so the next line starts at 4.
  EXPECT_EQ(r.tell(), 4u);
  EXPECT_EQ(r.read_line(0), "cd");
  EXPECT_TRUE(r.eof());
  // An empty line and the end of the data give the same result, so callers need eof() to tell them
  // apart.
  EXPECT_EQ(r.read_line(0), "");
}

TEST(Reader, IncDecAndSeek) {
  TBuffer b = TBuffer::create("0123456789");
  TReader r(&b);
  r.set_seek(7);
  // 7 + 4 would pass the size of 10. The move is refused as a whole, not cut short.
  EXPECT_FALSE(r.inc(4));
  EXPECT_EQ(r.tell(), 7u);
  EXPECT_TRUE(r.inc(3));
  EXPECT_EQ(r.tell(), 10u);
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.left(), 0u);
  // A step of zero is refused here and also at position 0 below, so false does not always mean
  // that the end was reached.
  EXPECT_FALSE(r.inc(0));

  // Moving back must land on a valid index.
  EXPECT_FALSE(r.dec(0));
  EXPECT_TRUE(r.dec(1));
  EXPECT_EQ(r.tell(), 9u);
  EXPECT_FALSE(r.dec(10));
  EXPECT_TRUE(r.dec(9));
  EXPECT_EQ(r.tell(), 0u);
  EXPECT_FALSE(r.inc(0));

  // A target beyond the size is ignored, while the size itself is allowed as the end position.
  r.set_seek(11);
  EXPECT_EQ(r.tell(), 0u);
  r.set_seek(10);
  EXPECT_EQ(r.tell(), 10u);
  r.reset();
  EXPECT_EQ(r.tell(), 0u);
  EXPECT_EQ(r.size(), 10u);
  EXPECT_EQ(r.left(), 10u);

  r.set_seek(5);
  TReader c = r.copy();
  EXPECT_EQ(c.tell(), 5u);
  EXPECT_EQ(c.owner(), &b);
  // Detaches the copy alone. The original keeps its buffer and its position.
  c.done();
  EXPECT_EQ(c.owner(), nullptr);
  EXPECT_EQ(c.tell(), 0u);
  EXPECT_TRUE(c.eof());
  EXPECT_EQ(r.tell(), 5u);
}

TEST(Reader, TypedReads) {
  TBuffer b = TBuffer::create("\x12\x34\xAB\xCD\xEF\x01\x02\x03\x04\x05"s);
  TReader r(&b);
  // get() looks without moving, so the same 0x12 is the high byte of the next read. Numbers are
  // read with the highest byte first.
  EXPECT_EQ(r.get(), 0x12);
  EXPECT_EQ(r.read_ushort(), 0x1234);
  EXPECT_EQ(r.read_truecolor(), 0xABCDEF);
  EXPECT_EQ(r.read_uint(), 0x01020304u);
  bool end = false;
  EXPECT_EQ(r.read(end), 0x05);
  EXPECT_FALSE(end);
  // The flag is raised by a read past the last byte, not by reading the last byte itself.
  EXPECT_EQ(r.read(end), 0);
  EXPECT_TRUE(end);
  EXPECT_EQ(r.get(), 0);

  TBuffer one = TBuffer::create("\x7F");
  TReader s(&one);
  // One byte is too few for the number, so the result is 0 and the byte stays unread.
  EXPECT_EQ(s.read_ushort(), 0);
  EXPECT_EQ(s.tell(), 0u);
  EXPECT_EQ(s.read_uint(), 0u);
  EXPECT_EQ(s.tell(), 0u);

  TBuffer two = TBuffer::create("ab");
  TReader t(&two);
  // Too few bytes give -1 here, because 0 is also the value of three zero bytes.
  EXPECT_EQ(t.read_truecolor(), -1);
  EXPECT_EQ(t.tell(), 0u);
}

TEST(Reader, ByteRuns) {
  TBuffer b = TBuffer::create("headerBODYtail");
  TReader r(&b);
  std::string_view head = r.read_string(6);
  EXPECT_EQ(head, "header");
  EXPECT_EQ(head.data(), reinterpret_cast<const char*>(b.ptr()));  // shares the owner's memory
  EXPECT_EQ(r.read_bytes(4), "BODY");
  // A request for more than is left is cut to the four remaining bytes.
  EXPECT_EQ(r.read_string(100), "tail");
  EXPECT_TRUE(r.read_string(1).empty());
  EXPECT_EQ(r.read_bytes(3), "");

  r.set_seek(10);
  auto all = r.read_buffer(-1);  // the owner's whole length, cut to what is left
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->to_string(), "tail");
  r.reset();
  auto part = r.read_buffer(6);
  EXPECT_EQ(part->to_string(), "header");
  EXPECT_EQ(r.tell(), 6u);
}

TEST(Reader, MatchPos) {
  TBuffer b = TBuffer::create("abc endobj xyz endobj");
  TReader r(&b);
  struct Case {
    std::uint64_t at;
    const char* text;
    std::int64_t want;
  } cases[] = {
      {0, "endobj", 4}, {5, "endobj", 15}, {16, "endobj", -1}, {0, "nope", -1}, {0, "abc", 0}, {21, "z", -1},
  };
  // Positions are counted from the start of the buffer, not from the cursor: a search from 5 finds
  // the second "endobj" at 15. The cursor does not move.
  for (const auto& c : cases) {
    r.set_seek(c.at);
    EXPECT_EQ(r.match_pos(c.text), c.want) << c.at << " " << c.text;
    EXPECT_EQ(r.tell(), c.at);
  }
}

TEST(Reader, SpanChars) {
  struct Case {
    const char* text;
    const char* set;
    // The count includes the byte that stopped the run, or one for the end, so at the end it is
    // one more than the bytes passed.
    std::uint64_t count;
    std::uint64_t after;
  } cases[] = {
      {"abc;def", ";", 4, 4},   // a, b, c, ";" read
      {"abc", ";", 4, 3},       // three bytes plus one for the end
      {"abc", "", 4, 3},        // an empty set reads to the end
      {";x", ";", 1, 1},
      {"", "x", 1, 0},
  };
  for (const auto& c : cases) {
    TBuffer b = TBuffer::create(c.text);
    TReader r(&b);
    EXPECT_EQ(r.span_chars(c.set), c.count) << c.text;
    EXPECT_EQ(r.tell(), c.after) << c.text;
  }
}

TEST(Reader, LeapWhitespaces) {
  struct Case {
    // A std::string because one row begins with a zero byte, where a plain C string would end.
    std::string text;
    bool found;
    std::uint64_t at;
  } cases[] = {
      {"  \n", false, 3},
      {" x", true, 1},
      {"x", true, 0},
      {"\0\t\n\f\r y"s, true, 6},
      {"\v", true, 0},  // vertical tab is not skipped
      {"", false, 0},
  };
  for (const auto& c : cases) {
    TBuffer b = TBuffer::create(c.text);
    TReader r(&b);
    EXPECT_EQ(r.leap_whitespaces(), c.found);
    EXPECT_EQ(r.tell(), c.at);
  }
}

TEST(Reader, EmptyOwner) {
  // Without an owner, the calls give the same results as at the end of a buffer.
  TReader r;
  EXPECT_EQ(r.size(), 0u);
  EXPECT_TRUE(r.eof());
  EXPECT_EQ(r.read_line(0), "");
  EXPECT_EQ(r.match_pos("a"), -1);
  EXPECT_FALSE(r.leap_whitespaces());
  EXPECT_EQ(r.read_truecolor(), -1);
}
