#include "outside/service/service.h"

#include <httplib.h>
#include <zip.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>

#include "pac/zip/tree.h"
#include "commons/buildinfo.h"
#include "commons/files.h"
#include "commons/inventory.h"
#include "commons/libnames.h"
#include "commons/log.h"
#include "commons/outputcapture.h"
#include "commons/pathpolicy.h"
#include "commons/platform.h"
#include "commons/settings.h"
#include "commons/textutil.h"
#include "outside/morvik/documenthead.h"
#include "outside/morvik/librarylines.h"
#include "outside/morvik/outputfiles.h"
#include "outside/morvik/packagefolders.h"
#include "outside/service/connections.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyHeader = "X-API-KEY";
constexpr const char* kExtractPath = "/package/extract";

// A request ZIP says what it is; another type (a form, say) is refused before its body
// is read, whatever its size.
bool isZipType(const std::string& contentType) {
  std::string media = asciiLower(trimBoth(contentType.substr(0, contentType.find(';'))));
  return media == "application/zip";
}

std::string readWhole(const std::string& path) {
  std::string data;
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return data;
  char block[65536];
  std::size_t n;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) data.append(block, n);
  std::fclose(in);
  return data;
}

// A fresh folder for one request under the system's temporary folder, removed with
// everything in it when the request is over.
class TRequestFolder {
public:
  TRequestFolder() {
    std::string pattern = (fs::temp_directory_path() / "morvik-request-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern + "/";
  }
  ~TRequestFolder() {
    if (!path_.empty()) removeTree(path_);
  }
  TRequestFolder(const TRequestFolder&) = delete;
  TRequestFolder& operator=(const TRequestFolder&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

// The service's resident resources into the request's package: the client left out
// what the inventory listed. Links are neither followed nor copied.
bool copyResources(const std::string& home, const std::string& package) {
  const std::string from = home + "resources/";
  if (!folderExists(from)) return true;
  for (const STreeEntry& e : walkTree(from)) {
    const std::string to = package + "resources/" + e.relative;
    if (e.folder) {
      if (!createFolders(to)) return false;
    } else if (!createFolders(to.substr(0, to.rfind('/') + 1)) || !copyFileKeep(from + e.relative, to)) {
      return false;
    }
  }
  return true;
}

// A ZIP of the files under their own names; false when it cannot be written.
bool writeZip(const std::string& zipPath, const std::vector<std::string>& files) {
  int error = 0;
  zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return false;
  for (const std::string& f : files) {
    zip_source_t* source = zip_source_file(z, f.c_str(), 0, -1);
    if (!source || zip_file_add(z, fs::path(f).filename().string().c_str(), source, ZIP_FL_OVERWRITE) < 0) {
      if (source) zip_source_free(source);
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0 || (zip_discard(z), false);
}

}  // namespace

TMorvikService::TMorvikService(SServiceOptions options) : o_(std::move(options)) {}

std::string TMorvikService::versionText() {
  return std::string("Morvik ") + std::to_string(MORVIK_MAJOR_VERSION) + " [" + MORVIK_BUILD + " - " +
         MORVIK_BUILD_DATE + " " + MORVIK_BUILD_TIME + "]";
}

void TMorvikService::log(const std::string& text) {
  // Request lines come from clients: their control bytes never reach a terminal raw.
  std::string line;
  line.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b != 0x7F) {
      line += c;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      line += "\\x";
      line += kHex[b >> 4];
      line += kHex[b & 15];
    }
  }
  std::fprintf(stderr, "[%s] %s\n", TLog::timestamp().c_str(), line.c_str());
  std::fflush(stderr);
}

bool TMorvikService::open(std::string& error) {
  home_ = backSlash(absolutePath(o_.home.empty() ? packageHomeFolder() : o_.home));
  bool made = false;
  if (!makeHomeWhole(home_, made, error)) return false;
  try {
    TSettings::testPackageFolder(home_);
  } catch (const std::exception& e) {
    error = "cannot lay out the package home '" + home_ + "': " + e.what();
    return false;
  }
  if (!fileExists(home_ + ".conf.json") && !TSettings::createDefaultConfigFile(home_)) {
    error = "cannot write the default configuration '" + home_ + ".conf.json'";
    return false;
  }
  // The libraries find their configuration in the home; the documents they format come
  // from others and stay inside their request's folder.
  ::setenv("MORVIK_HOME", home_.c_str(), 1);
  ::setenv(kPathPolicyVariable, o_.allowDownloads ? "confined,downloads" : "confined", 1);
  if (!pdf_.load(moduleFolder() + libnames::kPdf, error)) {
    error = std::string("cannot load ") + libnames::kPdf + ": " + error;
    return false;
  }
  if (!pac_.open(moduleFolder() + libnames::kPac)) {
    error = std::string("cannot load ") + libnames::kPac + ": " + pac_.error();
    return false;
  }
  auto init = pac_.function<bool (*)(const char*, int)>("libpac_init");
  pacExtract_ = pac_.function<bool (*)(const char*, const char*)>("libpac_extract");
  if (!init || !pacExtract_) {
    error = std::string(libnames::kPac) + " lacks an export the service needs";
    return false;
  }
  if (!init(home_.c_str(), static_cast<int>(LogOut::Quiet))) {
    error = std::string(libnames::kPac) + " cannot be initialised for '" + home_ + "'";
    return false;
  }
  return true;
}

TMorvikService::SReply TMorvikService::failure(const SServiceError& error) {
  return {error.status, errorReplyJson(error), "application/json"};
}

void TMorvikService::install(httplib::Server& server) {
  const std::uint64_t limit = o_.maxRequestBytes;
  server.set_payload_max_length(limit);
  // One request a connection: a refused one never keeps its connection.
  server.set_keep_alive_max_count(1);
  const std::size_t workers = static_cast<std::size_t>(o_.workers), waiting = static_cast<std::size_t>(o_.maxWaiting);
  const std::chrono::milliseconds deadline = std::chrono::seconds(o_.requestSeconds);
  const bool plainText = o_.certFile.empty();
  server.new_task_queue = [workers, waiting, deadline, plainText] {
    return new TServiceQueue(workers, waiting, deadline, plainText);
  };
  const std::string key = o_.key;
  server.set_pre_routing_handler([key, limit](const httplib::Request& req, httplib::Response& res) {
    auto refuse = [&](const SServiceError& error, const std::string& why) {
      TServiceQueue::stopDeadline();
      res.status = error.status;
      res.set_content(errorReplyJson(error), "application/json");
      log(req.method + " " + req.path + " " + std::to_string(error.status) + ": " + why);
      return httplib::Server::HandlerResponse::Handled;
    };
    if (!keyMatches(req.get_header_value(kKeyHeader), key))
      return refuse({403, "Forbidden", ""}, "wrong or missing key");
    // A declared length over the limit is refused before a byte of the body is read.
    const std::string declared = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, ec] = std::from_chars(declared.data(), declared.data() + declared.size(), length);
    if (!declared.empty() && (ec != std::errc() || end != declared.data() + declared.size() || length > limit))
      return refuse({413, "PayloadTooLarge", ""}, "the body is larger than the limit");
    if (req.method == "POST" && req.path == kExtractPath && !isZipType(req.get_header_value("Content-Type")))
      return refuse({415, "UnsupportedMediaType", "the body must be sent as application/zip"},
                    "not sent as application/zip");
    if (req.method != "POST" && !TServiceQueue::stopDeadline()) return httplib::Server::HandlerResponse::Handled;
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/version", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(versionText(), "text/plain");
  });
  auto answer = [](const httplib::Request& req, httplib::Response& res, const SReply& r) {
    res.status = r.status;
    res.set_content(r.body, r.contentType);
    log(req.method + " " + req.path + " " + std::to_string(r.status));
  };
  server.Get("/package/inventory", [this, answer](const httplib::Request& req, httplib::Response& res) {
    answer(req, res, inventory());
  });
  server.Post(kExtractPath, [this, answer, limit](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
    // Counted as the bytes arrive, whatever the transfer encoding.
    std::string body;
    bool over = false;
    const bool whole = reader([&](const char* data, std::size_t n) {
      if (n > limit - body.size()) {
        over = true;
        return false;
      }
      body.append(data, n);
      return true;
    });
    // Past the deadline the connection is answered and closed already.
    if (!TServiceQueue::stopDeadline()) return log(req.method + " " + req.path + " 408: the request came too slowly");
    if (over) return answer(req, res, failure({413, "PayloadTooLarge", ""}));
    if (!whole) return answer(req, res, failure({400, "BadRequest", "the body cannot be read"}));
    answer(req, res, extract(body));
  });
  // Every other failure (an unknown path, a body over the limit) answers in the same form.
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    const std::string type = res.status == 404   ? "NotFound"
                             : res.status == 413 ? "PayloadTooLarge"
                             : res.status == 400 ? "BadRequest"
                             : res.status == 405 ? "MethodNotAllowed"
                                                 : "Error";
    res.set_content(errorReplyJson({res.status, type, ""}), "application/json");
    log(req.method + " " + req.path + " " + std::to_string(res.status));
  });
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    res.status = 500;
    res.set_content(errorReplyJson({500, "InternalServerError", ""}), "application/json");
    log(req.method + " " + req.path + " 500: unexpected error");
  });
}

TMorvikService::SReply TMorvikService::inventory() {
  try {
    TInventory inv(home_);
    return {200, inv.make(), "application/json"};
  } catch (const std::exception& e) {
    return failure({500, "InternalServerError", "the inventory cannot be made"});
  }
}

TMorvikService::SReply TMorvikService::extract(const std::string& body) {
  if (body.empty()) return failure({400, "BadRequest", "the request has no body"});
  if (!looksLikeZip(body)) return failure({400, "BadRequest", "the body is not a ZIP archive"});
  std::lock_guard<std::mutex> one(requestLock_);
  SReply reply;
  {
    TRequestFolder root;
    if (root.path().empty()) return failure({500, "InternalServerError", "no folder for the request"});
    try {
      reply = formatRequest(root.path(), body);
    } catch (const std::exception& e) {
      log(std::string("request failed: ") + e.what());
      reply = failure({500, "InternalServerError", "the request cannot be handled"});
    }
  }
  // What the request allocated goes back to the system, not only to the allocator: a
  // long-running service stays as small as its next request needs.
  g_releaseFreeMemory();
  return reply;
}

TMorvikService::SReply TMorvikService::formatRequest(const std::string& root, const std::string& body) {
  const std::string zip = root + "request.zip";
  const std::string package = root + "package/";
  if (!writeFileReplacing(zip, body) || !createFolders(package) || !copyResources(home_, package))
    return failure({500, "InternalServerError", "the request cannot be stored"});
  TSettings::testPackageFolder(package);
  if (!pacExtract_(zip.c_str(), package.c_str()))
    return failure({400, "BadRequest", "the archive cannot be read or holds members that were refused"});
  const std::vector<std::string> documents = prepareRequestFolder(package);
  if (documents.empty()) return failure({400, "BadRequest", "the archive holds no document"});

  std::string outputFolder;
  {
    TSettings settings(package, LogOut::Quiet, -1);
    outputFolder = backSlash(settings.outputPath());
  }
  createFolders(outputFolder);
  // Only files whose first element is "document" are documents (a variables file
  // beside them is not); two that write one PDF would lose the first.
  std::vector<std::pair<std::string, std::string>> toFormat;  // document, its bytes
  std::map<std::string, std::string> pdfOwners;                // PDF name -> document
  for (const std::string& document : documents) {
    std::string data = readWhole(package + document);
    const SDocumentHead head = readDocumentHead(data, document);
    if (!head.isDocument && !head.isFaultyDocument) {
      log(document + ": left out: its first element is not <document>");
      continue;
    }
    if (!head.pdfName.empty()) {
      const auto [owner, fresh] = pdfOwners.emplace(head.pdfName, document);
      if (!fresh) {
        const std::string why = "the documents '" + owner->second + "' and '" + document + "' both write '" +
                                head.pdfName + "': give one of them another <output name>";
        log(why);
        return failure({422, "UnprocessableEntity", why});
      }
    }
    toFormat.emplace_back(document, std::move(data));
  }
  if (toFormat.empty()) return failure({400, "BadRequest", "the archive holds no document"});

  std::vector<std::string> pdfs;
  for (const auto& [document, data] : toFormat) {
    const TFolderStamps before = stampPdfFiles(outputFolder);
    // The library's lines, as morvik reads them: the warnings go to the service's log,
    // and the line that ended a failed document is the reply's reason.
    TLibraryLines lines("; the home's configuration sets it (\"time-limit\")");
    lines.startDocument();
    std::vector<SShownLine> shown;
    bool ok = false;
    {
      TStdoutLines capture([&](std::string_view l) {
        for (SShownLine& line : lines.take(l)) shown.push_back(std::move(line));
      });
      ok = pdf_.init(package, static_cast<int>(capture.ok() ? LogOut::Stdout : LogOut::Quiet), -1);
      ok = ok && pdf_.process(document, data, true);
      pdf_.uninit();
    }
    for (SShownLine& line : lines.finish(ok)) shown.push_back(std::move(line));
    std::string reason;
    for (const SShownLine& line : shown) {
      if (line.kind != SShownLine::Warning && line.kind != SShownLine::Error) continue;
      log(document + (line.kind == SShownLine::Error ? ": error: " : ": warning: ") + line.text);
      if (line.kind == SShownLine::Error && reason.empty()) reason = line.text;
    }
    const std::vector<std::string> written = changedPdfFiles(outputFolder, before);
    if (!ok || written.empty()) {
      const std::string why = "the document '" + document + "' failed" + (reason.empty() ? "" : ": " + reason);
      log(why);
      return failure({422, "UnprocessableEntity", why});
    }
    // A PDF with blank pages is no result to hand back as one.
    if (lines.drawingOutOfTime()) {
      const std::string why = "the document '" + document + "' is incomplete: the time limit ran out while its " +
                              "pages were drawn, and the late ones are blank; the home's configuration sets the " +
                              "limit (\"time-limit\")";
      log(why);
      return failure({422, "UnprocessableEntity", why});
    }
    pdfs.insert(pdfs.end(), written.begin(), written.end());
  }
  const std::string reply = root + "reply.zip";
  if (!writeZip(reply, pdfs)) return failure({500, "InternalServerError", "the reply cannot be written"});
  log("formatted " + std::to_string(toFormat.size()) + " document(s)");
  return {200, readWhole(reply), "application/zip"};
}
