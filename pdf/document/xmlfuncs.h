#pragma once
// The document model's side of libxml2: the element factory, which turns each node of
// a document into its model object, the content walk that decides which child nodes
// of an element are read, and two path helpers over the tree.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/errors.h"

struct _xmlNode;
class TPDFObject;
enum class Tag : std::uint32_t;

using TPDFObjectPtr = std::shared_ptr<TPDFObject>;
using TPDFObjectList = std::vector<TPDFObjectPtr>;

// An element that the model cannot take where it stands; it ends the document.
class EUndefinedElement : public TException {
public:
  using TException::TException;
};

// Most elements a document may create; more ends the document (repetition by "select"
// can otherwise multiply a small document without bound).
inline constexpr std::uint64_t kMaxDocumentElements = 1000000;

// The model object of a node, made with the parent and the list it will join (the
// object is not added to it here). A node that is not an element gives a text object.
// The five page regions give null; the frame reads those itself. count goes up by one
// for every element made. EUndefinedElement for anything the model does not map.
TPDFObjectPtr g_xmlCreateObject(_xmlNode* node, TPDFObjectList* elements, TPDFObject* parent,
                                std::uint64_t& count);

// The path of a node from the top element down: "/document/body/p", or with sibling
// indexes "/{0}document/{0}body/{3}p" (the index counts earlier siblings of that name).
std::string g_xmlGetXPath(_xmlNode* node, bool withIndex);

// Appends to result the element nodes that path names, searching from node and its
// following siblings: for a bare name the element children of that name; for a path
// starting with "/" every element whose path holds it up to a step boundary (the
// elements inside a match are not searched).
void g_xmlFetchNodesXPath(_xmlNode* node, std::vector<_xmlNode*>& result, const std::string& path);

// The child nodes of an element that become model objects, in document order: the
// elements, the texts and CDATA sections with other than white space, and a blank
// between two inline siblings of an element that holds running text (read as one space).
// Comments and processing instructions are passed over; blanks between blocks too.
std::vector<_xmlNode*> g_xmlContentNodes(_xmlNode* parent, Tag parentTag);

// The node's line in the document (0 when libxml2 does not know it).
std::uint32_t g_xmlLineOf(const _xmlNode* node);
// The text of a text, CDATA or element node ("" for null).
std::string g_xmlNodeText(_xmlNode* node);
// True for a text or CDATA node that holds only white space.
bool g_xmlIsBlankText(_xmlNode* node);
// Whether an element of the tree under node (node included) has a non-empty attribute of
// that name.
bool g_xmlAnyElementWith(_xmlNode* node, const char* attribute);
// Whether the element has a non-empty attribute of that name.
bool g_xmlHasGivenAttribute(_xmlNode* element, const char* attribute);
// The first node of the tree under node (node included), depth first through elements'
// children, for which the test holds; null for none.
_xmlNode* g_xmlFirstInTree(_xmlNode* node, const std::function<bool(_xmlNode*)>& test);
// Frees a text node's text, read into its model: a tree that nothing reads again need
// not hold the document's text twice while the models are made.
void g_xmlDropText(_xmlNode* node);
// Frees the element's content nodes (its attributes and the node itself stay).
void g_xmlDropChildren(_xmlNode* node);
