/*
 * Turns libxml2 nodes into model objects and answers the questions about the tree that come with
 * that work. g_xmlContentNodes picks the child nodes that carry content, and g_xmlCreateObject
 * maps one such node to its model through the tag of its name and its parent. The path functions
 * build an element's path from its ancestors and compare it as text, so a search needs no parsed
 * path. State lives in three places: the caller's element count, the sibling indexes kept in the
 * nodes, and a work list for each thread. The drop functions free parts of the tree, so they must
 * come after everything that still reads those parts.
 */
#include "pdf/document/xmlfuncs.h"

#include <libxml/tree.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "commons/strformat.h"
#include "commons/tags.h"
#include "commons/textutil.h"
#include "commons/xml/xmlfuncs.h"
#include "pdf/document/document.h"
#include "pdf/models/arrow.h"
#include "pdf/models/barcode.h"
#include "pdf/models/br.h"
#include "pdf/models/canvas.h"
#include "pdf/models/image.h"
#include "pdf/models/contentstring.h"
#include "pdf/models/inline.h"
#include "pdf/models/leader.h"
#include "pdf/models/list.h"
#include "pdf/models/model.h"
#include "pdf/models/numbergenerator.h"
#include "pdf/models/path.h"
#include "pdf/models/pen.h"
#include "pdf/models/quote.h"
#include "pdf/models/region.h"
#include "pdf/models/shapes.h"
#include "pdf/models/tab.h"
#include "pdf/models/table.h"
#include "pdf/models/tablecolumns.h"
#include "pdf/models/tableentry.h"
#include "pdf/models/tablegroup.h"
#include "pdf/models/tablerow.h"
#include "pdf/models/template.h"
#include "pdf/models/topic.h"
#include "pdf/models/unicode.h"
#include "pdf/models/var.h"
#include "pdf/models/variables.h"
#include "pdf/models/withvariable.h"

namespace {

// Gives an empty string for a null or unnamed node, so callers can compare or look up the name
// without a test of their own.
const char* nameOf(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

// CDATA counts as text throughout, so a section and a plain text node with the same characters are
// treated alike.
bool isTextNode(const xmlNode* n) { return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE; }

// Elements whose content is running text: a blank between two inline pieces is a space.
bool holdsRunningText(Tag t) {
  switch (t) {
    case Tag::Title: case Tag::P: case Tag::Fig: case Tag::B: case Tag::I: case Tag::U: case Tag::H:
    case Tag::Sup: case Tag::Sub: case Tag::Inline: case Tag::Li: case Tag::Entry: case Tag::Collection:
    case Tag::Rectangle: case Tag::Caption: case Tag::Ellipse: case Tag::Circle: case Tag::Diamond:
    case Tag::Doc:
      return true;
    default:
      return false;
  }
}

// Elements that are only lines of text (no blocks in them).
bool isParagraphLike(Tag t) { return holdsRunningText(t) && t != Tag::Li && t != Tag::Entry && t != Tag::Collection; }

// The parent decides for some elements: paragraphLike tells whether it holds lines of text only.
bool isInlineElement(Tag t, bool paragraphLike) {
  switch (t) {
    case Tag::B: case Tag::I: case Tag::U: case Tag::H: case Tag::Sup: case Tag::Sub: case Tag::Inline:
    case Tag::Var: case Tag::Quote: case Tag::Tab: case Tag::Leader: case Tag::Uni: case Tag::Ng: case Tag::Rn:
      return true;
    // In a p these stand within the line, so a blank beside them is a space. In an li or entry,
    // which can hold blocks, they count as blocks and the blank is dropped.
    case Tag::Image: case Tag::Barcode: case Tag::Br:
      return paragraphLike;
    default:
      return false;
  }
}

// This and nextElementSibling step over text, comments and processing instructions, and both take
// null, so loops can chain them without checks.
xmlNode* firstElementChild(xmlNode* n) {
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

xmlNode* nextElementSibling(xmlNode* n) {
  for (xmlNode* s = n ? n->next : nullptr; s; s = s->next)
    if (s->type == XML_ELEMENT_NODE) return s;
  return nullptr;
}

// Sibling index of an element among the elements of its name. Every element of a parent
// gets its index in one pass and keeps it in the node's application field, so indexed
// paths of many siblings cost one walk, not one walk each.
std::uint32_t siblingIndex(xmlNode* node) {
  // The field holds the index plus one, which leaves null to mean "not numbered yet": the third p
  // among its siblings has index 2 and stores 3.
  if (node->_private) return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(node->_private) - 1);
  if (!node->parent) return 0;
  std::unordered_map<std::string_view, std::uint32_t> seen;
  // The pass numbers the whole row, with one counter for each name. A node inserted later still
  // has a null field, and asking for its index numbers the row afresh.
  for (xmlNode* c = node->parent->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    std::uint32_t i = seen[nameOf(c)]++;
    c->_private = reinterpret_cast<void*>(static_cast<std::uintptr_t>(i) + 1);
  }
  // The node is one of its parent's children, so the pass has just filled its field. This holds
  // for elements only: another node would be skipped above and stay null, and the subtraction
  // would wrap.
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(node->_private) - 1);
}

// path holds text starting at a step and ending at a step boundary.
bool holdsPath(const std::string& path, const std::string& text) {
  // A hit that ends inside a step is not the last word, so the search goes on one character
  // further. In "/page/p" the text "/p" is first found at 0, where "a" follows, and then at 5,
  // where it ends the path. The text must not be empty, which g_xmlFetchNodesXPath sees to.
  for (std::size_t pos = path.find(text); pos != std::string::npos; pos = path.find(text, pos + 1)) {
    std::size_t end = pos + text.size();
    if (end == path.size() || path[end] == '/' || text.back() == '/') return true;
  }
  return false;
}

// An element of a file the document reads (variables, a template) names that file.
[[noreturn]] void undefined(Tag t, const _xmlNode* node, TPDFDocument* d) {
  std::string text = strFormat("Undefined element '%s' when parsing XML", tag2Str(t));
  // A node in the document's own tree may have been copied there from another file, and only the
  // document can tell which. A node of another tree is named by that tree's URL instead. An
  // element written in the document itself gets neither, and the message ends after its name.
  const std::string copied = d && node->doc == d->xmlDocument() ? d->fileOfCopy(node) : std::string();
  if (!copied.empty())
    text += strFormat(" in the file '%s' (line %d)", copied, static_cast<int>(xmlGetLineNo(node)));
  else if (node->doc && node->doc->URL && (!d || node->doc != d->xmlDocument()))
    text += strFormat(" in the file '%s' (line %d)", reinterpret_cast<const char*>(node->doc->URL),
                      static_cast<int>(xmlGetLineNo(node)));
  throw EUndefinedElement(text);
}


}  // namespace

std::uint32_t g_xmlLineOf(const _xmlNode* node) {
  // libxml2 answers with a negative number when it has no line, which would become a huge value
  // once unsigned; it is turned into 0.
  const long line = node ? xmlGetLineNo(node) : 0;
  return line > 0 ? static_cast<std::uint32_t>(line) : 0;
}

std::string g_xmlNodeText(_xmlNode* node) {
  if (!node) return "";
  // A text node's content is read in place. For an element, xmlNodeGetContent gathers the text of
  // all its descendants into a new buffer, which has to be freed here.
  if (isTextNode(node)) return g_xmlGetText(node->content);
  xmlChar* content = xmlNodeGetContent(node);
  std::string out = g_xmlGetText(content);
  xmlFree(content);
  return out;
}

bool g_xmlHasGivenAttribute(_xmlNode* element, const char* attribute) {
  const xmlChar* name = reinterpret_cast<const xmlChar*>(attribute);
  for (xmlAttr* a = element->properties; a; a = a->next) {
    // Only the local name is compared, so attributes of different namespaces can share it. That is
    // why an empty match does not end the loop.
    if (!a->name || !xmlStrEqual(a->name, name)) continue;
    // The value is a list of text and entity nodes; this joins them with the entities replaced. It
    // gives null for an attribute without content, and xmlFree accepts that.
    xmlChar* value = xmlNodeListGetString(element->doc, a->children, 1);
    const bool given = value && value[0] != '\0';
    xmlFree(value);
    if (given) return true;
  }
  return false;
}

_xmlNode* g_xmlFirstInTree(_xmlNode* node, const std::function<bool(_xmlNode*)>& test) {
  // Depth first without recursion: the nesting may be as deep as the parser allows.
  for (xmlNode* n = node; n;) {
    if (test(n)) return n;
    // Only elements are entered. The children pointer of an entity reference leads to the entity's
    // declaration, outside this tree, and the climb back through parent would not return here.
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && n != node && !n->next) n = n->parent;
    // The climb stops at the start node before its next pointer is used, so the walk never strays
    // into the siblings of the start node.
    if (!n || n == node) break;
    n = n->next;
  }
  return nullptr;
}

bool g_xmlAnyElementWith(_xmlNode* node, const char* attribute) {
  return g_xmlFirstInTree(node, [attribute](xmlNode* n) {
           return n->type == XML_ELEMENT_NODE && g_xmlHasGivenAttribute(n, attribute);
         }) != nullptr;
}

void g_xmlDropText(_xmlNode* node) {
  // The node stays in its place with null content, which g_xmlIsBlankText takes for blank. A later
  // g_xmlContentNodes on the same parent would therefore no longer see it as text.
  if (node && isTextNode(node)) xmlNodeSetContent(node, nullptr);
}

void g_xmlDropChildren(_xmlNode* node) {
  if (!node || node->type != XML_ELEMENT_NODE || !node->children) return;
  // xmlFreeNodeList frees the children with all below them but leaves the parent's two pointers
  // alone. They are cleared by hand, or the tree would point to freed memory. Node pointers taken
  // earlier from below this element are dead afterwards.
  xmlFreeNodeList(node->children);
  node->children = nullptr;
  node->last = nullptr;
}

bool g_xmlIsBlankText(_xmlNode* node) {
  // A text node without content counts as blank; null and nodes of other types do not.
  if (!node || !isTextNode(node) || !node->content) return node && isTextNode(node);
  for (const xmlChar* p = node->content; *p; ++p)
    if (!isWhiteSpace(static_cast<char>(*p))) return false;
  return true;
}

TPDFObjectPtr g_xmlCreateObject(_xmlNode* node, TPDFObjectList* elements, TPDFObject* parent, std::uint64_t& count) {
  // Text becomes an empty content string here, its characters still to be filled in, and does not
  // count as an element.
  if (node->type != XML_ELEMENT_NODE) return std::make_shared<TContentString>(parent, elements, "");
  // The lookup takes the parent's tag along with the name, so the mapping can depend on where the
  // element stands. A node without a parent is looked up under Unknown.
  Tag t = str2Tag(nameOf(node), parent ? parent->tag() : Tag::Unknown);
  // Counted as made, templates' content too, so a document that fans out ends at the limit.
  TPDFDocument* d = parent ? parent->doc() : nullptr;
  // Without a parent there is no document to ask, and the general maximum holds.
  const std::uint64_t limit = d ? d->elementLimit() : kMaxDocumentElements;
  auto counted = [&]() {
    // The limit itself is still allowed: with a limit of 3 the third element is made and the
    // fourth throws. The count is raised before the object exists, so nothing is built past the
    // limit. The exception is a plain TException, which keeps it apart from an undefined element.
    if (++count > limit) throw TException(strFormat("The document makes more than %u elements", limit));
  };
  switch (t) {
    case Tag::Variable:
      counted();
      return std::make_shared<TVariable>(parent, elements, "", "");
    // Tags that share a class are not told apart here, since the constructor is not given the tag.
    // The same goes for region and body, and for ul and ol.
    case Tag::Title: case Tag::P: case Tag::Fig: case Tag::Collection:
      counted();
      return std::make_shared<TModel>(parent, elements);
    case Tag::Region: case Tag::Body:
      counted();
      return std::make_shared<TRegion>(parent, elements);
    case Tag::B: counted(); return std::make_shared<TBold>(parent, elements);
    case Tag::I: counted(); return std::make_shared<TItalic>(parent, elements);
    case Tag::U: counted(); return std::make_shared<TUnderline>(parent, elements);
    case Tag::H: counted(); return std::make_shared<THighlight>(parent, elements);
    case Tag::Sub: counted(); return std::make_shared<TSub>(parent, elements);
    case Tag::Sup: counted(); return std::make_shared<TSup>(parent, elements);
    case Tag::Inline: counted(); return std::make_shared<TInline>(parent, elements);
    case Tag::Ng: counted(); return std::make_shared<TNumberGenerator>(parent, elements);
    case Tag::Rn: counted(); return std::make_shared<TReferenceNumber>(parent, elements);
    case Tag::Quote: counted(); return std::make_shared<TQuote>(parent, elements);
    case Tag::Tab: counted(); return std::make_shared<TTab>(parent, elements);
    case Tag::Leader: counted(); return std::make_shared<TLeader>(parent, elements);
    case Tag::Uni: counted(); return std::make_shared<TUniCode>(parent, elements);
    case Tag::Var: counted(); return std::make_shared<TVar>(parent, elements);
    case Tag::WithVariable: counted(); return std::make_shared<TWithVariable>(parent, elements);
    case Tag::Template: counted(); return std::make_shared<TTemplate>(parent, elements);
    case Tag::Topic: counted(); return std::make_shared<TTopic>(parent, elements);
    case Tag::Br: counted(); return std::make_shared<TBr>(parent, elements);
    case Tag::Ul: case Tag::Ol: counted(); return std::make_shared<TList>(parent, elements);
    case Tag::Li: counted(); return std::make_shared<TLi>(parent, elements);
    case Tag::Table: counted(); return std::make_shared<TTable>(parent, elements);
    case Tag::Columns: counted(); return std::make_shared<TColumns>(parent, elements);
    case Tag::Column: counted(); return std::make_shared<TColumn>(parent, elements);
    case Tag::Theader: counted(); return std::make_shared<THeader>(parent, elements);
    case Tag::Tbody: counted(); return std::make_shared<TBody>(parent, elements);
    case Tag::Tfooter: counted(); return std::make_shared<TFooter>(parent, elements);
    case Tag::Trow: counted(); return std::make_shared<TRow>(parent, elements);
    case Tag::Entry: counted(); return std::make_shared<TEntry>(parent, elements);
    case Tag::Canvas: counted(); return std::make_shared<TCanvas>(parent, elements);
    case Tag::Rectangle: counted(); return std::make_shared<TRectangle>(parent, elements);
    case Tag::Caption: counted(); return std::make_shared<TCaption>(parent, elements);
    case Tag::Ellipse: counted(); return std::make_shared<TEllipse>(parent, elements);
    case Tag::Circle: counted(); return std::make_shared<TCircle>(parent, elements);
    case Tag::Diamond: counted(); return std::make_shared<TDiamond>(parent, elements);
    case Tag::Doc: counted(); return std::make_shared<TCanvasDoc>(parent, elements);
    case Tag::Pen: counted(); return std::make_shared<TPen>(parent, elements);
    case Tag::Arrow: counted(); return std::make_shared<TArrow>(parent, elements);
    case Tag::Path: counted(); return std::make_shared<TPath>(parent, elements);
    case Tag::Barcode:
      // A barcode is a block: inside an inline element it has no place, and measured there it
      // ended the element's words.
      if (parent && isInlineElement(parent->tag(), false)) return nullptr;
      counted();
      return std::make_shared<TBarcode>(parent, elements);
    case Tag::CanvasBarcode: counted(); return std::make_shared<TBarcodeCanvas>(parent, elements);
    case Tag::Image: counted(); return std::make_shared<TImage>(parent, elements);
    case Tag::CanvasImage: counted(); return std::make_shared<TImageCanvas>(parent, elements);
    // These are left uncounted because TFrame::parseXml makes and counts them itself. Null is thus
    // a regular answer, here and for a barcode in an inline element, and callers have to expect
    // it.
    case Tag::RegionBefore: case Tag::RegionAfter: case Tag::RegionStart: case Tag::RegionEnd:
    case Tag::RegionBody:
      return nullptr;
    default:
      // This call throws and never returns, so the switch needs no value after it.
      undefined(t, node, d);
  }
}

std::string g_xmlGetXPath(_xmlNode* node, bool withIndex) {
  std::vector<xmlNode*> chain;
  // The chain runs from the node upwards and ends at the document node, which is not an element;
  // it is then written in reverse. For null or a text node it stays empty and the path is "/".
  for (xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    out += '/';
    if (withIndex) {
      out += '{';
      out += std::to_string(siblingIndex(*it));
      out += '}';
    }
    out += nameOf(*it);
  }
  return out.empty() ? std::string("/") : out;
}

namespace {

bool isTemplateElement(const xmlNode* n) { return std::strcmp(nameOf(n), "template") == 0; }

// The path of an element as if its templates were written out: without their steps.
std::string writtenPath(xmlNode* node) {
  // Leaving out the template steps turns "/document/body/template/p" into "/document/body/p".
  std::vector<xmlNode*> chain;
  for (xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent)
    if (!isTemplateElement(n)) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) out += std::string("/") + nameOf(*it);
  return out.empty() ? std::string("/") : out;
}

// The children named name, a template's content standing where the template stands.
void childrenNamed(xmlNode* n, const std::string& name, std::vector<_xmlNode*>& result) {
  for (xmlNode* c = firstElementChild(n); c; c = nextElementSibling(c)) {
    // The name is tested first, so a search for "template" gives the template itself and does not
    // look inside it. Otherwise templates are entered to any depth, and the results stay in
    // document order.
    if (name == nameOf(c)) result.push_back(c);
    else if (isTemplateElement(c)) childrenNamed(c, name, result);
  }
}

}  // namespace

void g_xmlFetchNodesXPath(_xmlNode* node, std::vector<_xmlNode*>& result, const std::string& path) {
  if (path.empty()) return;
  for (xmlNode* n = node; n && n->type == XML_ELEMENT_NODE; n = nextElementSibling(n)) {
    // A bare name is answered from the children of the start node alone; the return keeps its
    // siblings out of the search.
    if (path[0] != '/') {
      childrenNamed(n, path, result);
      return;
    }
    // A path may name a template's content as if it were written where the template is.
    const std::string full = g_xmlGetXPath(n, false);
    // The path is compared with the whole path from the root, so "/body" is held by
    // "/document/body" and also by everything below it. A search that starts below a named element
    // therefore takes the start row itself. The written path is tried only inside a template, and
    // not for a template, whose written path is that of its parent.
    if (holdsPath(full, path) ||
        (!isTemplateElement(n) && full.find("/template/") != std::string::npos && holdsPath(writtenPath(n), path))) {
      result.push_back(n);
      continue;
    }
    // Only elements that did not match are searched further, so a match never brings its
    // descendants along. The call handles the whole row of children.
    if (xmlNode* c = firstElementChild(n)) g_xmlFetchNodesXPath(c, result, path);
  }
}

std::vector<_xmlNode*> g_xmlContentNodes(_xmlNode* parent, Tag parentTag) {
  std::vector<xmlNode*> out;
  if (!parent) return out;
  // One entry for each child that may carry content. A blank can be judged only when both its
  // neighbours are known, hence the list and the two passes over it.
  struct SItem {
    xmlNode* node;
    bool blank;
    bool inlinePiece;
    bool inlineAfter;  // for a blank: the nearest piece after it is inline
  };
  const bool running = holdsRunningText(parentTag);
  const bool paragraph = isParagraphLike(parentTag);
  // Every element of the document passes here once: the list is kept for the thread.
  thread_local std::vector<SItem> items;
  items.clear();
  for (xmlNode* c = parent->children; c; c = c->next) {
    if (c->type == XML_ELEMENT_NODE) {
      // The tag is looked up under parentTag, as g_xmlCreateObject does with the parent's tag.
      items.push_back({c, false, isInlineElement(str2Tag(nameOf(c), parentTag), paragraph), false});
    } else if (isTextNode(c)) {
      // A table holds columns and row groups only: text between them has no row to stand
      // in, and measured as a part of the table it made pages for ever once the table broke.
      if (parentTag == Tag::Table) continue;
      items.push_back({c, g_xmlIsBlankText(c), true, false});
    }
    // Comments, processing instructions and anything else carry no content.
  }
  bool nextInline = false;
  // Going backwards, each entry learns whether the nearest piece after it is inline. Blanks do not
  // change the answer, so several in a row all get the same one; after the last piece it is false,
  // which drops trailing blanks.
  for (std::size_t i = items.size(); i-- > 0;) {
    items[i].inlineAfter = nextInline;
    if (!items[i].blank) nextInline = items[i].inlinePiece;
  }
  out.reserve(items.size());
  // For a p holding a bold piece, a blank, a comment, a blank and an italic piece, the result is
  // bold, the first blank, italic. The comment splits the white space into two nodes, and
  // lastKeptBlank keeps them from making two spaces. A leading blank is dropped because no piece
  // has been seen.
  bool inlineBefore = false, seenPiece = false, lastKeptBlank = false;
  for (const SItem& it : items) {
    if (!it.blank) {
      out.push_back(it.node);
      inlineBefore = it.inlinePiece;
      seenPiece = true;
      lastKeptBlank = false;
    } else if (running && seenPiece && inlineBefore && it.inlineAfter && !lastKeptBlank) {
      out.push_back(it.node);
      lastKeptBlank = true;
    }
  }
  // A parent of very many children does not leave its list behind.
  if (items.capacity() > 4096) std::vector<SItem>().swap(items);
  return out;
}
