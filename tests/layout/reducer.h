#pragma once
// Shrinks a made document that fails the layout check: elements are taken out one at a
// time while the document stays valid and still shows the fault it was kept for.
#include <string>

#include "tests/layout/documentmaker.h"

// The smallest document found that still fails with the kind of fault of the first
// fault line of doc (lost, overlapping, outside, a failed run); doc itself when it
// passes. folder is the work folder (ending in "/"); every try is formatted there.
SMadeDocument g_reduceDocument(const SMadeDocument& doc, const std::string& folder);
