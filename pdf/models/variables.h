#pragma once
// Document variables: the declared ones of the document's "variables" element and of
// the file it names, the one-time values pushed while the document is read, and the
// system values filled from the document's time stamp.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "css/textstyles.h"
#include "pdf/models/pdfobject.h"

class TVariable : public TPDFObject {
public:
  TVariable(TObject* parent, TPDFObjectList* container, const std::string& id, const std::string& value);

  TTextStyle* css(bool useCache) override;
  virtual void setCss(TTextStyle* style) { textStyle_ = style; }
  // The name; read from the "id" attribute (and kept) while none is set.
  virtual std::string iD();
  // The text; read from the "value" attribute (and kept) while none is set.
  virtual std::string value();
  virtual void value(const std::string& text) { value_ = text; }

private:
  std::string id_;
  std::string value_;
  TTextStyle* textStyle_ = nullptr;
};

class TVariables : public TPDFObject {
public:
  TVariables(TPDFDocument* document, const std::string& path);

  TPDFDocument* doc() override { return document_; }
  void appendEndPath(std::string& path, bool) const override { path += path_; }
  // Reads a "variables" element: its variable children, then the file its "src" names.
  void parseXml(_xmlNode* node, std::uint64_t& count, bool withSiblings) override;

  virtual void push(const std::string& id, const std::string& value);
  // The first pushed value of id (used once), else the declared variable, else null.
  virtual TVariable* get(const std::string& id);
  // What get would answer, without using up a pushed value.
  virtual TVariable* find(const std::string& id);
  // Declared values "$DATE", "$TIME", "$TIMESTAMP" become the document's time stamp;
  // other values starting with "$" are upper-cased.
  virtual void checkSystemVariables();

  const std::map<std::string, TVariable*>& table() const { return table_; }

private:
  void tableFromChildren();

  std::string path_;
  std::map<std::string, TVariable*> table_;  // declared, by id; owned as children
  // Pushed values by id, each id's in push order: a lookup reaches its own at once.
  std::unordered_map<std::string, std::deque<std::shared_ptr<TVariable>>> pushed_;
  std::vector<std::shared_ptr<TVariable>> spent_;  // handed out by get(), kept alive
};
