#pragma once
// The layout engine's side of generating a document: one measuring context for the
// whole document, frames measured into pages, the numbering passes over the pages'
// views and the drawing of their regions.
#include <memory>

#include "pdf/pageproduction.h"

class TPDFDocument;

std::unique_ptr<TPageProduction> g_newLayoutProduction(TPDFDocument* doc);
