// The C interface of LibMorvikWnd.so: the colour-space service that an image library may
// be handed. It converts nothing: every call is answered at once and no state changes.
#include "commons/exports.h"

// False when the library is loaded; nothing sets it.
MORVIK_EXPORT bool g_inited;
__attribute__((visibility("default"))) bool g_inited = false;

MORVIK_EXPORT void libwnd_init(void) {}

// Three names, one entry point: none of them has anything to do.
MORVIK_EXPORT void libwnd_resetResources(void) __attribute__((alias("libwnd_init")));
MORVIK_EXPORT void lib_uninit(void) __attribute__((alias("libwnd_init")));

// Declared without parameters: a caller's arguments are never read, and extra arguments
// are harmless in the C calling convention. 0 means "not done"; the caller keeps its image.
MORVIK_EXPORT int libwnd_setImageColorSpace(void) { return 0; }
MORVIK_EXPORT int libwnd_transformImageColorSpace(void) __attribute__((alias("libwnd_setImageColorSpace")));
