#pragma once
// The document being produced: one object per output PDF file. It parses and validates
// the XML, reads the top-level elements into the model and holds what belongs to this
// one output (frames, style sheets, links, variables, resource ids).
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commons/consts.h"
#include "commons/document.h"
#include "css/consts.h"
#include "pdf/docfonts/docfontregistry.h"
#include "pdf/document/colorprofile.h"
#include "pdf/models/templatefile.h"
#include "pdf/document/xmlfuncs.h"

struct _xmlDoc;
class TCSSPath;
class TDocFont;
class TDocumentStyle;
class THyphenator;
class TFont;
class TGradients;
class TImageFormat;
class TBaseObject;
class TIndirectObject;
class TLinks;
class TObjects;
class TPageProduction;
class TReplacingFile;
class TFrame;
class THeldLog;
class TPDFFile;
class TStreamPacker;
class TTextStyle;
class TVariables;
struct SBookmark;
struct SCompiledSchema;
struct SPage;

class TPDFDocument : public TDocument {
public:
  TPDFDocument(const std::string& fileName, bool validate, const std::string& session);
  ~TPDFDocument() override;

  // Reads the document from the bytes (null: from the file named at construction),
  // validates it when asked and reads its elements; true when it has a frame.
  bool load(const std::uint8_t* data, std::int32_t size) override;

  virtual std::uint32_t ID() const { return 0; }
  // While the document is read as the parser goes, lines go to a log that holds them until
  // the document has proved sound.
  std::shared_ptr<TLog> log() const override;
  virtual TDocumentStyle* css() const { return docStyle_; }
  virtual const SColorProfile& colorProfile() const { return colorProfile_; }
  // The first model object, in frame order, that a frame finds for the link.
  virtual TPDFObject* searchRefObjectByLink(const std::string& link);
  // Measures the frames into pages, numbers them and draws each page once into its
  // content stream. False when measuring ran out of time or made no page; running out
  // of time while drawing leaves the later pages blank and answers true.
  virtual bool generate();
  // Writes the rest of the PDF file (into the buffer, or the file given to writeTo):
  // the pages not written yet, page tree, outline, resources, information, catalog,
  // cross-reference and trailer.
  virtual bool make();
  // The document font of the key (from 1, in order of first use), or null.
  virtual TDocFont* getFontByKey(std::int32_t key) const;
  // Adds the text's characters to the subset of the key's document font, if there is one.
  virtual void toSubsetsByFontKey(std::int32_t key, std::string_view text);
  // Finds or makes the face's document font, adds the text's characters to its subset
  // and returns its key; the subset's answer (a ttf font's code sum) goes to result.
  // 0 for no font.
  virtual std::int32_t toSubsets(const TFont* font, FontSubset mode, std::string_view text,
                                 std::uint32_t* result = nullptr);
  virtual TCSSPath* cssPath() const { return cssPath_.get(); }
  virtual TLinks* links() const { return links_.get(); }
  virtual TObjects* objects() const { return objects_.get(); }
  virtual TVariables* variables() const { return variables_.get(); }
  // The outline root, made by generate when the document style asks for bookmarks.
  virtual SBookmark* bookmarksTree() const { return bookmarks_.get(); }
  // Writes the buffer to the file through a temporary file in the same folder that is
  // renamed over it when complete, so a failed save leaves any older file whole.
  // 1 on success, -1 when the file could not be written.
  int save(const std::string& path, bool append) const override;
  // From here on the file's bytes go to a temporary file beside the path as they are
  // made, not into the buffer, and save(path) renames it over the file. False (the
  // buffer staying in use) when the temporary file cannot be made; an empty path drops
  // the file being written.
  bool writeTo(const std::string& path);
  // The length of the file made so far, in the buffer or in the file being written.
  std::uint64_t fileSize() const;
  // Every page exists and its links are set: the pages get their object numbers, and
  // pages drawn from here on go to the file in page order as soon as they are drawn.
  void pagesFinal();
  // The page's content stream is drawn: it is compressed (on a worker while the next
  // page is drawn) and written with its page object when the pages before it are.
  void pageDrawn(SPage& page);

  // ---- Services for models and views ----
  // The text in the style's number, date or time pattern; unchanged without one.
  virtual void formatNumber(std::string& text, TTextStyle* style);
  virtual void formatDate(std::string& text, TTextStyle* style);
  virtual void formatTime(std::string& text, TTextStyle* style);
  // The file path registered for a resource identifier; empty (with a warning) for an
  // unknown one.
  virtual std::string getFileSrcNameByID(const std::string& id);
  // The usable hyphenator of a language, made once; null when the language has none.
  virtual THyphenator* hyphenator(const std::string& language);
  virtual TPDFObject* findNumberGeneratorByRef(const std::string& ref);
  // The first title an ordinary frame finds for the reference (one-page frames and
  // tables of contents are not searched).
  virtual TPDFObject* findTitleByRef(const std::string& ref);
  // Advances the sequence of the reference by the mode and answers its value.
  virtual std::string getNextNumberGenerator(const std::string& ref, std::int32_t start, NumberGeneratorMode mode,
                                             const std::string& id);
  // The resource number of an image source: form objects and images count apart.
  virtual std::uint64_t getImageObjectNum(const std::string& source);
  // The name under which the image is drawn; empty when it cannot be resolved. Images
  // are not read yet: always empty.
  virtual std::string getImage(const std::string& source);
  // Ordered-list counters (signed: a list may count from below zero).
  virtual void initOLIndex(const std::string& key, std::int32_t start);
  virtual std::int32_t currentOLIndex(const std::string& key);
  virtual std::int32_t requestOLIndex(const std::string& key);
  virtual void revertOLIndex(const std::string& key);
  virtual void resetOLIndex(const std::string& key);
  // The PDF object number and the height of a page (numbered from 1); 0 with a warning
  // for a page that does not exist.
  virtual std::uint64_t getPageObjectNumber(std::uint32_t pageNumber);
  virtual float getPageHeightWithPageNumber(std::uint32_t pageNumber);
  virtual void setImportHash(const std::string& text);
  virtual std::string customDevices(const std::string& name);
  // Tells the faults of an element's style attribute as those of a sheet, each text once.
  void checkStyleAttribute(const std::string& text, std::uint32_t line);

  // The value each number generator ID took.
  const std::map<std::string, std::int32_t>& numberGeneratorIds() const { return ngIds_; }
  bool hasImportHash(const std::string& text) const { return importSet_.count(text) != 0; }
  // The pages made so far; the document keeps them.
  const std::vector<std::unique_ptr<SPage>>& pages() const { return pages_; }
  void addPage(std::unique_ptr<SPage> page);
  void setCustomDevice(const std::string& name, const std::string& text) { customDevices_[name] = text; }

  const TPDFObjectList& frames() const { return frames_; }
  const std::map<std::string, std::string>& fileIds() const { return fileIds_; }
  std::uint64_t elementSerial() const { return elementSerial_; }
  const std::string& sessionId() const { return session_; }
  float defaultPageWidth() const { return defaultPageWidth_; }
  float defaultPageHeight() const { return defaultPageHeight_; }
  float pdfVersion() const { return pdfVersion_; }
  _xmlDoc* xmlDocument() const { return xml_; }
  // Every document font, by the style key of its face, for writing.
  const TDocFontRegistry& docFonts() const { return fonts_; }

  // The nodes an absolute "select" path names from the root, found once per path.
  const std::vector<_xmlNode*>& selectFromRoot(_xmlNode* root, const std::string& path);
  // Counts copies made by repetition against the document's element limit.
  void countRepeatCopies(std::uint64_t n);
  // While the models are read: a node of the document's own tree (not of a template's or
  // a variables file's), where no element repeats by "select", so nothing reads the node
  // after its model is made: a text node's text may go once read.
  bool dropsReadText(const _xmlNode* node) const;
  void setElementLimit(std::uint64_t limit) { elementLimit_ = limit; }
  std::uint64_t elementLimit() const { return elementLimit_; }
  // The template file a reference names, resolved and read once for the document however
  // often templates name it.
  const STemplateFile& templateFile(const std::string& src);
  // The copies of a template file's content put in the document's tree, from first on, came
  // from the file named so; fileOfCopy answers it for a node among them (empty: written in
  // the document).
  void noteTemplateCopies(const _xmlNode* first, const std::string& file) { templateCopies_[first] = file; }
  std::string fileOfCopy(const _xmlNode* node) const;
  // True the first time a notice (a warning about one font, say) is asked for: notices
  // about a document-wide thing are given once per document.
  bool firstNotice(const std::string& key) { return notices_.insert(key).second; }
  // The most pages the frames may make (0: no limit); a host that runs without a time
  // limit ends a runaway document with it.
  void setPageLimit(std::uint32_t limit) { pageLimit_ = limit; }
  std::uint32_t pageLimit() const { return pageLimit_; }

protected:
  friend class TStreamedReading;

  // What load sets up before reading: fresh style sheet, objects, links and variables.
  void _freshReading();
  // Reads the document as the parser goes when it can be; false when it is to be read whole
  // (nothing of the attempt is left then). read: the elements were read (see _readElements);
  // timeLimit: the root's "time-limit".
  bool _readStreamed(const std::uint8_t* data, std::int32_t size, bool& read, std::string& timeLimit);
  // Parses the whole tree, validates it when asked and reads its elements; false (said in
  // the log) when the document cannot be parsed or is not valid.
  bool _readWhole(const std::uint8_t* data, std::int32_t size, bool& read, std::string& timeLimit);
  // The compiled schema when validation can go with the parser; null otherwise.
  std::shared_ptr<const SCompiledSchema> _schemaWhileParsing() const;
  // 0 when the tree is valid against the package's schema; -1 when the schema is
  // missing or cannot be compiled; libxml2's code otherwise.
  int _validateDoc();
  // Frees the XML tree and what was selected from it.
  void _freeTree();
  // The root's language and time stamp, read before its elements.
  void _readRoot(_xmlNode* root);
  bool _readElements(_xmlNode* root);
  // One element among the root's children, read whole; false as _readElements answers.
  // frameMode: a frame came before.
  bool _readTopElement(_xmlNode* node, bool& frameMode);
  // A page, frame or toc among the root's children, made with its attributes and added to
  // the frames; its content is read next.
  TFrame* _newFrame(_xmlNode* node, Tag tag);
  bool _readOutput(_xmlNode* node);
  void _readStyle(_xmlNode* node);
  void _checkStyleSheet(const std::string& text, const std::string& sheet, std::uint32_t firstLine,
                        bool imported = false);
  void _readFiles(_xmlNode* node);
  void _readColorProfile();
  void _readDefaultPageSize();

  // The layout engine's side of generation; null while there is none.
  virtual std::unique_ptr<TPageProduction> createPageProduction();
  // Full memory clean-up: blocks nothing references go back to the system.
  virtual void releaseFreeMemory();
  void _setupPages();
  // The header, the page and contents objects and the raw writing of objects.
  void _numberPages();
  void _writeHeader();
  void _finishHeader();
  void _writePage(std::uint32_t pageNumber, std::unique_ptr<TIndirectObject> contents);
  // Writes the drawn pages whose turn has come; with wait, also those still being
  // compressed.
  void _writeDrawnPages(bool wait);
  // Hands the drawn page's stream to the compression workers.
  void _pack(SPage& page);
  void _writeObject(TBaseObject* object);
  void _emit(std::string_view bytes);
  std::string _annots(std::uint32_t pageNumber, float height);
  void _setupResources();
  void _setupResourceDict();
  // The image library's passes: forms, then images; each writes its XObjects.
  void _setupFormObjects();
  void _setupImages();
  // The shadings of the gradients: after the graphics states, which they join.
  void _setupShaders();
  void _initSubImages(TImageFormat* image, ColorSpace space, ConvertImages convert);
  // The conversion asked for, or none once the time limit is spent since generation began
  // (said once): converting images counts against the limit as laying out does.
  ConvertImages _convertInTime(ConvertImages convert);
  void _initRawFonts(TImageFormat* image);
  void _setupInfo();
  void _setupCatalog();
  void _setupTrailer(std::uint64_t xrefOffset);

  _xmlDoc* xml_ = nullptr;
  std::shared_ptr<THeldLog> heldLog_;
  // While the document may still be read again another way, the files it lists wait here.
  std::vector<std::unique_ptr<TPDFFile>>* heldFiles_ = nullptr;
  TPDFObjectList frames_;
  std::unique_ptr<TCSSPath> cssPath_;
  TDocumentStyle* docStyle_ = nullptr;  // owned by the style sheet
  SColorProfile colorProfile_;
  float defaultPageWidth_;
  float defaultPageHeight_;
  std::unique_ptr<TLinks> links_;
  std::unique_ptr<TObjects> objects_;
  std::shared_ptr<TVariables> variables_;
  float pdfVersion_ = 1.5f;
  std::string session_;
  std::set<std::string> checkedStyleAttributes_;
  std::uint32_t styleSheetLine_ = 0;  // the line of the <style> read last, 0 before any
  std::map<std::string, std::string> fileIds_;
  std::uint64_t elementSerial_ = 0;
  std::uint64_t repeatCopies_ = 0;
  bool dropsReadText_ = false;
  std::uint64_t elementLimit_ = kMaxDocumentElements;
  std::uint32_t pageLimit_ = 0;
  std::map<std::pair<_xmlNode*, std::string>, std::vector<_xmlNode*>> selectMemo_;
  std::map<std::string, STemplateFile> templateFiles_;
  std::unordered_map<const _xmlNode*, std::string> templateCopies_;
  std::chrono::steady_clock::time_point generationStart_ = std::chrono::steady_clock::now();
  bool conversionOutOfTime_ = false;
  std::unique_ptr<SBookmark> bookmarks_;
  // Written by make: font key -> object number, the Info object.
  std::map<std::int32_t, std::uint64_t> fontObjects_;
  TIndirectObject* info_ = nullptr;
  // The file being written (null: the buffer) and its header as written so far.
  std::unique_ptr<TReplacingFile> file_;
  std::string header_;
  // Drawn pages' streams being compressed, in page order, and the pages they belong to.
  std::unique_ptr<TStreamPacker> packer_;
  std::deque<std::uint32_t> packing_;
  // Compressed contents of drawn pages waiting for the pages before them.
  std::map<std::uint32_t, std::unique_ptr<TIndirectObject>> drawnContents_;
  std::uint32_t pagesWritten_ = 0;
  std::uint64_t firstPageObject_ = 0;
  std::size_t pagesNumbered_ = 0;
  bool pagesFinal_ = false;

  std::map<std::string, std::unique_ptr<THyphenator>> hyphenators_;
  std::map<std::string, TPDFObject*> numberGenerators_;
  std::map<std::string, std::int32_t> ngCounters_;
  std::map<std::string, std::int32_t> ngIds_;
  std::map<std::string, std::int32_t> olIndexes_;
  std::map<std::string, std::uint64_t> imageMap_;
  std::map<std::string, std::uint64_t> formMap_;
  // Written by make: source -> object number of its XObject.
  std::map<std::string, std::uint64_t> imageObjects_;
  std::map<std::string, std::uint64_t> formObjects_;
  // The gradients vector images hand over in the form pass, read by _setupShaders.
  std::unique_ptr<TGradients> gradients_;
  std::map<std::string, bool> importSet_;
  std::map<std::string, std::string> customDevices_;
  std::vector<std::unique_ptr<SPage>> pages_;
  std::set<std::string> notices_;
  // Destroyed with the document, after the body of its destructor.
  TDocFontRegistry fonts_;
};
