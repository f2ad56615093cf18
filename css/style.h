#pragma once
// The property store of one element's style and the typed caches its getters fill.
//
// Getter pattern (every typed getter of the style classes follows it):
//   SUnit IMargins::marginTop() {
//     static const TStyleKey key("margin-top");      // interned once per process
//     TStyle& s = style();
//     if (const SUnit* hit = s.findUnits(key)) return *hit;   // no strings, no hashing
//     ... read the words, convert ...
//     return s.units(key, SUnit(word));               // stores and answers the cached value
//   }
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commons/consts.h"
#include "commons/errors.h"
#include "css/csspath.h"
#include "css/descofstyle.h"
#include "css/stylecaches.h"

class TObject;
class TFrameStyle;
class TRegionStyle;
struct SUnit;
struct SColor;
struct SLine;
struct SCorner;
enum class Tag : std::uint32_t;

// The font a style asks for, as font2Package fills it for the font registry.
struct SFont2Package {
  std::string family;
  Weight weight = Weight::Normal;
  Style style = Style::Normal;
  FontSubset subset = FontSubset::Cid;
};

// Words of one property by group number (groups 0, 1, ... without gaps).
using TPropertyGroups = std::map<std::uint32_t, std::vector<std::string>>;
// The store proper: property name (lower-case) -> groups.
using TPropertyMap = std::map<std::string, TPropertyGroups>;

// A cache key interned once: getters keep one as a function-local static and
// the per-style caches are searched by its small integer id.
class TStyleKey {
public:
  explicit TStyleKey(std::string_view name);
  std::uint32_t id() const { return id_; }
  const std::string& name() const;  // the text it was made from
  // Number of distinct keys interned so far in the process.
  static std::uint32_t count();

private:
  std::uint32_t id_;
};


// The abstract interface through which the document model and other libraries hold styles.
class TBaseStyle {
public:
  TBaseStyle() = default;
  TBaseStyle(const TBaseStyle&) = delete;
  TBaseStyle& operator=(const TBaseStyle&) = delete;
  virtual ~TBaseStyle() = default;

  virtual std::string toString() const = 0;

  virtual void addProperties(const std::vector<std::string>& declarations, bool keep) = 0;
  virtual void unpackDProperties(const std::string& name, const std::string& second,
                                 const std::vector<std::string>& parts,
                                 const std::vector<std::string>& defaults) = 0;
  virtual TBaseStyle* parent() const = 0;
  virtual void parent(TBaseStyle* style) = 0;  // null is ignored
  virtual std::unique_ptr<TBaseStyle> copy() const = 0;
  virtual std::string path() const = 0;
  virtual void setPath(const std::string& path) = 0;
  virtual void initialize(const std::string& text) = 0;
  virtual void overWrite(const std::string& text) = 0;
  virtual void overRide(const std::string& text) = 0;
  virtual bool someParentWidthInline() { return false; }
  virtual void font2Package(SFont2Package& record) { (void)record; }
  virtual std::vector<std::string> getPropertiesList() const = 0;
  virtual bool hasDProperty(const std::string& name) const = 0;
  virtual bool hasProperty(const std::string& name, const std::string& suffix) const = 0;
  virtual std::uint32_t countDProperties(const std::string& name, std::uint32_t group) const = 0;
  virtual void setPseudoProperties(const TPseudoMap& pseudo, const std::vector<std::string>& names) = 0;
  virtual bool hasPseudos() const = 0;
  virtual std::vector<std::string> rebuild(TObject* obj) = 0;
  virtual std::vector<std::string> pseudoTest(TObject* obj) const = 0;
  virtual void saveRawPropertiesList(const std::vector<std::string>& declarations) = 0;
  virtual bool hasRawProperties() const = 0;
  virtual bool hasProperties() const = 0;
  virtual std::vector<std::string> listAllPropertyValues(const std::string& name, int group) const = 0;
  virtual TBaseStyle* getInheritedPropertyStyle(const std::string& name) const = 0;
  virtual void debug2File(const std::string& text, TObject* obj) const = 0;
  virtual void debug2FileParsed(const std::string& text) const = 0;
};

class TStyle : public TBaseStyle {
public:
  TStyle(TCSSPath* owner, Tag tag);
  ~TStyle() override;

  std::string toString() const override;

  // ---- Filling the store ----
  void addProperties(const std::vector<std::string>& declarations, bool keep) override;
  // addProperties(declarations, true), moving the list into the raw declarations.
  void addProperties(std::vector<std::string>&& declarations);
  void unpackDProperties(const std::string& name, const std::string& second,
                         const std::vector<std::string>& parts,
                         const std::vector<std::string>& defaults) override;
  TBaseStyle* parent() const override { return parent_; }
  void parent(TBaseStyle* style) override;
  // A new style of the same class made by the owning sheet (caller owns it until adopted).
  std::unique_ptr<TBaseStyle> copy() const override;
  std::string path() const override { return path_; }
  void setPath(const std::string& path) override { path_ = path; }
  void initialize(const std::string& text) override;
  void overWrite(const std::string& text) override;
  void overRide(const std::string& text) override;
  std::vector<std::string> getPropertiesList() const override;
  bool hasDProperty(const std::string& name) const override;
  bool hasProperty(const std::string& name, const std::string& suffix) const override;
  std::uint32_t countDProperties(const std::string& name, std::uint32_t group) const override;
  void setPseudoProperties(const TPseudoMap& pseudo, const std::vector<std::string>& names) override;
  // The same, taking over the cascade's own lists without copying them.
  void setPseudoProperties(TPseudoMap&& pseudo, std::vector<std::string>&& names);
  bool hasPseudos() const override { return !pseudo_->empty(); }
  std::vector<std::string> rebuild(TObject* obj) override;
  std::vector<std::string> pseudoTest(TObject* obj) const override;
  void saveRawPropertiesList(const std::vector<std::string>& declarations) override;
  bool hasRawProperties() const override { return !raw_.empty(); }
  bool hasProperties() const override { return !props_->empty(); }
  std::vector<std::string> listAllPropertyValues(const std::string& name, int group) const override;
  TBaseStyle* getInheritedPropertyStyle(const std::string& name) const override;
  void debug2File(const std::string& text, TObject* obj) const override;
  void debug2FileParsed(const std::string& text) const override;

  // ---- Plain accessors ----
  virtual Tag tag() const { return tag_; }
  virtual bool isEmpty() const { return props_->empty(); }
  virtual TFrameStyle* frameStyle();
  virtual TRegionStyle* regionStyle();
  virtual void setProperty(const std::string& name, const std::vector<std::string>& words);
  // Empties the caches and the property map; raw and pseudo declarations stay.
  virtual void reset();
  virtual bool hasImportant(const std::vector<std::string>& words) const;
  virtual int findUnitValue(const std::string& name, std::uint32_t group) const;
  virtual int findWeightValue(const std::string& name) const;
  virtual int findStyleValue(const std::string& name) const;

  // ---- Reading words ----
  virtual std::string getValue(const std::string& name, int index, const std::string& def,
                               int fallbackIndex, bool inherit, std::uint32_t group) const;
  virtual std::string getDValue(const std::string& name, const std::string& def, int index,
                                std::uint32_t group) const;
  virtual std::string getDValueOrLast(const std::string& name, const std::string& def, int index,
                                      std::uint32_t group) const;
  virtual std::vector<std::string> getDArrayValues(const std::string& name) const;
  virtual int indexOfValue(const std::string& name, const std::string& value) const;
  virtual TPropertyMap& getProperties() { return *props_; }
  const TPropertyMap& getProperties() const { return *props_; }
  // Shares the other style's property map (both then see every change).
  virtual void copyPropertiesFrom(const TStyle& other);
  virtual std::string toStringProps(const std::vector<std::string>& names) const;

  // ---- Typed caches by name (compatibility forms; they intern the name per call) ----
  virtual bool inPoints(const std::string& name) const;
  virtual float points(const std::string& name) const;
  virtual void points(const std::string& name, float value);
  virtual bool inBooleans(const std::string& name) const;  // true only for a cached true
  virtual bool booleans(const std::string& name) const;
  virtual void booleans(const std::string& name, bool value);
  virtual bool inInts(const std::string& name) const;
  virtual std::int32_t ints(const std::string& name) const;
  virtual void ints(const std::string& name, std::int32_t value);
  virtual bool inStrings(const std::string& name) const;
  virtual std::string strings(const std::string& name) const;
  virtual void strings(const std::string& name, const std::string& value);
  virtual bool inArray(const std::string& name) const;
  virtual std::vector<std::string> array(const std::string& name) const;
  virtual void array(const std::string& name, const std::vector<std::string>& value);
  virtual bool inUnits(const std::string& name) const;
  virtual SUnit units(const std::string& name) const;
  virtual void units(const std::string& name, const SUnit& value);
  virtual bool inColors(const std::string& name) const;
  virtual SColor colors(const std::string& name) const;
  virtual void colors(const std::string& name, const SColor& value);
  virtual bool inLines(const std::string& name) const;
  virtual SLine lines(const std::string& name) const;
  virtual void lines(const std::string& name, const SLine& value);
  virtual bool inCorners(const std::string& name) const;
  virtual SCorner corners(const std::string& name) const;
  virtual void corners(const std::string& name, const SCorner& value);

  // ---- Typed caches by interned key (the getters' hot path) ----
  // find*: the cached value or null. Setters store (or replace) and answer the cached value.
  // inX/X by key mirror the by-name forms for getters written in that style.
  bool inPoints(const TStyleKey& key) const { return findPoints(key) != nullptr; }
  float points(const TStyleKey& key) const { return *findPoints(key); }
  bool inInts(const TStyleKey& key) const { return findInts(key) != nullptr; }
  std::int32_t ints(const TStyleKey& key) const { return *findInts(key); }
  bool inBooleans(const TStyleKey& key) const { const bool* b = findBooleans(key); return b && *b; }
  bool booleans(const TStyleKey& key) const { return *findBooleans(key); }
  bool inUnits(const TStyleKey& key) const { return findUnits(key) != nullptr; }
  const float* findPoints(const TStyleKey& key) const { return caches_->points.find(key.id()); }
  float points(const TStyleKey& key, float value);
  const bool* findBooleans(const TStyleKey& key) const { return caches_->booleans.find(key.id()); }
  bool booleans(const TStyleKey& key, bool value);
  const std::int32_t* findInts(const TStyleKey& key) const { return caches_->ints.find(key.id()); }
  std::int32_t ints(const TStyleKey& key, std::int32_t value);
  const std::string* findStrings(const TStyleKey& key) const;
  const std::string& strings(const TStyleKey& key, const std::string& value);
  const std::vector<std::string>* findArray(const TStyleKey& key) const;
  const std::vector<std::string>& array(const TStyleKey& key, const std::vector<std::string>& value);
  const SUnit* findUnits(const TStyleKey& key) const { return caches_->units.find(key.id()); }
  const SUnit& units(const TStyleKey& key, const SUnit& value);
  const SColor* findColors(const TStyleKey& key) const;
  const SColor& colors(const TStyleKey& key, const SColor& value);
  const SLine* findLines(const TStyleKey& key) const;
  const SLine& lines(const TStyleKey& key, const SLine& value);
  const SCorner* findCorners(const TStyleKey& key) const;
  const SCorner& corners(const TStyleKey& key, const SCorner& value);
  // The edges of the style's boxes of one kind of piece (0..7), filled by who draws them.
  SBoxEdges& boxEdges(unsigned kind) { return caches_->edges[kind & 7u]; }

  virtual std::int32_t hideNoVarMatch() { return 0; }
  virtual TStyleDescs getDescription() const { return {}; }
  virtual TStyle* docChild() const { return docChild_; }
  virtual void docChild(TStyle* style) { docChild_ = style; }
  virtual TStyle* docNext() const { return docNext_; }
  virtual void docNext(TStyle* style) { docNext_ = style; }

  // Hooks answering this style as the frame or region class (overridden by those classes).
  virtual TFrameStyle* asFrameStyle() { return nullptr; }
  virtual TRegionStyle* asRegionStyle() { return nullptr; }

  static void mergeStyleDescriptions(TStyleDescs& target, const TStyleDescs& source);

  // ---- Conversion of what a getter read ----
  // Runs a getter's reading and conversion. A value that does not convert (EConvertError)
  // drops the declaration the getter read last, with a warning naming the property and
  // its value, and the reading runs again without it (so the inherited or default value
  // answers). Only cache misses come here.
  template <class F>
  static auto converting(F&& compute) -> decltype(compute());
  // A length in points (pt()), raising EConvertError where that is no finite number
  // (the no-number value of "auto" and "none" passes).
  static float lengthPoints(const SUnit& value);
  // lengthPoints, raising EConvertError also below zero (sizes and widths that cannot be
  // negative).
  static float nonNegativePoints(const SUnit& value);
  // The same check for a length kept as written.
  static const SUnit& checkLength(const SUnit& value);

  // ---- Helpers ----
  TCSSPath* owner() const { return owner_; }
  const std::string& text() const { return text_; }
  const std::vector<std::string>& rawProperties() const { return raw_; }
  const TPseudoMap& pseudoProperties() const { return *pseudo_; }
  const std::vector<std::string>& pseudoNames() const { return pseudoNames_; }
  // Set by the sheet on a copy it rebuilt for an element's pseudo-classes.
  bool isPseudoVariant() const { return variant_; }
  void markPseudoVariant() { variant_ = true; }

  // The declaration read last on this thread (a property of some style), noted by every
  // read of the store for the conversion that follows it.
  struct SReadMark {
    const TStyle* style = nullptr;
    const std::string* name = nullptr;
  };
  static SReadMark& lastRead();
  // Removes the declaration a mark names, with the warning; false when there is none.
  static bool dropDeclaration(const SReadMark& mark, const char* why);

protected:
  enum class WriteMode { Replace, FirstWins, FirstWinsList };
  void parseText(const std::string& text, WriteMode mode);
  void writeList(const std::vector<std::string>& declarations);
  void writeDeclaration(const std::string& name, std::map<int, std::vector<std::string>> groups,
                        WriteMode mode);
  const TPropertyGroups* find(const std::string& name) const;
  static const std::vector<std::string>* clampedGroup(const TPropertyGroups& groups,
                                                      std::uint32_t group);
  TStyle* parentStyle() const;

private:
  TCSSPath* owner_;
  Tag tag_;
  std::unique_ptr<SStyleCaches> caches_;
  std::shared_ptr<TPropertyMap> props_;
  std::vector<std::string> raw_;
  std::string path_;
  TBaseStyle* parent_ = nullptr;
  std::shared_ptr<const TPseudoMap> pseudo_;  // never changed once set: copies share it
  std::vector<std::string> pseudoNames_;
  TStyle* docChild_ = nullptr;
  TStyle* docNext_ = nullptr;
  std::string text_;
  bool variant_ = false;
};

template <class F>
auto TStyle::converting(F&& compute) -> decltype(compute()) {
  // Each failure removes one declaration: the retries end.
  SReadMark& mark = lastRead();
  const SReadMark outer = mark;
  for (int drops = 0;; ++drops) {
    mark = SReadMark{};
    try {
      auto value = compute();
      mark = outer;  // a getter that called this one still converts what it read
      return value;
    } catch (const EConvertError& e) {
      const SReadMark failed = mark;
      mark = outer;
      if (drops >= 64 || !dropDeclaration(failed, e.what())) throw;
    }
  }
}
