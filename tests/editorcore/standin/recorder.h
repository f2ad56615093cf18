#pragma once
// The test side of the stand-in libraries: every call they report lands here as
// "<file> <export>(<arguments>)", and the answers are set per test.
#include <functional>
#include <string>
#include <vector>

namespace standin {

// Forgets calls, answers and gates.
void reset();
// The answer of one export of one library (file name, e.g. "LibMorvikPdf.so").
void answer(const std::string& lib, const std::string& call, const std::string& value);
// Every call so far, in order; with a prefix, only the calls starting with it.
std::vector<std::string> calls(const std::string& prefix = "");
// Whether a call of the export was seen in any library.
bool called(const std::string& call);
// Full record of the first call of the export ("" when none).
std::string firstCall(const std::string& call);
// The value recorded for "key=" in a call's record ("xml" runs to the closing parenthesis).
std::string field(const std::string& call, const std::string& key);

// A closed gate holds every call of that export inside the library until it opens.
void closeGate(const std::string& call);
void openGate(const std::string& call);
// Waits (up to a minute) until a call of the export is held at its gate.
bool waitUntilHeld(const std::string& call);
// Runs inside every call of the export, on the calling thread, with the call's recorded
// arguments: what the library would do meanwhile (write a file, report progress).
void during(const std::string& call, std::function<void(const std::string& args)> action);

// The folder the stand-ins are built into, and a folder for a test holding copies of the
// given ones ("LibMorvikPdf.so", ...); partial picks the copies that lack some exports.
std::string builtFolder(bool partial = false);
std::vector<std::string> allLibraries();

}  // namespace standin
