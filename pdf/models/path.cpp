/*
 * Casts an object to TPath, giving null for other tags.
 */
#include "pdf/models/path.h"

#include "commons/tags.h"

TPath* TPath::asPath(TPDFObject* object) {
  return object && object->tag() == Tag::Path ? dynamic_cast<TPath*>(object) : nullptr;
}
