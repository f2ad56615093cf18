#pragma once
// Marks a function or variable as part of a library's C interface; everything else is hidden.
#define MORVIK_EXPORT extern "C" __attribute__((visibility("default")))
