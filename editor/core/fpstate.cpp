/*
 * Thin wrappers over the glibc trap calls, acting on the calling thread alone.
 */
#include "editor/core/fpstate.h"

#include <fenv.h>

void g_maskFloatingPointExceptions() { fedisableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }

int g_trappingFloatingPointExceptions() { return fegetexcept(); }
