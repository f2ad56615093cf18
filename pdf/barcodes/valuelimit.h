#pragma once
// The longest value each symbology is given: beyond it a symbol is longer than its
// standard allows or than scanners read, and its bars would only cost time and room.
#include <cstddef>
#include <string>

#include "css/consts.h"

namespace barcodes {

// Characters the value of a type may hold (for the EAN-13 family, dashes not counted).
std::size_t maxValueLength(Barcode type);

// The characters of value that count against that limit.
std::size_t valueLength(Barcode type, const std::string& value);

}  // namespace barcodes
