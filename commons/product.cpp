/*
 * Hands out two fixed names by reference, each built once.
 */
#include "commons/product.h"

const std::string& g_mainProductName() {
  static const std::string name = "Morvik";
  return name;
}

const std::string& g_productName() {
  static const std::string name = "Folvane";
  return name;
}
