#include "outside/service/request.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pac/zip/tree.h"
#include "commons/platform.h"

namespace {

bool hasXmlExtension(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".xml";
}

}  // namespace

std::string errorReplyJson(const SServiceError& error) {
  nlohmann::json reply = {{"statusCode", error.status}, {"error", {{"type", error.type}}}};
  if (!error.description.empty()) reply["error"]["description"] = error.description;
  // Hostile names may reach the description: they are never raw bytes in the reply.
  return reply.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

bool keyMatches(std::string_view given, std::string_view expected) {
  if (expected.empty()) return false;
  std::size_t diff = given.size() ^ expected.size();
  for (std::size_t i = 0; i < given.size(); ++i)
    diff |= static_cast<unsigned char>(given[i] ^ expected[i % expected.size()]);
  return diff == 0;
}

std::string withoutSessionPart(const std::string& name) {
  static constexpr std::string_view kMark = "~session~";
  constexpr std::size_t kDigits = 32;
  std::size_t at = name.find(kMark);
  while (at != std::string::npos) {
    const std::size_t digits = at + kMark.size();
    bool hex = digits + kDigits <= name.size();
    for (std::size_t i = 0; hex && i < kDigits; ++i) hex = std::isxdigit(static_cast<unsigned char>(name[digits + i]));
    if (hex) return name.substr(0, at) + name.substr(digits + kDigits);
    at = name.find(kMark, at + 1);
  }
  return name;
}

bool looksLikeZip(std::string_view body) {
  return body.size() >= 4 && body[0] == 'P' && body[1] == 'K' &&
         ((body[2] == '\x03' && body[3] == '\x04') || (body[2] == '\x05' && body[3] == '\x06'));
}

std::vector<std::string> prepareRequestFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> documents;
  for (const STreeEntry& entry : walkTree(folder)) {
    if (entry.folder) continue;
    const std::size_t sep = entry.relative.rfind('/');
    const std::string parent = sep == std::string::npos ? "" : entry.relative.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? entry.relative : entry.relative.substr(sep + 1);
    const std::string plain = withoutSessionPart(name);
    if (plain != name && !plain.empty() && isSafeFileName(plain)) {
      std::error_code ec;
      fs::rename(folder + entry.relative, folder + parent + plain, ec);
    }
  }
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
    const std::string name = e.path().filename().string();
    if (hasXmlExtension(name)) documents.push_back(name);
  }
  std::sort(documents.begin(), documents.end());
  return documents;
}
