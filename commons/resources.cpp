#include "commons/resources.h"

#include <memory>

#include "commons/core/buffer.h"
#include "commons/errors.h"
#include "commons/files.h"
#include "commons/http.h"
#include "commons/log.h"
#include "commons/pathpolicy.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"

namespace {

constexpr std::string_view kRes = "res://";
constexpr std::string_view kUrl = "url(";

bool isUrlReference(const std::string& s) {
  return s.find(kUrl) != std::string::npos && !s.empty() && s.back() == ')';
}

// The text between the first "url(" and the final ")".
std::string urlAddress(const std::string& s) {
  std::size_t start = s.find(kUrl) + kUrl.size();
  std::size_t end = s.size() - 1;
  return end > start ? s.substr(start, end - start) : std::string();
}

// Only these are ever fetched; anything else (file:, gopher:, ...) is refused up front.
bool fetchableScheme(const std::string& address) {
  std::size_t colon = address.find("://");
  if (colon == std::string::npos) return false;
  const std::string scheme = asciiLower(address.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "ftp";
}

// The folder part of a document path with "/" after it; "" without one.
std::string documentFolder(const std::string& document) {
  std::size_t sep = lastSeparator(document);
  if (sep == std::string::npos) return "";
  if (sep == 0) return "/";  // a file in the root folder
  std::string folder = document.substr(0, sep);
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string bareName(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Cuts a fragment off the extension: "doc.pdf#page=2" -> "doc.pdf".
std::string withoutFragment(const std::string& path) {
  std::string ext = fileExtension(path);
  std::size_t hash = ext.find('#');
  if (hash == std::string::npos) return path;
  // Only the part from "#" on is dropped: 7 of the 14 characters in the example, whether or not
  // ext includes its dot.
  return path.substr(0, path.size() - ext.size() + hash);
}

// The first matching type decides the folder, and the folders are relative to the current
// directory. A style sheet keeps its bare name. An unknown type gives "", which
// g_checkFile2Resources treats as having nowhere to save.
std::string resourceTarget(const std::string& name) {
  if (isImage(name)) return TSettings::getImagesFolder() + name;
  if (isFont(name)) return TSettings::getFontsFolder() + name;
  if (isProfileICC(name)) return TSettings::getProfilesFolder() + name;
  if (isPDF(name)) return TSettings::getPDFFolder() + name;
  if (isXml(name)) return TSettings::getXmlFolder() + name;
  if (isJson(name)) return TSettings::getHyphenFilesFolder() + name;
  if (isCSS(name)) return name;
  return "";
}

}  // namespace

std::string g_resolveDownloadFilename(const std::string& reference, const std::string& document,
                                      const std::string& extension) {
  if (reference.empty()) return "";
  // This name is answered without testing that the file exists; g_resolveDownloadData tests it
  // before loading.
  if (reference == "." && !document.empty())
    return documentFolder(document) + fileNameWithExt(bareName(document), extension);
  // An existing path wins over the "url(" form and is used as given, without the extension.
  if (pathExists(reference)) return referenceAllowed(reference, reference) ? reference : "";
  if (isUrlReference(reference)) return reference;
  if (extension.empty()) return "";
  // The last attempt looks beside the document: for "docs/a.xml" the candidate lies in "docs/".
  std::string candidate = documentFolder(document) + fileNameWithExt(reference, extension);
  return pathExists(candidate) && referenceAllowed(reference, candidate) ? candidate : "";
}

std::string g_resolveDownloadData(const std::string& reference, const std::string& document,
                                  const std::string& extension) {
  std::string name = g_resolveDownloadFilename(reference, document, extension);
  if (isUrlReference(name)) {
    std::string address = urlAddress(name);
    std::string body, error;
    if (!fetchableScheme(address)) {
      g_exclamation("%s -> %s", "Unsupported protocol", address);
      return "";
    }
    bool ok = false;
    // An exception from the download ends up in error, so it is logged and answered with "" like
    // an ordinary failure.
    try {
      ok = httpGet(address, body, error);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!ok) {
      g_exclamation("%s -> %s", error, address);
      return "";
    }
    return body;
  }
  if (name.empty() || !pathExists(name)) return "";
  std::unique_ptr<TBuffer> buffer = TBuffer::loadFromFile(name);
  return buffer ? buffer->to_string() : "";
}

std::string g_checkFile2Resources(const std::string& reference) {
  if (!startsWith(reference, kRes)) return referenceAllowed(reference, reference) ? reference : std::string();
  std::string path = reference.substr(kRes.size());
  const bool isUrl = startsWith(path, kUrl) && reference.back() == ')';
  // The path starts with "url(" and ends with ")", so it has at least 5 characters and the length
  // cannot wrap below zero.
  if (isUrl) path = path.substr(kUrl.size(), path.size() - kUrl.size() - 1);
  path = withoutFragment(path);

  std::string name;
  std::size_t slash = path.rfind('/');
  std::size_t back = path.rfind('\\');
  // In a local path the later of the two separators counts, while an address is split at "/" only.
  // A backslash at position 0 is not taken as a separator.
  if (!isUrl && back != std::string::npos && back > 0 && (slash == std::string::npos || back > slash)) slash = back;
  name = slash == std::string::npos ? path : path.substr(slash + 1);

  // A downloaded resource is saved under the last part of its address: that part must
  // be a plain file name, or it could reach outside the resource folder.
  if (isUrl && !isSafeFileName(name)) {
    g_exclamation("Resource name '%s' is not a plain file name: '%s'", name, path);
    return path;
  }
  std::string target = resourceTarget(name);
  if (!target.empty() && pathExists(target)) return referenceAllowed(reference, target) ? target : std::string();

  if (isUrl) {
    if (!fetchableScheme(path)) {
      g_exclamation("No access to image url: '%s'", path);
      return path;
    }
    std::unique_ptr<TBuffer> buffer = TBuffer::loadFromURL(path);
    if (!buffer) {
      g_exclamation("No access to image url: '%s'", path);
      return path;
    }
    // Written whole under another name first: a reader in parallel never sees half a file.
    if (target.empty() || !writeFileReplacing(target, buffer->view()))
      throw EFileError("Cannot save '" + path + "' as '" + target + "'");
    return target;
  }
  // Permission is tested before existence, so a refused path gives "" whether or not it exists,
  // while an allowed but missing one comes back as the path itself.
  if (!referenceAllowed(reference, path)) return "";
  if (!pathExists(path)) return path;
  if (target.empty() || !copyFileKeep(path, target))
    throw EFileError("Cannot copy '" + path + "' to '" + target + "'");
  return target;
}

bool hasURL(const std::string& value) {
  // Only the first "url" is looked at. Blanks before the bracket are accepted, as in "url
  // (a.png)", which isUrlReference would not take.
  std::size_t p = value.find("url");
  if (p == std::string::npos || p + 3 >= value.size()) return false;
  std::string_view rest = std::string_view(value).substr(p + 3);
  return rest.find('(') != std::string_view::npos && rest.find(')') != std::string_view::npos;
}
