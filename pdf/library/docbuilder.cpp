/*
 * Takes one document from XML to a saved PDF: prepare makes the document object and counts a
 * running worker, then one of the two builds loads, generates, makes and saves it. The output path
 * is chosen after loading, because the document itself names its output, and before generating.
 * Both builds turn exceptions into log lines and give the worker count back at the end. The flag
 * counted_ ties each increase to one decrease, whether a build ran or the builder was destroyed
 * unused.
 */
#include "pdf/library/docbuilder.h"

#include <exception>

#include "commons/files.h"
#include "commons/log.h"
#include "commons/pdfoutputname.h"
#include "commons/platform.h"
#include "commons/propertytext.h"
#include "commons/settings.h"
#include "commons/workers.h"
#include "pdf/document/document.h"

namespace {

// "a/b.pdf" gives "b.pdf"; a path that ends in a separator gives an empty name.
std::string baseName(const std::string& path) {
  std::size_t sep = lastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// A name that has an extension: a "." after its last separator that is neither its
// first character nor right after a separator.
bool hasExtension(const std::string& name) {
  // Walks from the end and stops at the last separator: "out.pdf" has an extension, ".pdf" and
  // "a/.pdf" have none, and neither has "a.b/c", whose dot belongs to a folder.
  for (std::size_t i = name.size(); i-- > 0;) {
    if (isPathSeparator(name[i])) return false;
    if (name[i] == '.' && i > 0 && !isPathSeparator(name[i - 1])) return true;
  }
  return false;
}

std::string outputFolder() {
  // The local copy keeps the settings alive during the call, even if the global pointer is reset
  // meanwhile.
  std::shared_ptr<TSettings> settings = g_settings;
  return settings ? settings->outputPath() : std::string();
}

}  // namespace

// Called from catch handlers, so it swallows what writeTo throws: an exception leaving this
// noexcept function would end the process.
void TDocBuilder::dropOutput() noexcept {
  try {
    if (document_) document_->writeTo("");
  } catch (...) {
  }
}

TDocBuilder::TDocBuilder(const std::string& folder, std::uint64_t number) : folder_(backSlash(folder)), number_(number) {}

TDocBuilder::~TDocBuilder() {
  // Destroyed here and not with the other members, so that the document's memory is already free
  // when g_releaseFreeMemory runs.
  document_.reset();
  // A host that formats document after document (the editor, a service) stays as small
  // as its next document needs.
  g_releaseFreeMemory();
  if (counted_) decThreads();
}

std::unique_ptr<TPDFDocument> TDocBuilder::createDocument(const std::string& fileName, bool validate,
                                                          const std::string& extra) {
  return std::make_unique<TPDFDocument>(fileName, validate, extra);
}

void TDocBuilder::prepare(const std::string& fileName, const std::string& outputName, bool validate,
                          const std::string& extra) {
  // A second prepare before a build does not count again. The flag is set before createDocument,
  // so if that throws the destructor still lowers the count.
  if (!counted_) {
    incThreads();
    counted_ = true;
  }
  fileName_ = fileName;
  outputName_ = outputName;
  document_ = createDocument(fileName, validate, extra);
}

bool TDocBuilder::buildFromMemory(const char* data, std::int32_t size) {
  bool result = false;
  std::shared_ptr<TLog> log = g_log;
  try {
    g_docStart(fileName_);
    if (document_ && document_->load(reinterpret_cast<const std::uint8_t*>(data), size)) {
      // Only the document's own name is taken: a folder part in it ("../x", "/tmp/x")
      // must not move the file out of the output folder.
      const std::string path = outputFolder() + g_outputPdfFileName(document_->output());
      document_->writeTo(path);
      if (document_->generate() && document_->make()) {
        // Set before saving, so savedPath() names the file even when the save fails.
        savedPath_ = path;
        g_docEnd(fileName_, document_->fileSize());
        result = document_->save(savedPath_, false) == 1;
        if (!result) g_logExclamation(log, "'%s' -> Fail (%d)!", baseName(savedPath_), -1);
      }
      if (!result) dropOutput();
    }
  } catch (const std::exception& e) {
    dropOutput();
    g_logExclamation(log, "Generating document failed: %s document - [%s]", e.what(),
                     document_ ? document_->output() : std::string());
    result = false;
  } catch (...) {
    dropOutput();
    g_logExclamation(log, "Generating document failed: %s document - [%s]", "unknown error",
                     document_ ? document_->output() : std::string());
    result = false;
  }
  // Reached after success and after a caught exception alike; clearing the flag keeps the
  // destructor from lowering the count a second time.
  if (counted_) {
    counted_ = false;
    decThreads();
  }
  return result;
}

void TDocBuilder::build() {
  std::shared_ptr<TLog> log = g_log;
  try {
    g_docStart(fileName_);
    bool ok = document_ && document_->load(nullptr, 0);
    std::string name = baseName(document_ ? document_->output() : std::string());
    // The output name is empty when there is no document or it names none; the file is then based
    // on "out".
    if (name.empty()) name = "out";
    const std::string defaultPath = outputFolder() + fileNameWithExt(name, ".pdf");
    std::string path = defaultPath;
    if (ok && !outputName_.empty()) {
      outputName_ = replaceNumberVar(outputName_, number_);
      // With the default file "doc.pdf": "a/b.pdf" is used as it is, an existing folder "res"
      // gives "res/doc.pdf", and a "res" that is no folder becomes the file's own name.
      if (hasExtension(outputName_)) path = outputName_;
      else if (folderExists(outputName_)) path = backSlash(outputName_) + baseName(defaultPath);
      else path = outputName_;
      // Only a bare name is put into folder_; one with a folder part, relative or absolute, stays
      // as given.
      if (lastSeparator(path) == std::string::npos) path = folder_ + path;
    }
    // The pages go to the file as they are drawn, not into memory until the end.
    if (ok) document_->writeTo(path);
    // Each step runs only when the one before it succeeded.
    ok = ok && document_->generate() && document_->make();
    if (!ok) {
      if (document_) document_->writeTo("");
      g_logExclamation(log, "Failed to generate the document '%s'", baseName(defaultPath));
      // A failed document gets its end line too, with size 0, so the start line logged above is
      // not left open.
      g_docEnd(fileName_, 0);
    } else {
      savedPath_ = path;
      g_docEnd(fileName_, document_->fileSize());
      int r = document_->save(path, false);
      if (r != 1) g_logExclamation(log, "'%s' -> Fail (%d)!", baseName(path), r);
    }
  } catch (const std::exception& e) {
    dropOutput();
    g_logExclamation(log, "Generating document failed: %s - [%s]", e.what(), fileName_);
  } catch (...) {
    dropOutput();
    g_logExclamation(log, "Generating document failed: %s - [%s]", "unknown error", fileName_);
  }
  if (counted_) {
    counted_ = false;
    decThreads();
  }
}
