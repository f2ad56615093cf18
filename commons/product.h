#pragma once
// The product-family and product names that the document information and environment report.
#include <string>

const std::string& g_mainProductName();  // "Morvik"
const std::string& g_productName();      // "Folvane"
