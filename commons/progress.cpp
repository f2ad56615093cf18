#include "commons/progress.h"

#include <atomic>
#include <cmath>
#include <limits>

extern "C" {
__attribute__((visibility("default"))) TOnCallbackProc g_onCallbackProc = nullptr;
}

thread_local SProgressBar g_progressBar;
std::int32_t g_progressBarValue = 0;

namespace {

// The host may set the pointer while a worker reports: read and write it atomically.
TOnCallbackProc loadCallback() {
  return std::atomic_ref<TOnCallbackProc>(g_onCallbackProc).load(std::memory_order_acquire);
}

std::int32_t saturatedAdd(std::int32_t a, std::int64_t b) {
  std::int64_t s = static_cast<std::int64_t>(a) + b;
  if (s > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (s < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(s);
}

}  // namespace

void g_setStatusCallback(TOnCallbackProc proc) {
  std::atomic_ref<TOnCallbackProc>(g_onCallbackProc).store(proc, std::memory_order_release);
}

TOnCallbackProc g_statusCallback() { return loadCallback(); }

void SProgressBar::begin(std::uint64_t count) {
  step = 0;
  if (loadCallback()) total = count;
}

void SProgressBar::progress() {
  if (step < std::numeric_limits<std::int32_t>::max()) ++step;
  TOnCallbackProc cb = loadCallback();
  if (!cb) return;
  // A phase announced with no steps has no percentage to give.
  if (total == 0) return;
  // Single precision on purpose: hosts have always seen these exact values.
  float q = std::ceil(static_cast<float>(step) * 100.0f / static_cast<float>(total));
  std::int64_t percent;
  if (q >= 2147483648.0f)
    percent = std::numeric_limits<std::int32_t>::max();
  else if (q < -2147483648.0f)
    percent = std::numeric_limits<std::int32_t>::min();
  else
    percent = static_cast<std::int32_t>(q);
  cb(saturatedAdd(offset, percent), 0, nullptr);
}

void SProgressBar::end() {
  step = 0;
  TOnCallbackProc cb = loadCallback();
  if (!cb) return;
  offset = saturatedAdd(offset, 100);
  cb(offset, 0, nullptr);
}

void resetProgressBar() { g_progressBarValue = 0; }
