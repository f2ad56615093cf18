#pragma once
// The document information record: file, style sheet, log and the document's own
// information (title, author, ... time stamp, time limit). It is also the buffer in
// which the document's output is built; the PDF document derives from it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "commons/core/buffer.h"

class TLog;

// An instant with microsecond precision (wide enough for any calendar year 1..9999).
using TTimestamp = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class TDocument : public TBuffer {
public:
  TDocument(const std::string& fileName, bool validate, const std::string& cssPath);
  ~TDocument() override;

  using TBuffer::load;

  // The time stamp given in the document, else now. Raises TException when the text is
  // neither a whole number of seconds since 1970 (UTC) nor an ISO 8601 extended
  // date-time; a date-time without a zone is local time.
  virtual TTimestamp timestamp() const;
  // Loads the document from memory; nothing to load here (the PDF document does it).
  virtual bool load(const std::uint8_t* data, std::int32_t size);
  virtual std::string cssBody() const { return cssBody_; }
  virtual std::string title() const { return title_; }
  virtual std::string author() const { return author_; }
  virtual std::string creator() const { return creator_; }
  virtual std::string subject() const { return subject_; }
  virtual std::string keywords() const { return keywords_; }
  virtual std::string tags() const { return tags_; }
  virtual std::string fontsEmbedMode() const { return fontsEmbedMode_; }
  virtual std::string output() const { return output_; }
  virtual std::string lang() const { return lang_; }
  virtual std::shared_ptr<TLog> log() const { return log_; }
  virtual std::int32_t timeLimit() const { return timeLimit_; }

  // Filled by the document loader.
  void setLog(std::shared_ptr<TLog> log) { log_ = std::move(log); }
  void setCssBody(const std::string& v) { cssBody_ = v; }
  void setOutput(const std::string& v) { output_ = v; }
  void setFontsEmbedMode(const std::string& v) { fontsEmbedMode_ = v; }
  void setTitle(const std::string& v) { title_ = v; }
  void setAuthor(const std::string& v) { author_ = v; }
  void setCreator(const std::string& v) { creator_ = v; }
  void setSubject(const std::string& v) { subject_ = v; }
  void setKeywords(const std::string& v) { keywords_ = v; }
  void setTags(const std::string& v) { tags_ = v; }
  void setLang(const std::string& v) { lang_ = v; }
  void setTimestampText(const std::string& v) { timestampText = v; }
  void setTimeLimit(std::int32_t v) { timeLimit_ = v; }

  // Reads a time stamp text as timestamp() does (used by it; exposed for the loader).
  static TTimestamp parseTimestamp(const std::string& text);

  std::string fileName;
  bool validate = false;
  std::string cssPath;
  std::string timestampText;

protected:
  std::shared_ptr<TLog> log_;
  std::string cssBody_;
  std::string output_;
  std::string fontsEmbedMode_;
  std::string title_, author_, creator_, subject_, keywords_, tags_;
  std::string lang_;
  std::int32_t timeLimit_ = 0;
};
