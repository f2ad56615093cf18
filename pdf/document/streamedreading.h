#pragma once
// A document read as the parser goes. Each part of it becomes its models as soon as the
// parser has finished the part, and the part's nodes are freed there: an element among the
// root's children, a page region, an element among a body's children. A long document so
// never stands whole as a tree beside its models. The schema validates in the same pass.
//
// What the reading logs is held back until the whole document has parsed and validated. A
// document that fails there, or that holds something the reading cannot take part by part,
// is read again whole by the caller, which then says what it always said about it.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/document/xmlfuncs.h"

class TFrame;
class THeldLog;
class TPDFFile;
class TPDFDocument;
struct _xmlDoc;
struct _xmlNode;
struct _xmlParserCtxt;
struct _xmlSchema;

// Whether the document in these bytes can be read part by part: UTF-8 (or a declaration
// that says so), and no "select" or "template" in it anywhere. An element repeated by
// "select" reads the whole tree, and so may the content of a template's file.
bool g_readsAsItGoes(std::string_view bytes);
// The same for a document file (read in blocks; false when it cannot be read).
bool g_fileReadsAsItGoes(const std::string& path);

class TStreamedReading {
public:
  enum class Outcome {
    Read,       // the elements were read
    Refused,    // the document asks for no PDF (its output formats); reading stopped there
    ReadWhole,  // nothing of the attempt stands: the document is to be read whole
  };

  // schema: validates while parsing (null: no validation).
  TStreamedReading(TPDFDocument& document, _xmlSchema* schema);
  ~TStreamedReading();
  TStreamedReading(const TStreamedReading&) = delete;
  TStreamedReading& operator=(const TStreamedReading&) = delete;

  // Parses with the parser set up for part-by-part reading (parse reads the document into
  // it) and reads the models. When reading the models threw and the document proved sound,
  // the held lines are written and the exception goes on from here.
  Outcome run(const std::function<_xmlDoc*(_xmlParserCtxt*)>& parse);
  // The root's "time-limit" attribute as written ("" without one).
  const std::string& timeLimitText() const { return timeLimit_; }

private:
  enum class Kind { Root, Frame, Body };
  // An element whose children are read one at a time.
  struct SContainer {
    SContainer(_xmlNode* n, Kind k) : node(n), kind(k) {}
    _xmlNode* node;
    Kind kind;
    TFrame* frame = nullptr;    // a frame's model (and the body's frame)
    TPDFObjectPtr region;       // a body's model
    // Element children seen so far by name (the parser's dictionary holds the names while
    // it parses), for their sibling indexes.
    std::unordered_map<std::string_view, std::uint32_t> names;
  };

  static void onStart(void* ctx, const unsigned char* localname, const unsigned char* prefix, const unsigned char* uri,
                      int nbNamespaces, const unsigned char** namespaces, int nbAttributes, int nbDefaulted,
                      const unsigned char** attributes);
  static void onEnd(void* ctx, const unsigned char* localname, const unsigned char* prefix, const unsigned char* uri);
  static void onReference(void* ctx, const unsigned char* name);
  static void onInvalid(void* self, struct _xmlError* error);

  SContainer* parentContainer(const _xmlNode* parent);
  void started(_xmlNode* node, _xmlNode* parent, SContainer* container);
  // Reads and frees the children the container holds now (all finished).
  void readPending(SContainer& container);
  void ended(SContainer& container);
  // The attempt cannot stand: the parser stops after the event, and the document is read whole.
  void giveUp();
  void stopIfAsked();
  // Reading the models threw: nothing more is read, the parse goes on to tell whether the
  // document is sound.
  void failed(std::exception_ptr error);

  TPDFDocument& document_;
  _xmlSchema* schema_;
  _xmlParserCtxt* parser_ = nullptr;
  std::vector<SContainer> containers_;
  bool building_ = true;
  bool gaveUp_ = false;
  bool invalid_ = false;
  bool stopAsked_ = false;
  bool refused_ = false;
  bool frameMode_ = false;
  std::exception_ptr error_;
  std::string timeLimit_;
  std::shared_ptr<THeldLog> held_;
  // The files the document lists, registered once it has proved sound: the registry keeps
  // what it is given for the life of the process.
  std::vector<std::unique_ptr<TPDFFile>> files_;
};
