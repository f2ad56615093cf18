/*
 * Tests, compares and copies text decorations, leaving line details to SLine.
 */
#include "commons/graphics/textdecoration.h"

bool STextDecoration::enabled() const {
  // Relies on the numeric order of Decoration: kinds below Underline are not drawn. The second
  // kind alone enables nothing.
  return static_cast<std::int32_t>(decoration) >= static_cast<std::int32_t>(Decoration::Underline) && line.enabled();
}

bool STextDecoration::operator==(const STextDecoration& o) const {
  return line == o.line && decoration == o.decoration && secondDecoration == o.secondDecoration;
}

void STextDecoration::assign(const STextDecoration& o) {
  line.assign(o.line);
  decoration = o.decoration;
  secondDecoration = o.secondDecoration;
}

// Lists each field by hand, so a new one must be added here.
void STextSequence::assign(const STextSequence& o) {
  x = o.x;
  width = o.width;
  fontSize = o.fontSize;
  xHeight = o.xHeight;
  capHeight = o.capHeight;
  linePosition = o.linePosition;
  lineThickness = o.lineThickness;
  reserved = o.reserved;
  decoration.assign(o.decoration);
  color = o.color;
}
