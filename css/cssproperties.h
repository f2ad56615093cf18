#pragma once
// One rule of a style sheet and the matcher that scores it against an element path.
// Both sides are taken apart once: a rule when the sheet is read, an element path when
// a TElementPath is made, so matching itself only compares precomputed texts.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TObject;
enum class Tag : std::uint32_t;

// One step (the text between two "/") of a rule path or an element path, with the
// pieces the matcher compares.
struct SPathStep {
  std::string text;        // the step as written (for a rule step: without its ".. " mark)
  bool mark = false;       // rule step: began with ".. "
  std::string name;        // the step's element name; see wildName
  bool wildName = false;   // the name is empty or "*": stands for the matched element's tag name
  std::string idText;      // "#id" up to the next "." or "@"
  std::string escapedId;   // rule step: name-less id with escapes undone ("#" + id)
  std::string classText;   // ".a.b" up to the first ":" or "@"
  std::vector<std::string> classPieces;  // element step: "." + each class, escapes undone
  std::string attrText;    // from the first "@" to the end
  bool hasHash = false;    // holds "#" anywhere
  bool hasDot = false;     // holds "." anywhere
  bool hasAt = false;      // holds "@" at a position > 0
  bool hasColon = false;   // holds ":" at a position > 0
  bool plain = false;
  std::string pseudo;      // rule step: the text after the first ":"
  // Element step: the attribute text split at "=" gave exactly two pieces.
  bool attrPair = false;
  std::string attrKey;     // element: "@name"; rule: the key piece
  std::string attrValue;   // escapes undone
  // Rule step: the form of its attribute condition.
  enum class AttrOp : std::int32_t { None, Contains, DashPrefix, Equals, Presence };
  AttrOp attrOp = AttrOp::None;
};

// Builds the pieces of one step. For a rule step, the leading ".. " mark is taken off
// first and remembered.
SPathStep makePathStep(std::string_view step, bool ruleStep);

// An element path (TObject::endPath) taken apart for matching against every rule. Its
// steps are taken apart lazily from the end and kept: a rule looks only as far up as it
// needs, so a deep element costs little more than its own steps.
class TElementPath {
public:
  explicit TElementPath(std::string path);
  // Reads a text that the caller keeps, unchanged, while this object is used.
  enum class Borrow { Text };
  TElementPath(const std::string& path, Borrow);
  TElementPath(const TElementPath&) = delete;
  TElementPath& operator=(const TElementPath&) = delete;
  std::string_view text() const { return text_; }
  // The path holds no "@" and no ":" after its first character: the suffix match may serve.
  bool quickEligible() const { return quick_; }
  // Step k counted from the last one (0 = the element's own); null above the first step.
  const SPathStep* stepFromEnd(std::size_t k) const;
  // The steps without an empty first and an empty last piece, first to last (takes the
  // whole path apart).
  const std::vector<SPathStep>& steps() const;

private:
  void init();
  std::string own_;
  std::string_view text_;
  bool quick_ = false;
  std::size_t begin_ = 0;          // the steps lie in [begin_, end of the part not taken apart yet)
  mutable std::size_t left_ = 0;   // end of the part not taken apart yet
  mutable bool done_ = false;      // every step is taken apart
  mutable std::deque<SPathStep> fromEnd_;  // stable references while more are added
  mutable std::vector<SPathStep> forward_;
};

class TCSSProperties {
public:
  TCSSProperties(std::shared_ptr<const std::vector<std::string>> list, std::string path,
                 std::string id, std::string pseudoClass);
  virtual ~TCSSProperties() = default;

  virtual const std::vector<std::string>& list() const { return *list_; }
  virtual const std::string& path() const { return path_; }
  // The rule path with every ":pseudo" run (up to the next "/") removed.
  virtual const std::string& pathWithoutPseudos() const { return pathNoPseudo_; }
  virtual bool classesIncluded() const { return classesIncluded_; }
  virtual bool hasIDValue() const { return !id_.empty(); }
  virtual bool hasAttributes() const { return hasAttributes_; }
  virtual const std::string& pseudoClass() const { return pseudoClass_; }
  // 0 = no match; otherwise the number of element steps the match covers. obj may be null
  // (the root query), which stands for the document element.
  virtual int pathMatch(TObject* obj, const TElementPath& path);
  int pathMatch(TObject* obj, const std::string& path);

  // The declaration list shared by every selector of the group.
  const std::shared_ptr<const std::vector<std::string>>& sharedList() const { return list_; }
  const std::string& id() const { return id_; }
  const std::vector<SPathStep>& ruleSteps() const { return steps_; }

  // The same removal on any text.
  static std::string pathWithoutPseudos(const std::string& path);

private:
  bool _testStep(const SPathStep& s, const SPathStep& r, std::string_view tagName, TObject* current,
                 int accepted, bool& reject);
  bool _matchLast(const SPathStep& s, std::string_view tagName) const;

  std::shared_ptr<const std::vector<std::string>> list_;
  std::string path_;
  std::string id_;
  std::string pseudoClass_;
  bool classesIncluded_ = false;
  bool hasAttributes_ = false;

  // Precomputed at construction.
  std::string pathNoPseudo_;
  std::vector<SPathStep> steps_;  // without an empty last piece
  int stepCount_ = 0;             // number of "/" in the rule path (the quick-match score)
  bool pathHasDot_ = false;
  bool hasParentStep_ = false;    // the rule holds ".. " after its first character
  SPathStep parentStep_;          // the anchor step in front of that mark
};
