#pragma once
// The product documents the Help menu shows: formatted at build time beside the program,
// copied into the package home's product-docs folder by the first start.
#include <string>
#include <vector>

const std::vector<std::string>& g_productDocuments();
// Copies each document the home lacks from the folder; returns how many were copied.
int g_installProductDocs(const std::string& fromFolder, const std::string& home);
