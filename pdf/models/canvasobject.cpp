/*
 * Turns the lengths of canvas elements into finite points and counts their measuring calls.
 */
#include "pdf/models/canvasobject.h"

#include <cmath>

#include "commons/progress.h"
#include "commons/unit.h"
#include "pdf/views/viewlength.h"

float g_canvasPoints(const SUnit& u) {
  const float v = viewlength::pt(u);
  return std::isfinite(v) ? v : 0.0f;
}

void TCanvasObject::_countCycle() {
  ++cycles_;
  if (!progressCounted_) {
    g_progressBar.progress();
    progressCounted_ = true;
  }
}

float TCanvasObject::_length(const char* name, const SUnit& fallback) const {
  // An attribute that is present wins even when its value is not finite: the result is then 0, not
  // the fallback.
  if (hasAttribute(name)) return g_canvasPoints(SUnit(getAttribute(name)));
  return g_canvasPoints(fallback);
}

float TCanvasObject::_length(const char* name) const {
  return hasAttribute(name) ? g_canvasPoints(SUnit(getAttribute(name))) : 0.0f;
}
