#pragma once
// Small PDF files made on the spot for readers of PDF: pages of given sizes with a black
// box on each, a page that is broken on purpose, and through qpdf many copies of a page
// or no page at all.
#include <string>
#include <vector>

struct SSamplePage {
  float width = 595, height = 842;  // points
  // The black box, from the page's lower left corner; no box when its width is 0.
  float x = 100, y = 600, boxWidth = 200, boxHeight = 100;
  bool broken = false;  // the page tree points at a number instead of a page
};

// Writes the file with a correct cross-reference table; returns the path.
std::string g_writeSamplePdf(const std::string& path, const std::vector<SSamplePage>& pages);
// `count` copies of page 1 of `from` (qpdf --pages); false when qpdf failed.
bool g_repeatFirstPage(const std::string& from, int count, const std::string& to);
// A PDF without pages (qpdf --empty).
bool g_pagelessPdf(const std::string& to);
// The first `keep` bytes of `from`.
std::string g_cutFile(const std::string& from, std::size_t keep, const std::string& to);
