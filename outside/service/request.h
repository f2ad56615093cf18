#pragma once
// What the service reads of a request before it formats anything: the key, the body, and
// the folder the request ZIP was unpacked into. Everything here is hostile input.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A failure answered as {"statusCode": status, "error": {"type": type}}.
struct SServiceError {
  int status = 500;
  std::string type = "InternalServerError";
  std::string description;  // for the service's log and the reply; never holds the key
};

// The JSON text of an error reply.
std::string errorReplyJson(const SServiceError& error);

// Compared in time that does not depend on where the two first differ.
bool keyMatches(std::string_view given, std::string_view expected);

// The name with a "~session~" + 32 hexadecimal digits part taken out; as it is when it
// has none.
std::string withoutSessionPart(const std::string& name);

// Whether the body may be a ZIP archive at all (it starts with a local header or is an
// empty archive's end record).
bool looksLikeZip(std::string_view body);

// After unpacking: renames every file below the folder that carries a session part
// (links are never followed, nothing is renamed out of its folder) and answers the
// documents to format, the XML files at the folder's top level, in name order.
std::vector<std::string> prepareRequestFolder(const std::string& folder);
