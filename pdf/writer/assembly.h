#pragma once
// Texts the file writer puts into objects: references and dates.
#include <cstdint>
#include <ctime>
#include <string>

// "12 0 R"
std::string oref(std::uint64_t n);
// "[12 0 R]"
std::string obref(std::uint64_t n);
// The PDF date string of a local time: "(D:" fourteen digits ")".
std::string pdfDate(const std::tm& local);
