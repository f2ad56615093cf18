#pragma once
// The generated report of the benchmark and of the same-file test: headings, justified
// paragraphs of 70 to 99 words and "Page N of M" footers, the same text for a given
// page count on every run.
#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

namespace reportdoc {

inline const char* const kWords[] = {
    "account", "balance", "budget", "capital", "customer", "delivery", "demand", "efficiency", "growth",
    "income", "inventory", "market", "measure", "network", "operation", "order", "output", "period",
    "plan", "price", "process", "product", "profit", "quality", "quarter", "rate", "region", "result",
    "revenue", "risk", "sales", "service", "share", "staff", "supply", "target", "trend", "value",
    "volume", "the", "of", "and", "in", "for", "with", "each", "over", "under", "rose", "fell",
    "steady", "compared", "previous", "expected", "remained", "across", "most", "several", "new"};
inline constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);

inline const char* const kStyle = R"(frame {
    size: A4;
    margin: 15mm;
    font-family: times;
    font-size: 11pt;
    region-before { extent: 12mm; }
    region-after { extent: 12mm; }
}
title { font-family: helvetica; font-weight: bold; font-size: 14pt; margin-top: 10pt; margin-bottom: 4pt; }
p { text-align: justify; margin-bottom: 5pt; }
p.header, p.footer { font-family: helvetica; font-size: 9pt; text-align: center; }
)";

struct SSection {
  std::string title;
  std::vector<std::string> paragraphs;
};

// Two sections of four paragraphs of 11-point Times nearly fill an A4 page of this
// layout: about 39 sections make 20 pages.
inline std::vector<SSection> sections(int pages) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  std::vector<SSection> out;
  const int count = pages * 39 / 20;
  for (int s = 1; s <= count; ++s) {
    SSection section{"Section " + std::to_string(s), {}};
    for (int p = 0; p < 4; ++p) {
      std::string text;
      const int n = 70 + static_cast<int>(next() % 30);
      for (int w = 0; w < n; ++w) {
        if (w) text += ' ';
        text += kWords[next() % kWordCount];
      }
      section.paragraphs.push_back(text + ".");
    }
    out.push_back(std::move(section));
  }
  return out;
}

// The full report's sheet: the text report's, with topics and the outline, hyphenation,
// disc lists and tables of a fixed and two star columns.
inline const char* const kFullStyle = R"(document {
    make-bookmarks: true;
}
frame {
    size: A4;
    margin: 15mm;
    font-family: times;
    font-size: 11pt;
    hyphens: auto;
    region-before { extent: 12mm; }
    region-after { extent: 12mm; }
}
title { font-family: helvetica; font-weight: bold; font-size: 14pt; margin-top: 10pt; margin-bottom: 4pt; }
p { text-align: justify; margin-bottom: 5pt; }
p.header, p.footer { font-family: helvetica; font-size: 9pt; text-align: center; hyphens: none; }
ul { list-style-type: disc; margin-bottom: 5pt; }
table { font-size: 9pt; margin-bottom: 6pt; }
column.no { width: 20mm; }
column.item { width: 2*; }
column.amount { width: 1*; }
entry { border: 0.5pt solid #444444; padding: 2pt 4pt 2pt 4pt; text-align: left; hyphens: none; }
entry.span { row-span: 2; }
theader/trow/entry { background-color: #dddddd; font-weight: bold; }
)";

// Sections of the full report: its four paragraphs, a list of five items and a table of
// fifteen rows under a repeated header, one entry of each table spanning two rows.
inline constexpr int kFullSectionsPer20Pages = 20;

inline std::string fullReportXml(int pages) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document lang=\"en\">\n<output name=\"report\"/>\n"
      "<style location=\"report.css\"/>\n<title>Generated report</title>\n<frame>\n"
      "<region-before><p class=\"header\">Generated report</p></region-before>\n"
      "<region-after><p class=\"footer\">Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p>"
      "</region-after>\n<region-body>\n";
  const int count = std::max(1, pages * kFullSectionsPer20Pages / 20);
  const std::vector<SSection> text = sections(count * 20 / 39 + 1);
  for (int s = 0; s < count; ++s) {
    const SSection& section = text[static_cast<std::size_t>(s) % text.size()];
    xml += "<topic><title>Section " + std::to_string(s + 1) + "</title>\n";
    for (const std::string& p : section.paragraphs) xml += "<p>" + p + "</p>\n";
    xml += "<ul>";
    for (int i = 0; i < 5; ++i) {
      const std::string& p = section.paragraphs[static_cast<std::size_t>(i) % section.paragraphs.size()];
      xml += "<li>" + p.substr(0, p.find(' ', 40)) + "</li>";
    }
    xml += "</ul>\n<table><columns><column class=\"no\"/><column class=\"item\"/><column class=\"amount\"/>"
           "</columns>\n<theader><trow><entry>No.</entry><entry>Item</entry><entry>Amount</entry></trow></theader>\n"
           "<tbody>\n";
    for (int r = 1; r <= 15; ++r) {
      const std::string& p = section.paragraphs[static_cast<std::size_t>(r) % section.paragraphs.size()];
      const std::size_t from = static_cast<std::size_t>(r * 7) % (p.size() / 2);
      const std::size_t start = p.find(' ', from) + 1, end = p.find(' ', start + 20);
      xml += "<trow>";
      // Row 7's number covers row 8 as well: row 8 has one entry less.
      if (r == 7) xml += "<entry class=\"span\">7-8</entry>";
      else if (r != 8) xml += "<entry>" + std::to_string(r) + "</entry>";
      xml += "<entry>" + p.substr(start, end - start) + "</entry><entry>" +
             std::to_string(100 + (r * 37 + s * 11) % 900) + ".00</entry></trow>\n";
    }
    xml += "</tbody></table>\n</topic>\n";
  }
  xml += "</region-body>\n</frame>\n</document>\n";
  return xml;
}

// The report in the document vocabulary, styled by kStyle saved as report.css beside it.
inline std::string reportXml(int pages) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<output name=\"report\"/>\n"
      "<style location=\"report.css\"/>\n<title>Generated report</title>\n<frame>\n"
      "<region-before><p class=\"header\">Generated report</p></region-before>\n"
      "<region-after><p class=\"footer\">Page <ng style=\"mode: page\"/> of <ng style=\"mode: pages\"/></p>"
      "</region-after>\n<region-body>\n";
  for (const SSection& s : sections(pages)) {
    xml += "<title>" + s.title + "</title>\n";
    for (const std::string& p : s.paragraphs) xml += "<p>" + p + "</p>\n";
  }
  xml += "</region-body>\n</frame>\n</document>\n";
  return xml;
}

}  // namespace reportdoc
