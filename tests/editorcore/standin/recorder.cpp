#include "tests/editorcore/standin/recorder.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace {

std::mutex gs_lock;
std::condition_variable gs_changed;
std::vector<std::string> gs_calls;
std::map<std::pair<std::string, std::string>, std::string> gs_answers;
std::set<std::string> gs_closed;
std::multiset<std::string> gs_held;
thread_local std::string gs_answer;
std::map<std::string, std::function<void(const std::string&)>> gs_during;

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* standin_hook(const char* lib, const char* call,
                                                                            const char* args) {
  std::unique_lock<std::mutex> lock(gs_lock);
  gs_calls.push_back(std::string(lib) + " " + call + "(" + args + ")");
  if (gs_closed.count(call)) {
    gs_held.insert(call);
    gs_changed.notify_all();
    gs_changed.wait(lock, [&] { return gs_closed.count(call) == 0; });
    gs_held.erase(gs_held.find(call));
  }
  if (auto action = gs_during.find(call); action != gs_during.end()) {
    const auto run = action->second;
    lock.unlock();
    run(args);
    lock.lock();
  }
  auto it = gs_answers.find({lib, call});
  if (it == gs_answers.end()) return nullptr;
  gs_answer = it->second;
  return gs_answer.c_str();
}

namespace standin {

void reset() {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_calls.clear();
  gs_answers.clear();
  gs_closed.clear();
  gs_during.clear();
  gs_changed.notify_all();
}

void during(const std::string& call, std::function<void(const std::string& args)> action) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_during[call] = std::move(action);
}

void answer(const std::string& lib, const std::string& call, const std::string& value) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_answers[{lib, call}] = value;
}

std::vector<std::string> calls(const std::string& prefix) {
  std::lock_guard<std::mutex> lock(gs_lock);
  std::vector<std::string> out;
  for (const std::string& c : gs_calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  return out;
}

bool called(const std::string& call) { return !firstCall(call).empty(); }

std::string firstCall(const std::string& call) {
  std::lock_guard<std::mutex> lock(gs_lock);
  for (const std::string& c : gs_calls) {
    const std::size_t space = c.find(' ');
    if (space != std::string::npos && c.compare(space + 1, call.size() + 1, call + "(") == 0) return c;
  }
  return "";
}

std::string field(const std::string& call, const std::string& key) {
  const std::size_t at = call.find("," + key + "=");
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size() + 2;
  const std::size_t end = key == "xml" ? call.size() - 1 : call.find(',', start);
  return call.substr(start, end - start);
}

void closeGate(const std::string& call) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_closed.insert(call);
}

void openGate(const std::string& call) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_closed.erase(call);
  gs_changed.notify_all();
}

bool waitUntilHeld(const std::string& call) {
  std::unique_lock<std::mutex> lock(gs_lock);
  return gs_changed.wait_for(lock, std::chrono::minutes(1), [&] { return gs_held.count(call) > 0; });
}

std::string builtFolder(bool partial) { return partial ? STANDIN_PARTIAL_DIR : STANDIN_DIR; }

std::vector<std::string> allLibraries() {
  return {"LibMorvikEnv.so", "LibMorvikWnd.so", "LibMorvikFnt.so", "LibMorvikImg.so",
          "LibMorvikPex.so", "LibMorvikPac.so", "LibMorvikPdf.so"};
}

}  // namespace standin
