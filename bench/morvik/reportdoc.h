#pragma once
// The generated report of the benchmark and of the same-file test: headings, justified
// paragraphs of 70 to 99 words and "Page N of M" footers, the same text for a given
// page count on every run.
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
