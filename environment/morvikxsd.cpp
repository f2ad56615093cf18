#include "environment/morvikxsd.h"

// The build writes the text from resources/morvik.xsd (embedtext_gen).
const char MORVIK_XSD_BASE64[] =
#include "environment/morvikxsd.inc"
    ;
