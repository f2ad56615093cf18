#include "environment/previewimg.h"

// The build writes the text from resources/preview-logo.svg (embedtext_gen).
const char MORVIK_PREVIEW_IMAGE_BASE64[] =
#include "environment/previewimg.inc"
    ;
