#pragma once
// The element base: what the style engine needs to know about one document element
// (tag, attributes, pseudo-classes in force, parent) and the path text selectors are
// matched against. The order of the virtual operations is shared by every derived class.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TBaseStyle;
class TPDFObject;
enum class Tag : std::uint32_t;

class TObject {
public:
  explicit TObject(TObject* parent = nullptr);
  virtual ~TObject();
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // ---- Virtual operations, in their fixed order ----
  virtual Tag tag() const;                                      // 1
  virtual std::string tagName() const;                          // 2
  virtual std::string getNodeText() const;                      // 3
  // The element's computed style; not owned by the element (the sheet owns it).
  virtual TBaseStyle* css(bool cached) = 0;                     // 4
  virtual bool pseudoTest(const std::string& name);             // 5
  virtual bool repeatPage();                                    // 6
  virtual bool cssMatchWithPseudoClass(const std::string& name);  // 7
  // "/document/" + one step per element down to this one ("#text" for a text node).
  virtual std::string endPath(bool withPseudo) const;           // 8
  virtual void setPseudoClasses(const std::vector<std::string>& list);  // 9
  virtual std::string inlineStyle() const;                      // 10
  virtual TObject* parent() const;                              // 11
  virtual bool isFirst() const;                                 // 12
  virtual bool isLast() const;                                  // 13
  virtual std::uint64_t childIndex() const;                     // 14
  virtual TObject* getRoot();                                   // 15
  virtual void finishStyle();                                   // 16
  virtual std::string findGroupOfVariable(const std::string& name);  // 17
  virtual float getFreeSpaceVertical();                         // 18
  virtual bool hasAttribute(const std::string& name) const;     // 19
  virtual void copyAttributes(const std::map<std::string, std::string>& attrs);  // 20
  virtual std::uint64_t countAttributes() const;                // 21
  virtual std::string getAttribute(const std::string& name) const;  // 22
  // "#id", ".class" per class, "@name=value" per other attribute, ":pseudo" per pseudo-class.
  virtual std::string getPathAttributesString(bool withPseudo) const;  // 23
  virtual void setAttribute(const std::string& name, const std::string& value);  // 24
  virtual std::vector<std::string> getAttributes() const;       // 25 (values, by name order)
  virtual void clearAttributes();                               // 26
  virtual std::vector<std::string> getInlineStyleProperties() const;  // 27
  virtual bool _doPseudoTest(std::vector<std::string>& list);   // 28
  // Appends what endPath answers to path (empty on entry): each element up the tree
  // appends its step to the one text, where endPath would make one text an element.
  virtual void appendEndPath(std::string& path, bool withPseudo) const;  // 29
  // The element as a document object (null for other kinds): asked of every parent a
  // child is made in, where a cast would search the class tree.
  virtual TPDFObject* asPdfObject() { return nullptr; }  // 30

  // ---- Non-virtual access for the derived classes and the style engine ----
  void setTag(Tag tag) { tag_ = tag; }
  void setNodeText(const std::string& text) { nodeText_ = text; }
  void setNodeText(std::string&& text) { nodeText_ = std::move(text); }
  const std::vector<std::string>& pseudoClasses() const { return pseudoClasses_ ? *pseudoClasses_ : noPseudoClasses(); }
  const std::map<std::string, std::string>& attributes() const { return attributes_ ? *attributes_ : noAttributes(); }

  // ---- Segment helpers (no object needed) ----
  // The last part of a path: the piece after its last "/" ("" when it ends with "/").
  static std::string getPathEnd(const std::string& path);
  // The path with every occurrence of its last part removed.
  static std::string getPathBegin(const std::string& path);
  static std::string getIDName(const std::string& path, bool withTag);
  static std::string getIDTag(const std::string& path);
  static std::string getInlineStyleHash(const std::string& path);
  static std::string getPseudoClass(const std::string& text);
  static std::vector<std::string> getClassNames(const std::string& path);
  static bool isPlainTag(const std::string& text);
  static std::string getPlainTagName(const std::string& text, const std::string& defaultName);

protected:
  Tag tag_{};  // 0 in a new object
  std::string nodeText_;
  TBaseStyle* style_ = nullptr;  // cached by the derived class; owned by the style sheet
  TObject* parent_ = nullptr;
  // Sorted by name, so one element always yields the same path text. Made with the first
  // attribute: most elements of a long document (text runs, table entries) have none.
  std::unique_ptr<std::map<std::string, std::string>> attributes_;
  static const std::map<std::string, std::string>& noAttributes();
  // Null while none is in force.
  std::unique_ptr<std::vector<std::string>> pseudoClasses_;
  static const std::vector<std::string>& noPseudoClasses();
};
