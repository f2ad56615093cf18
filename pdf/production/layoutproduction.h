#pragma once
// The layout engine's side of generating a document: one measuring context for the
// whole document, frames measured into pages, the numbering passes over the pages'
// views and the drawing of their regions.
#include <chrono>
#include <functional>
#include <memory>

#include "pdf/production/pageproduction.h"

class TPDFDocument;

// now: where the time limit reads the time (the steady clock when empty); tests hand in
// a clock of their own.
std::unique_ptr<TPageProduction> g_newLayoutProduction(
    TPDFDocument* doc, std::function<std::chrono::steady_clock::time_point()> now = {});
