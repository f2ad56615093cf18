#pragma once
// One parsed style sheet: its rules in sheet order and every style it made.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class TObject;
class TBaseStyle;
class TStyle;
class TDocumentStyle;
class TCSSProperties;
class TElementPath;
struct SElementSteps;
enum class Tag : std::uint32_t;

// One selector of a selector group, as cut up by the reader.
struct SCSSElement {
  std::string name;
  std::string id;
  std::string className;
  std::string pseudoClass;
  std::string attribute;
};

// Declarations filed by priority while one element's style is computed.
using TPriorityBuckets = std::map<int, std::vector<std::string>>;
// Declarations of the rules that name a pseudo-class, by pseudo-class text.
using TPseudoMap = std::map<std::string, std::vector<std::string>>;

class TCSSPath {
public:
  TCSSPath();
  virtual ~TCSSPath();  // destroys every style the sheet made
  TCSSPath(const TCSSPath&) = delete;
  TCSSPath& operator=(const TCSSPath&) = delete;

  // ---- Cascade and lookups ----
  // The document's own style (rules matching "/document/"); owned by the sheet, not in the map.
  virtual TDocumentStyle* rootStyle();
  virtual TBaseStyle* getStyle(const std::string& name);
  virtual std::vector<TStyle*> getListOfTextStyles();
  virtual bool isStylePathInited(const std::string& text);
  // ---- Factory ----
  virtual std::unique_ptr<TStyle> createStyle(Tag tag);
  virtual std::vector<std::unique_ptr<TStyle>> createDocStyles();
  // Registers a style under a name (the sheet takes ownership in every case).
  virtual TBaseStyle* addStyle(std::unique_ptr<TBaseStyle> style, const std::string& name);
  // ---- Reading ----
  virtual bool parseFromFile(const std::string& fileName);
  virtual void parse(const std::string& text, const std::string& prefix);
  // ---- Cascade ----
  virtual TBaseStyle* findStyleForObject(const std::string& text);
  virtual TBaseStyle* fetchStyleForObjectNoCache(TObject* obj);
  virtual TBaseStyle* fetchStyleForObject(TObject* obj);
  // Lets go of the uncached answers kept for an element once its caller is done with them.
  void forgetUncached(const TObject* obj);
  // Whether a rule names a pseudo-class anywhere in its path. Without one, an element's
  // uncached style equals its cached one: both are found by the same path.
  bool hasPseudoClassRules() const;
  virtual void debugPath() {}

  // ---- Reading stages (re-entrant; no state) ----
  static std::string minimizeCSS(const std::string& text);
  static std::string checkImports(const std::string& text, const std::string& sessionId);
  static std::vector<std::string> checkImportFiles(const std::string& text, const std::string& sessionId);
  static std::string _importExternalCSS(const std::string& text, std::size_t position,
                                        std::size_t& statementLength, std::string& fileName,
                                        const std::string& sessionId);
  static std::string _parsePathAndBody(std::string& text, std::vector<SCSSElement>& selectors);
  static std::string _parseID(std::string& selector);
  static std::string _parseClass(std::string& selector);
  static std::string _parsePseudoClass(std::string& selector);
  static std::string _parseAttribute(std::string& selector);
  static std::vector<std::string> _parsePropertiesFromBody(std::string& body);

  // The name warnings give the sheet by (parseFromFile sets the file name).
  const std::string& sourceName() const { return sourceName_; }
  void setSourceName(const std::string& name) { sourceName_ = name; }
  // Where the declarations of the sheet stand (declarationKey -> line of the sheet named
  // so), for the warnings about values that do not convert. Each sheet checked adds its
  // lines, a declaration keeping the place where it was first met; a new main sheet
  // (replace) starts them afresh.
  void setDeclarationLines(const std::string& sheet, const std::map<std::string, std::uint32_t>& lines, bool replace);
  // "sheet.css: Line 7: " for the declaration; "" when its place is not known.
  std::string declarationPlace(const std::string& name, const std::string& value) const;
  // True the first time the text is asked about: a warning of the sheet is given once.
  bool firstWarning(const std::string& text);

  const std::vector<std::unique_ptr<TCSSProperties>>& rules() const { return rules_; }
  // Takes ownership of a style made for this sheet and hands back the raw pointer.
  TBaseStyle* adopt(std::unique_ptr<TBaseStyle> style);
  const std::unordered_map<std::string, TBaseStyle*>& styles() const { return styles_; }
  // Number of styles the sheet keeps alive, stored or not.
  std::size_t keptStyleCount() const;

protected:
  void _filterProperties(TObject* obj, const TElementPath& path, TPriorityBuckets& buckets,
                         TPseudoMap& pseudo, std::vector<std::string>& pseudoList);
  TStyle* _createStyleByPropertiesList(TObject* obj, TPriorityBuckets& buckets);
  // The same style, not yet owned by the sheet.
  std::unique_ptr<TStyle> _makeStyle(TObject* obj, TPriorityBuckets& buckets);
  // Matching, inline declarations and the new style with its pseudo-class data; no map access.
  // key: the element's path with pseudo-classes when already at hand, else empty.
  std::unique_ptr<TStyle> _computeStyle(TObject* obj, const std::string& key);
  TBaseStyle* _checkPseudoClassStyle(TBaseStyle* style, TObject* obj, bool store);

  std::string sourceName_;
  std::map<std::string, std::string> declarationPlaces_;  // "sheet: Line N: "
  std::set<std::string> warned_;
  std::mutex warnedLock_;
  std::vector<std::unique_ptr<TCSSProperties>> rules_;
  // Styles by element path (with pseudo-classes) or by registered name; not owning.
  std::unordered_map<std::string, TBaseStyle*> styles_;
  // Every style the sheet made, replaced pseudo-class variants included.
  std::vector<std::unique_ptr<TBaseStyle>> owned_;
  // The last two answers of the uncached lookup for each element.
  struct SUncachedStyles {
    std::unique_ptr<TBaseStyle> styles[2];
    std::size_t next = 0;
  };
  std::unordered_map<const TObject*, SUncachedStyles> uncached_;
  // Element steps taken apart for matching, shared by the lookups of this sheet.
  std::unique_ptr<SElementSteps> elementSteps_;
  TDocumentStyle* root_ = nullptr;  // the last document style rootStyle made
  std::uint64_t pseudoChanges_ = 0;  // pseudo-class lists the cascade gave elements
  mutable std::size_t rulesSeenForPseudo_ = 0;  // rules looked at by hasPseudoClassRules
  mutable bool pseudoRules_ = false;
};
