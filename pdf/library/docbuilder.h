#pragma once
// Produces one PDF file from one XML document: drives the document object through
// load, generate and make, chooses the output file, saves it and logs the document's
// start, end and failure lines. The C interface builds from memory on its own thread.
#include <cstdint>
#include <memory>
#include <string>

class TPDFDocument;

class TDocBuilder {
public:
  // folder: where a bare output name is written (a trailing separator is added);
  // number: fills the number placeholder of the output name in build().
  TDocBuilder(const std::string& folder, std::uint64_t number);
  virtual ~TDocBuilder();
  TDocBuilder(const TDocBuilder&) = delete;
  TDocBuilder& operator=(const TDocBuilder&) = delete;

  // Counts one more running worker and makes the document object.
  virtual void prepare(const std::string& fileName, const std::string& outputName, bool validate,
                       const std::string& extra);
  // Builds from the XML file given to prepare. Never throws.
  virtual void build();
  // Builds from XML bytes in memory; true when this build saved the PDF file. Never throws.
  virtual bool buildFromMemory(const char* data, std::int32_t size);

  TPDFDocument* document() const { return document_.get(); }
  const std::string& folder() const { return folder_; }
  const std::string& outputName() const { return outputName_; }
  // The file the last build wrote (or tried to write).
  const std::string& savedPath() const { return savedPath_; }

protected:
  // The document object of a build; tests put their own in its place.
  virtual std::unique_ptr<TPDFDocument> createDocument(const std::string& fileName, bool validate,
                                                       const std::string& extra);

  // A failed build leaves no temporary file of the output behind.
  void dropOutput() noexcept;

  std::unique_ptr<TPDFDocument> document_;
  std::string folder_;
  std::uint64_t number_;
  std::string fileName_;
  std::string outputName_;
  std::string savedPath_;
  bool counted_ = false;
};
