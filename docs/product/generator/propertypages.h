#pragma once
// The property pages of the style sheet manual, from the style engine's own help records.
#include <string>
#include <vector>

#include "css/descofstyle.h"

// Every property's help, merged over the style classes of all element kinds.
TStyleDescs g_allStyleDescriptions();

// A template file: one topic per group of properties, one topic per property in it.
// Fails when a property the engine reads has no help record, or one has no help text.
std::string g_propertyPages();
