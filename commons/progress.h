#pragma once
// Progress reporting to the host's status callback. Each thread reports through its own
// bar; every phase adds 100 to the base, so the host sees 0..100, 100..200 and so on.
#include <cstdint>

#include "commons/exports.h"

// Host function: (value, kind, text). The libraries send kind 0 and a null text.
extern "C" {
typedef void (*TOnCallbackProc)(std::int32_t value, std::int32_t kind, const char* text);
}

// Null while no host listens. Exported so that the host may also read it.
MORVIK_EXPORT TOnCallbackProc g_onCallbackProc;

// What lib_setCallbackOnStatusProc stores; nothing else.
void g_setStatusCallback(TOnCallbackProc proc);
TOnCallbackProc g_statusCallback();

struct SProgressBar {
  std::int32_t offset = 0;   // added to every value; +100 at each end()
  std::int32_t step = 0;     // steps counted in this phase
  std::uint64_t total = 0;   // steps this phase expects

  void begin(std::uint64_t count);
  void progress();
  void end();
};

// The calling thread's bar (zero at thread start; its offset is never reset).
extern thread_local SProgressBar g_progressBar;

extern std::int32_t g_progressBarValue;
void resetProgressBar();
