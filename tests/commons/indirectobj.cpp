/*
 * Builds indirect PDF objects from entries and streams and compares the text they write, byte for
 * byte, with the expected text. Entries are added through args and a stream through setStream;
 * toPDF then turns the object into text, and the helpers cut that text apart and inflate its
 * stream to check it. Writing has an effect on the object: a plain stream is held compressed
 * afterwards, under the filter FlateDecode, so a second text or a later copy takes the path of
 * encoded streams. The order of writing and copying therefore matters in these tests.
 */
#include "commons/indirectobj.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"
#include "commons/files.h"

namespace {

std::string text(TBaseObject& o) { return o.toPDF()->to_string(); }

// The output buffer holds 65536 bytes, and uncompress fails when the result is larger, so test
// data must stay within that size. A failure comes back as a marker text that differs from the
// test data, which makes the comparison fail with a readable message.
std::string inflated(std::string_view z) {
  std::string out(1 << 16, '\0');
  uLongf len = out.size();
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.data()), z.size()) !=
      Z_OK)
    return "<not a zlib stream>";
  out.resize(len);
  return out;
}

// The parts of an object text with a stream: the dictionary up to "stream\n", the
// stream bytes as /Length counts them, and what follows them.
struct SSplit {
  std::string head, bytes, tail;
};

// Cuts at the first ">>\nstream\n", which is 10 characters long, so head ends right after the line
// feed of the stream keyword. With a /Length of 6 the next 6 bytes become bytes and the rest
// becomes tail; a wrong /Length thus shows up as a wrong tail. A text without a stream gives three
// empty strings.
SSplit split(const std::string& t) {
  SSplit s;
  const std::size_t at = t.find(">>\nstream\n");
  if (at == std::string::npos) return s;
  s.head = t.substr(0, at + 10);
  // The blank at the end keeps /Length1 from matching, and 8 is the length of this search text, so
  // stoul starts at the digits and stops at the line feed.
  const std::size_t len = s.head.rfind("/Length ");
  const std::size_t n = std::stoul(s.head.substr(len + 8));
  s.bytes = t.substr(at + 10, n);
  s.tail = t.substr(at + 10 + n);
  return s;
}

// Three alphabets and then a to v: 78 + 22 letters.
std::string hundredBytes() {
  std::string s;
  for (int i = 0; i < 100; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

}  // namespace

TEST(IndirectObject, PageObjectByteForByte) {
  TIndirectObject page(3, "Page 1");
  page.args({"Type", "Page"});
  page.args("Parent").value = "1 0 R";
  page.args("MediaBox").value = "[0.0 0.0 595.276 841.890]";
  page.args("Resources").value = "2 0 R";
  page.args("Contents").value = "4 0 R";
  EXPECT_EQ(text(page),
            "3 0 obj\n"
            "<< /Type /Page\n"
            "   /Parent 1 0 R\n"
            "   /MediaBox [0.0 0.0 595.276 841.890]\n"
            "   /Resources 2 0 R\n"
            "   /Contents 4 0 R\n"
            ">>\n"
            "endobj\n");
}

TEST(IndirectObject, DictionaryLines) {
  struct Case {
    const char* what;
    std::function<void(TIndirectObject&)> fill;
    std::string expected;
  };
  const Case cases[] = {
      {"run of names later", [](TIndirectObject& o) {
         o.args("Pages").value = "1 0 R";
         o.args({"Type", "Catalog"});
       }, "5 0 obj\n<< /Pages 1 0 R\n   /Type /Catalog\n>>\nendobj\n"},
      {"two runs and four names on one line", [](TIndirectObject& o) {
         // One call with four names keeps them on one line; the next call starts a new one.
         o.args({"Type", "Mask", "S", "Luminosity"});
         o.args({"PageMode", "UseOutlines"});
         o.args("G").value = "9 0 R";
       }, "5 0 obj\n<< /Type /Mask /S /Luminosity\n   /PageMode /UseOutlines\n   /G 9 0 R\n>>\nendobj\n"},
      {"bare name first and later", [](TIndirectObject& o) {
         o.args("First");
         o.args("Later");
       }, "5 0 obj\n<< /First\n   /Later\n>>\nendobj\n"},
      {"raw bytes unchanged, instead of the value", [](TIndirectObject& o) {
         SArgs& t = o.args("Title");
         t.value = "ignored";
         // The length 10 is given because the bytes contain NULs; without it the string would end
         // after its first three bytes.
         t.raw = std::string("(\xFE\xFF\x00T\x00\\(\x01)", 10);
       }, "5 0 obj\n<< /Title " + std::string("(\xFE\xFF\x00T\x00\\(\x01)", 10) + "\n>>\nendobj\n"},
      {"names of a run written as PDF names", [](TIndirectObject& o) {
         o.args({"Type", "Font"});
         // The blank, #, brackets, slash, percent sign and the bytes outside printable ASCII come
         // out as # and two hex digits, so a blank becomes #20 and # itself #23.
         o.args({"BaseFont", "My Font#1(x)/%\xC3\xA9\x7F\x01"});
         o.args({"Subtype", "Type1.Bold-X_*+"});
       }, "5 0 obj\n<< /Type /Font\n   /BaseFont /My#20Font#231#28x#29#2F#25#C3#A9#7F#01\n"
          "   /Subtype /Type1.Bold-X_*+\n>>\nendobj\n"},
      {"no entries and no stream: an empty dictionary", [](TIndirectObject&) {},
       "5 0 obj\n<< >>\nendobj\n"},
  };
  for (const Case& c : cases) {
    TIndirectObject o(5, "");
    c.fill(o);
    EXPECT_EQ(text(o), c.expected) << c.what;
  }
}

TEST(IndirectObject, PlainStreamIsCompressedWithItsPlainLength) {
  const std::string plain = hundredBytes();
  TMemory bytes(plain);

  TIndirectObject x(8, "");
  x.args({"Type", "XObject"});
  x.setStream(&bytes, "");
  const std::string t = text(x);
  const SSplit s = split(t);
  const std::string lead = "8 0 obj\n<< /Type /XObject\n   /Length1 100\n   /Length ";
  ASSERT_EQ(t.substr(0, lead.size()), lead);
  EXPECT_EQ(s.head, lead + std::to_string(s.bytes.size()) + "\n   /Filter /FlateDecode\n>>\nstream\n");
  EXPECT_EQ(inflated(s.bytes), plain);
  // Whether the compressed data ends in a line feed depends on zlib, and the writer adds one
  // before endstream only when it is lacking. Both outcomes are accepted here.
  EXPECT_EQ(s.tail, s.bytes.back() == '\n' ? "endstream\nendobj\n" : "\nendstream\nendobj\n");
  EXPECT_EQ(x.filter(), "FlateDecode");

  // Without entries the stream lengths open the dictionary.
  TIndirectObject bare(9, "");
  bare.setStream(&bytes, "");
  EXPECT_EQ(text(bare).substr(0, 26), "9 0 obj\n<< /Length1 100\n  ");

  // A second text writes the compressed bytes as encoded ones, without /Length1.
  const std::string again = text(x);
  const SSplit s2 = split(again);
  EXPECT_EQ(s2.head, "8 0 obj\n<< /Type /XObject\n   /Length " + std::to_string(s.bytes.size()) +
                         "\n   /Filter /FlateDecode\n>>\nstream\n");
  EXPECT_EQ(s2.bytes, s.bytes);
}

// Compressed ahead, on a pool of threads or one at a time, each object writes exactly the
// text it writes when compressed as it is written; encoded and empty streams are left.
TEST(IndirectObject, StreamsCompressedAheadWriteTheSameText) {
  // Three objects already cover the three kinds used below: index 0 is plain, 1 is encoded and 2
  // has no stream.
  for (const std::size_t count : {std::size_t{3}, std::size_t{200}}) {
    std::vector<std::unique_ptr<TIndirectObject>> ahead, asWritten;
    std::vector<TIndirectObject*> pointers;
    for (std::size_t i = 0; i < count; ++i) {
      std::string plain;
      for (std::size_t k = 0; k < 50 + i * 7; ++k) plain += static_cast<char>('a' + (k * i) % 26);
      // This source dies at the end of the round; the objects can be written later because
      // setStream keeps a copy.
      TMemory bytes(plain);
      for (auto* list : {&ahead, &asWritten}) {
        auto o = std::make_unique<TIndirectObject>(i + 3, "");
        o->args({"Type", "XObject"});
        if (i % 10 == 1) {
          o->setStream(&bytes, "DCTDecode");
        } else if (i % 10 != 2) {
          o->setStream(&bytes, "");
        }
        list->push_back(std::move(o));
      }
      // The pointers stay valid while ahead grows, since the vector moves the unique_ptrs and not
      // the objects they own.
      pointers.push_back(ahead.back().get());
    }
    compressStreamsAhead(pointers);
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_EQ(text(*ahead[i]), text(*asWritten[i])) << count << " objects, object " << i;
      EXPECT_EQ(text(*ahead[i]), text(*asWritten[i])) << "written again, " << count << " objects, object " << i;
    }
  }
}

TEST(IndirectObject, EncodedStreamIsWrittenAsItIs) {
  TIndirectObject img(6, "");
  img.args({"Type", "XObject"});
  TMemory jpeg(std::string_view("\xFF\xD8JFIF"));
  // A filter name that is not empty means the bytes are already encoded: they are written
  // unchanged, and no /Length1 appears.
  img.setStream(&jpeg, "DCTDecode");
  EXPECT_EQ(text(img),
            "6 0 obj\n<< /Type /XObject\n   /Length 6\n   /Filter /DCTDecode\n>>\nstream\n"
            "\xFF\xD8JFIF\nendstream\nendobj\n");

  // A stream that ends in a line feed gets no second one.
  TIndirectObject lf(7, "");
  TMemory withLf(std::string_view("q Q\n"));
  lf.setStream(&withLf, "Raw");
  EXPECT_EQ(text(lf), "7 0 obj\n<< /Length 4\n   /Filter /Raw\n>>\nstream\nq Q\nendstream\nendobj\n");
}

TEST(IndirectObject, SetStream) {
  TIndirectObject o(4, "");
  TMemory a(std::string_view("abc"));
  o.setStream(&a, "X");
  o.setStream(nullptr, "Y");  // changes nothing
  EXPECT_EQ(o.stream().to_string(), "abc");
  EXPECT_EQ(o.filter(), "X");
  a.clear();
  a.addChars("changed later");
  EXPECT_EQ(o.stream().to_string(), "abc");  // a copy was kept
}

TEST(IndirectObject, Entries) {
  TIndirectObject o(4, "");
  SArgs& first = o.args("A");
  // Two hundred more entries would make a plain vector move its elements, so this catches storage
  // that does not keep addresses stable.
  for (int i = 0; i < 200; ++i) o.args("K" + std::to_string(i)).value = "1";
  first.value = "kept";  // the reference outlives later appends
  EXPECT_EQ(o.args("A").value, "kept");
  EXPECT_EQ(&o.args("A"), &first);
  EXPECT_EQ(o.argList().size(), 201u);

  o.args({"Type", "Page"});
  try {
    // Parent is new but Page exists, and the names are checked before the first one is appended:
    // 201 entries plus Type and Page stay 203.
    o.args({"Parent", "Page"});
    FAIL() << "no exception";
  } catch (const TException& e) {
    EXPECT_STREQ(e.what(), "Indirect object argument 'Page' already exists");
  }
  EXPECT_EQ(o.argList().size(), 203u);  // nothing of the refused run was appended
  EXPECT_EQ(o.args("Page").value, "&br;");
  EXPECT_EQ(o.args("Type").value, "&nobr;");
}

TEST(IndirectObject, NumberCommentOffset) {
  TIndirectObject o(12, "Page 1");
  o.num(0);
  EXPECT_EQ(o.num(), 12u);
  o.num(13);
  EXPECT_EQ(o.num(), 13u);
  EXPECT_EQ(o.comment(), "Page 1");
  o.offset(12345);
  EXPECT_EQ(o.offset(), 12345u);
  EXPECT_EQ(o.kind(), ObjectKind::Indirect);
  EXPECT_EQ(text(o).find("Page 1"), std::string::npos);  // comments are not written
}

TEST(IndirectObject, HashOverNamesAndValues) {
  TIndirectObject a(1, ""), b(2, "other comment");
  for (TIndirectObject* o : {&a, &b}) {
    o->args({"Type", "ExtGState"});
    o->args("ca").value = "0.5";
  }
  TMemory s1(std::string_view("one")), s2(std::string_view("two"));
  a.setStream(&s1, "");
  b.setStream(&s2, "");
  b.args("ca").raw = "(raw)";
  EXPECT_EQ(a.hash(), b.hash());  // streams and raw bytes take no part
  // Each entry adds its name, '=', its value and ';'. The markers end in a semicolon of their own,
  // hence the double one after &nobr;.
  EXPECT_EQ(a.hash(), md5("IndirectObj;Type=&nobr;;ExtGState=&br;;ca=0.5;"));
  b.args("ca").value = "0.25";
  EXPECT_NE(a.hash(), b.hash());
}

TEST(IndirectObject, CopyKeepsEverything) {
  TIndirectObject info(5, "Info");
  info.args("Producer").value = "(Morvik)";
  info.args("Title").raw = std::string("(\xFE\xFF\x00T)", 6);
  info.args({"Type", "XObject"});
  TMemory jpeg(std::string_view("\xFF\xD8jpeg"));
  info.setStream(&jpeg, "DCTDecode");

  auto c = info.copy(9);
  ASSERT_EQ(c->kind(), ObjectKind::Indirect);
  EXPECT_EQ(c->num(), 9u);
  EXPECT_EQ(c->comment(), "Info");
  std::string expected = text(info);
  // Works because both numbers have one digit; the rest of the text must be the same.
  expected.replace(0, 1, "9");
  // The escaped title stays a string and the JPEG is not compressed a second time.
  EXPECT_EQ(c->toPDF()->to_string(), expected);

  // A plain stream stays plain in the copy, and is compressed when the copy is written.
  TIndirectObject plain(3, "");
  TMemory bytes(hundredBytes());
  plain.setStream(&bytes, "");
  auto pc = plain.copy(4);
  EXPECT_EQ(inflated(split(pc->toPDF()->to_string()).bytes), hundredBytes());
  // After writing, the copy of a compressed stream is not compressed again.
  plain.toPDF();
  auto after = plain.copy(5);
  EXPECT_EQ(after->filter(), "FlateDecode");
  EXPECT_EQ(inflated(split(after->toPDF()->to_string()).bytes), hundredBytes());
}
