/*
 * Judges file names by their extension, reads, writes, lists and hashes files, and checks package
 * folders and the schema's build marker. The extension helpers rest on extensionStart, so they
 * agree on what an extension is. No function here keeps state between calls. Failures are told in
 * two ways: listing folders and reading or writing text raise EFileError, while md5OfFile and
 * g_validatePackagePath answer with an empty text.
 */
#include "commons/files.h"

#include <md5.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "commons/buildinfo.h"
#include "commons/errors.h"
#include "commons/platform.h"
#include "commons/textutil.h"

namespace {

// Start of the extension within the name (npos when it has none).
std::size_t extensionStart(std::string_view name) {
  std::size_t sep = lastSeparator(name);
  std::size_t from = sep == std::string_view::npos ? 0 : sep + 1;
  std::size_t dot = name.rfind('.');
  // A dot in a folder name or at the start of the file name does not count. For "x/.hidden" both
  // from and dot are 2, so there is no extension; "x/a.tar.gz" gives ".gz".
  if (dot == std::string_view::npos || dot <= from) return std::string_view::npos;
  return dot;
}

bool extIs(const std::string& name, std::initializer_list<const char*> exts) {
  std::string e = asciiLower(fileExtension(name));
  for (const char* x : exts)
    if (e == x) return true;
  return false;
}

// Compares only the start of the extension, so ".xmlx" passes for ".xml". A name without an
// extension yields "" and fails.
bool extBegins(const std::string& name, const char* prefix) {
  std::string e = asciiLower(fileExtension(name));
  return e.rfind(prefix, 0) == 0;
}

// The character is held as a one-character text so that replaceAll can take it as the replacement.
struct SPathToken {
  const char* ch;
  const char* token;
};

// Both directions read this table, so a new entry works for escaping and unescaping. Its token
// must hold none of the listed characters, or escaped text would still contain path syntax.
constexpr SPathToken kPathTokens[] = {
    {"/", "{%slhs%}"}, {"@", "{%at%}"},    {"=", "{%equ%}"}, {"#", "{%shrp%}"},
    {".", "{%dot%}"},  {":", "{%colon%}"}, {" ", "{%20%}"},
};

// Drops every CR that stands right before an LF, compacting the text in place.
void dropCrBeforeLf(std::string& text) {
  std::size_t w = text.find('\r');
  if (w == std::string::npos) return;
  const std::size_t n = text.size();
  // w never passes r, so the look-ahead at r + 1 reads bytes that are not yet overwritten. A lone
  // CR stays: CR CR LF becomes CR LF.
  for (std::size_t r = w; r < n; ++r) {
    if (text[r] == '\r' && r + 1 < n && text[r + 1] == '\n') continue;
    text[w++] = text[r];
  }
  text.resize(w);
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen does not lead to
// fclose(nullptr).
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::vector<std::string> g_listDir(const std::string& folder, const std::string& ext,
                                   const std::string& session) {
  namespace fs = std::filesystem;
  std::string filter;
  // "XML" and ".xml" both become ".xml", the form that fileExtension returns with its dot.
  if (!ext.empty()) filter = asciiLower(ext[0] == '.' ? ext : "." + ext);
  const std::string mark = session.empty() ? std::string() : "~session~" + session;

  std::vector<std::string> out;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder.empty() ? std::string(".") : folder), ec);
  if (ec) throw EFileError("Cannot list folder '" + folder + "': " + ec.message());
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) throw EFileError("Cannot list folder '" + folder + "': " + ec.message());
    // This form of the query does not throw; an entry whose type cannot be read is passed over
    // like a folder.
    std::error_code tec;
    if (!it->is_regular_file(tec)) continue;  // follows links; folders are passed over
    std::string name = it->path().filename().string();
    if (!filter.empty() && asciiLower(fileExtension(name)) != filter) continue;
    if (!mark.empty() && name.find(mark) == std::string::npos) continue;
    out.push_back(std::move(name));
  }
  // A failed increment turns the iterator into the end one and so leaves the loop. Without this
  // check a listing cut short would pass as complete.
  if (ec) throw EFileError("Cannot list folder '" + folder + "': " + ec.message());
  return out;
}

std::string fileExtension(std::string_view name) {
  std::size_t dot = extensionStart(name);
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string g_checkFileType(const std::string& name) {
  std::string e = fileExtension(name);
  return e.empty() ? e : asciiUpper(e.substr(1));
}

bool isImage(const std::string& name) {
  return extIs(name, {".jpg", ".jpeg", ".png", ".gif", ".bmp", ".svg", ".wmf"});
}
bool isFont(const std::string& name) { return extIs(name, {".ttf", ".otf"}); }
bool isProfileICC(const std::string& name) { return extIs(name, {".icc"}); }
bool isFormObject(const std::string& name) { return extIs(name, {".svg", ".wmf"}); }
bool isPDF(const std::string& name) { return extBegins(name, ".pdf"); }
bool isXml(const std::string& name) { return extBegins(name, ".xml"); }
bool isJson(const std::string& name) { return extBegins(name, ".json"); }
bool isCSS(const std::string& name) { return extBegins(name, ".css"); }

std::string imageTypeAsExt(const std::string& type) {
  std::string t = asciiLower(type);
  std::size_t jpg = t.find("jpg");
  if (jpg != std::string::npos && jpg > 0) return ".jpg";
  static const char* const kWords[] = {"jpeg", "png", "gif", "bmp", "svg", "wmf"};
  for (const char* w : kWords)
    if (t.find(w) != std::string::npos) return std::string(".") + w;
  return "";
}

std::string backSlash(const std::string& path) {
  if (path.empty() || isPathSeparator(path.back())) return path;
  return path + "/";
}

std::string fileNameWithExt(const std::string& name, const std::string& ext) {
  std::size_t dot = extensionStart(name);
  std::string out = dot == std::string::npos ? name : name.substr(0, dot);
  // An empty ext just strips the extension: "a.png" becomes "a".
  if (!ext.empty()) {
    if (ext[0] != '.') out += '.';
    out += ext;
  }
  return out;
}

std::string getFileContents(const std::string& path) {
  if (!pathExists(path)) return "";
  // On Linux fopen can open a folder for reading and only the read fails, so the kind is tested
  // first to give a clear message.
  if (!fileExists(path)) throw EFileError("Cannot read '" + path + "': not a file");
  FilePtr f(std::fopen(path.c_str(), "r"));
  if (!f) throw EFileError("Cannot open '" + path + "': " + std::strerror(errno));
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (std::ferror(f.get())) throw EFileError("Cannot read '" + path + "'");
  // Text mode on the original platform turned CR LF into LF.
  dropCrBeforeLf(out);
  return out;
}

void filePutContents(const std::string& path, const std::string& text, bool append) {
  FilePtr f(std::fopen(path.c_str(), append ? "a" : "w"));
  if (!f) throw EFileError("Cannot open '" + path + "' for writing: " + std::strerror(errno));
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), f.get()) != text.size())
    throw EFileError("Cannot write '" + path + "'");
  // Buffered bytes may be written only at fclose, so its result must be checked too. release()
  // gives up ownership first, or the deleter would close the file a second time.
  if (std::fclose(f.release()) != 0) throw EFileError("Cannot write '" + path + "'");
}

namespace {

std::string md5Hex(const unsigned char* digest) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out(32, '0');
  for (unsigned i = 0; i < 16; ++i) {
    // The high half of each byte comes first: 0x4F gives "4F".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace

std::string md5(std::string_view text) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  return md5Hex(digest);
}

std::string md5OfFile(const std::string& path) {
  // The digest covers the raw bytes, so for a file with CR LF line ends it differs from
  // md5(getFileContents(path)).
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  MD5_CTX context;
  MD5Init(&context);
  std::vector<char> block(64 * 1024);
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(block.data(), 1, block.size(), file);
    if (n > 0) MD5Update(&context, reinterpret_cast<const std::uint8_t*>(block.data()), n);
    // A short block means the end or a read error. An error gives "" in the end, not the digest of
    // a part.
    if (n < block.size()) {
      ok = !std::ferror(file);
      break;
    }
  }
  std::fclose(file);
  unsigned char digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  return ok ? md5Hex(digest) : "";
}

std::string session(const std::string& name, const std::string& id) {
  // A name that already carries a mark is returned as it is, so repeated calls do not stack marks.
  if (id.empty() || name.find("~session~") != std::string::npos) return name;
  std::size_t dot = extensionStart(name);
  if (dot == std::string::npos) return name + "~session~" + id;
  return name.substr(0, dot) + "~session~" + id + name.substr(dot);
}

std::string pathEscape(const std::string& text) {
  // One pass: no token holds any of the escaped characters, so replacing them one
  // character kind after the other gives the same text.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const SPathToken* hit = nullptr;
    for (const auto& t : kPathTokens)
      if (t.ch[0] == c) hit = &t;
    if (hit)
      out += hit->token;
    else
      out += c;
  }
  return out;
}

std::string escapedForPath(const std::string& text) {
  std::string out = text;
  // The character put in occurs in no token, so a replacement cannot complete another token with
  // the text around it.
  for (const auto& t : kPathTokens) replaceAll(out, t.token, t.ch);
  return out;
}

std::string g_validatePackagePath(const std::string& path) {
  if (path.empty() || !pathExists(path)) return "";
  std::string folder;
  if (folderExists(path)) {
    folder = path;
  } else {
    std::size_t sep = lastSeparator(path);
    // A bare file name lies in the current folder; "pkg/a.xml" gives "pkg/".
    folder = sep == std::string::npos ? std::string("./") : path.substr(0, sep + 1);
  }
  folder = backSlash(folder);
  for (const char* sub : {"resources", "logs", "output"})
    if (!folderExists(folder + sub + "/")) return "";
  return folder;
}

bool g_checkMorvikXsdFile(const std::string& path) {
  if (!fileExists(path)) return true;
  FilePtr f(std::fopen(path.c_str(), "r"));
  if (!f) return true;
  static const char kMarker[] = "<!-- Build ";
  std::string line;
  // An int, because EOF must stay distinct from the byte 0xFF.
  int c;
  bool more = true;
  while (more) {
    line.clear();
    while ((c = std::fgetc(f.get())) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    // A last line without a line feed is still searched before the loop ends.
    more = c != EOF;
    if (line.find(kMarker) == std::string::npos) continue;
    // The marker must open the line and a decimal number must follow it; a marker that
    // cannot be read says nothing about the build, so the schema is written anew.
    if (line.rfind(kMarker, 0) != 0) return true;
    std::size_t i = sizeof kMarker - 1;
    if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i]))) return true;
    unsigned long long found = 0;
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
      found = found * 10 + static_cast<unsigned>(line[i] - '0');
      // Testing after each digit prevents overflow: at most 4294967295 enters the next step, and
      // ten times that fits in 64 bits.
      if (found > 0xFFFFFFFFull) return false;  // beyond any build of ours: newer
    }
    unsigned long long own = std::stoull(MORVIK_BUILD);
    // The first line with the marker decides. Own build 120 against "<!-- Build 95 -->" gives
    // true; an equal build keeps the file.
    return own > found;
  }
  // A file that holds no marker at all is kept.
  return false;
}
