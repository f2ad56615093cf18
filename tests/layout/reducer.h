#pragma once
// Shrinks a made document that fails the layout check: elements are taken out one at a
// time while the document stays valid and still shows the fault it was kept for.
#include <string>

#include "tests/layout/documentmaker.h"

// The smallest document found that still fails with the fault of the first fault line of
// doc (its signature, below); doc itself when it passes. An element among the words of a
// block that has none of its own (a leader, a tab, a line break, an inline image) sets how
// its line is laid out: it goes only with its block. A row that a cell above spans stays
// while that cell does. folder is the work folder (ending in "/"); every try is formatted
// there.
SMadeDocument g_reduceDocument(const SMadeDocument& doc, const std::string& folder);

// What a shrunken document must still show of a fault line: its kind with the word it
// names first (lost, doubled, overlapping, outside, read out of order), or, for a failed
// run, the exit status with the formatter's error, set apart from its places, names and
// numbers (a time limit is not a block that finds no room).
std::string g_faultSignature(const std::string& fault);
