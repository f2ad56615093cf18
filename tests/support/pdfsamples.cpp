/*
 * Builds small PDF files as text, numbering objects by their place in a list and taking the
 * cross-reference offsets from the growing output. Page copies and the pageless file come from
 * qpdf instead, and a cut file is the leading bytes of one already on disk.
 */
#include "tests/support/pdfsamples.h"

#include <cstdio>
#include <fstream>

#include "tests/support/pdffixture.h"
#include "tests/support/testutil.h"

namespace {

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  return buf;
}

void writeAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

std::string g_writeSamplePdf(const std::string& path, const std::vector<SSamplePage>& pages) {
  // 1 catalog, 2 page tree, then a page and its content per page.
  std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", ""};
  std::string kids;
  for (const SSamplePage& p : pages) {
    // Object n sits at index n - 1, so after the two fixed objects the first page is 3 with
    // content 4, the second 5 with content 6.
    const std::size_t pageNo = objects.size() + 1, contentNo = pageNo + 1;
    kids += std::to_string(pageNo) + " 0 R ";
    if (p.broken) {
      // Its content object is still added below, which keeps the numbering in pairs.
      objects.push_back("42");
    } else {
      objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(p.width) + " " + num(p.height) +
                        "] /Resources << >> /Contents " + std::to_string(contentNo) + " 0 R >>");
    }
    const std::string content =
        p.boxWidth > 0 ? "0 0 0 rg " + num(p.x) + " " + num(p.y) + " " + num(p.boxWidth) + " " + num(p.boxHeight) + " re f"
                       : "";
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  // The page tree's slot stayed empty until now because its kids are known only after the loop.
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The offset has to be taken before the object is appended.
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  // One page makes four objects; with entry 0, the head of the free list, the count is 5.
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t o : offsets) {
    char line[24];
    // Each entry must be exactly 20 bytes, the space before the newline included, because readers
    // find entries by multiplying.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  writeAll(path, out);
  return path;
}

bool g_repeatFirstPage(const std::string& from, int count, const std::string& to) {
  std::string range;
  // A count of 3 gives the range "1,1,1".
  for (int i = 0; i < count; ++i) range += i ? ",1" : "1";
  return runTool({"qpdf", "--empty", "--pages", from, range, "--", to}).code == 0;
}

bool g_pagelessPdf(const std::string& to) { return runTool({"qpdf", "--empty", to}).code == 0; }

std::string g_cutFile(const std::string& from, std::size_t keep, const std::string& to) {
  const std::string bytes = readFile(from);
  // A keep beyond the end copies the whole file.
  writeAll(to, bytes.substr(0, std::min(keep, bytes.size())));
  return to;
}
