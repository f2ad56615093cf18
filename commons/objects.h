#pragma once
// The numbered PDF objects of one output file and the table that numbers, orders and
// finds them and writes the cross-reference section. Other libraries (images, the
// extractor) write into the table through these virtual operations, so their order is
// fixed and no operation tells kinds apart by RTTI: each object reports its kind.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "commons/core/memory.h"

// One dictionary entry.
struct SArgs {
  std::string name;   // the key, without the slash
  std::string value;  // PDF source text, or a run marker (kNameRunGoesOn, kNameRunEnds)
  std::string raw;    // bytes written verbatim instead of value when not empty
};

// Values of an entry that is one name of a run of names written on one line.
inline constexpr const char* kNameRunGoesOn = "&nobr;";
inline constexpr const char* kNameRunEnds = "&br;";

// Kinds of the shared objects that wait unnumbered in the table's custom lists.
enum class ObjectType : std::int32_t { ExtGState = 1, ColorSpace = 2 };

// The class of an object, as the object itself reports it.
enum class ObjectKind : std::int32_t { Indirect = 1, Direct = 2, ExtGState = 3, ColorSpace = 4, PEX = 5 };

class TIndirectObject;
class TDirectObject;
class TPEXObject;

class TBaseObject {
public:
  TBaseObject(std::uint64_t num, std::string comment);
  virtual ~TBaseObject();
  TBaseObject(const TBaseObject&) = delete;
  TBaseObject& operator=(const TBaseObject&) = delete;

  // ---- Virtual operations, in their fixed order ----
  virtual std::uint64_t num() const;                                 // 1
  virtual void num(std::uint64_t n);                                 // 2: 0 is ignored
  virtual void comment(const std::string& text);                     // 3
  virtual std::string comment() const;                               // 4
  virtual std::uint64_t offset() const;                              // 5
  virtual void offset(std::uint64_t n);                              // 6
  // Equal for two objects of equal content.
  virtual std::string hash() const = 0;                              // 7
  virtual std::unique_ptr<TBaseObject> copy(std::uint64_t n) const = 0;  // 8
  // The entry of that name, appended empty when missing. The reference stays valid
  // while later entries are appended.
  virtual SArgs& args(const std::string& name);                      // 9
  // Appends a run of names; throws (appending nothing) when one is already an entry.
  virtual void args(const std::vector<std::string>& names);          // 10
  // A copy of the bytes and the name of the filter they are encoded with ("" = plain,
  // compressed when written). Null changes nothing.
  virtual void setStream(const TMemory* memory, const std::string& filter);  // 11
  // The complete object text in a new block.
  virtual std::unique_ptr<TMemory> toPDF() = 0;                      // 12
  virtual ObjectKind kind() const = 0;                               // 13

  // args({"Type", "Page"}) is a run of names; args("Type") one entry.
  void args(std::initializer_list<std::string> names) { args(std::vector<std::string>(names)); }

  // Written to the file at the offset: the object keeps its number and offset, and lets
  // its entries and stream go.
  void markWritten(std::uint64_t at);
  bool written() const { return written_; }

  const std::list<SArgs>& argList() const { return args_; }
  const TMemory& stream() const { return stream_; }
  const std::string& filter() const { return filter_; }

protected:
  // Entries (raw bytes included), stream and filter into another object.
  void copyContentTo(TBaseObject& to) const;

  std::uint64_t num_ = 0;
  std::uint64_t offset_ = 0;
  std::string comment_;
  std::list<SArgs> args_;
  TMemory stream_;
  std::string filter_;
  bool written_ = false;
};

// Every object of one file. Owns each object it was given or made; objects made in
// another library are destroyed through their virtual destructor, by that library's code.
class TObjects {
public:
  using TItems = std::map<std::uint64_t, TBaseObject*>;
  using TList = std::vector<TBaseObject*>;

  TObjects();
  virtual ~TObjects();
  TObjects(const TObjects&) = delete;
  TObjects& operator=(const TObjects&) = delete;

  // ---- Virtual operations, in their fixed order ----
  virtual void showComments(bool on);                                // 1
  virtual bool showComments() const;                                 // 2
  // Every numbered object; comments are emptied first unless showComments is on.
  virtual const TItems& items();                                     // 3
  // The shared objects of a kind in order of first use (position = resource number).
  virtual const TList& getListByObjectType(ObjectType t) const;      // 4
  // Numbers in adding order (ascending after xref).
  virtual const std::vector<std::uint64_t>& order() const;           // 5
  // The larger of n and the highest number + 1; n for an empty table.
  virtual std::uint64_t nextObjectNum(std::uint64_t n) const;        // 6
  virtual TPEXObject* addPEX(std::uint64_t n);                       // 7
  // A new unnumbered shared object; the caller owns it until addCustom.
  virtual std::unique_ptr<TBaseObject> createCustom(ObjectType t) const;  // 8
  // The 1-based position of the object, or of an equal one already listed (unless
  // force). The table keeps the object either way, so pointers to it stay valid.
  virtual std::uint64_t addCustom(std::unique_ptr<TBaseObject> object, bool force);  // 9
  virtual TDirectObject* addDirect(const std::string& text);         // 10
  // n = 0: the next automatic number; a number already present throws.
  virtual TIndirectObject* add(std::uint64_t n);                     // 11
  // Numbers the object automatically and takes it over (objects of the custom lists,
  // which the table already owns, are numbered the same way). Returns the number.
  virtual std::uint64_t add(TBaseObject* object);                    // 12
  virtual TBaseObject* get(std::uint64_t n) const;                   // 13
  virtual TPEXObject* getPEX(std::uint64_t n) const;                 // 14
  // The cross-reference section from the recorded offsets.
  virtual std::string xref();                                        // 15
  // The object added or registered last, or null.
  virtual TBaseObject* cur() const;                                  // 16
  // Entries of the cross-reference subsection (highest number + 1): the trailer's /Size.
  virtual std::uint64_t xrefSize() const;                            // 17

  // add(0) and add(3) mean numbers, whatever integer type they have.
  template <std::integral I>
  TIndirectObject* add(I n) {
    return add(static_cast<std::uint64_t>(n));
  }
  std::uint64_t add(std::unique_ptr<TBaseObject> object) { return add(object.release()); }

  std::uint64_t curNum() const { return cur_; }

private:
  void enter(TBaseObject* object, std::uint64_t n);
  void destroyAll();
  bool holds(const TBaseObject* object) const;

  TItems items_;
  std::map<ObjectType, TList> custom_;
  std::vector<std::uint64_t> order_;
  std::uint64_t cur_ = 0;
  bool showComments_ = false;
  // Shared objects that found an equal one listed: kept alive, never written.
  TList spare_;
  // Per kind, the position of the first listed object of each hash.
  std::map<ObjectType, std::unordered_map<std::string, std::uint64_t>> firstByHash_;
};
