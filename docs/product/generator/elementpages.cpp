/*
 * Turns an XML schema into the text of a template with one topic per element. The schema is walked
 * once into an SSchema, and later questions about content and places are answered from its lists
 * and maps. Those answers are joined with the examples file and the style descriptions while the
 * topics are written. The records keep pointers into the parsed tree, so the tree has to live
 * until the text is finished. Unreadable input, or examples that do not match the schema's
 * elements, end the run with a runtime_error.
 */
#include "docs/product/generator/elementpages.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "commons/tags.h"
#include "docs/product/generator/propertypages.h"
#include "docs/product/generator/xmltext.h"

namespace {

using TDoc = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// The deleter frees the tree on every way out, the throw included. A document without a root is
// refused here, so callers use the root without testing it.
TDoc readXml(const std::string& path) {
  TDoc doc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
  if (!doc || !xmlDocGetRootElement(doc.get())) throw std::runtime_error("cannot read '" + path + "'");
  return doc;
}

std::string nameOf(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }
// The node type is tested before the name, as text and comment nodes have names too. Only the
// local name is compared, so the prefix chosen by the schema does not matter.
bool isXs(const xmlNode* n, const char* local) { return n->type == XML_ELEMENT_NODE && nameOf(n) == local; }
// A missing attribute and an empty one both come back as an empty string. libxml2 returns a copy
// that the caller owns, so it is freed once the text is in s.
std::string attr(xmlNode* n, const char* name) {
  xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}
// Cuts white space at both ends and turns each inner run into one blank: " a \n  b " becomes "a
// b". Comments broken over several lines thus read as one sentence.
std::string trimmed(std::string s) {
  const std::size_t b = s.find_first_not_of(" \n\r\t");
  if (b == std::string::npos) return "";
  s = s.substr(b, s.find_last_not_of(" \n\r\t") - b + 1);
  std::string out;
  bool blank = false;
  for (char c : s) {
    const bool white = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (white && !blank) out += ' ';
    if (!white) out += c;
    blank = white;
  }
  return out;
}

// The comment just before a node (blank text between them allowed): the schema's own words.
std::string commentBefore(xmlNode* n) {
  // Walks backwards over text nodes and stops at the first other node. An element in between means
  // the comment belongs to that element, so the answer is empty.
  for (xmlNode* p = n->prev; p; p = p->prev) {
    if (p->type == XML_TEXT_NODE) continue;
    if (p->type != XML_COMMENT_NODE) return "";
    xmlChar* c = xmlNodeGetContent(p);
    std::string s = trimmed(c ? reinterpret_cast<const char*>(c) : "");
    xmlFree(c);
    // A section's title ("===== The document =====") says nothing of the one type after it.
    return s.rfind("=====", 0) == 0 ? std::string() : s;
  }
  return "";
}

// One element declaration: its name, the type that gives its content, and the type or
// group it is declared in.
struct SDecl {
  // The context is a type's name, "group:" and a group's name, or empty for an element declared at
  // the top level. An anonymous type is named "#" and its element's name.
  std::string name, type, context;
  std::string section;  // the schema's section comment in force at its type
};

// The nodes are borrowed from the parsed document and are not freed here. The section and note
// maps use the same keys as types, and sections keeps the order in which the titles were met.
struct SSchema {
  std::map<std::string, xmlNode*> types, groups, attributeGroups;
  std::map<std::string, std::string> typeSections, typeNotes;
  std::vector<SDecl> decls;
  std::vector<std::string> sections;
};

// "===== The document =====" gives "The document". A comment made only of signs and blanks is
// erased completely and so counts as no title.
std::string sectionTitle(const std::string& comment) {
  if (comment.rfind("=====", 0) != 0) return "";
  std::string t = comment;
  t.erase(0, t.find_first_not_of("= "));
  t.erase(t.find_last_not_of("= ") + 1);
  return t;
}

// Declarations inside a definition, not those of nested anonymous types (they are
// walked on their own with their element as context).
void collect(SSchema& s, xmlNode* n, const std::string& context, std::string& section) {
  // An empty context means the children of the root, where named types and groups are defined. The
  // section travels by reference, so a title met at one node holds for its later siblings and for
  // all that is collected inside them.
  for (xmlNode* c = n->children; c; c = c->next) {
    // Comments inside a definition cannot open a section; commentBefore reads them when they stand
    // before an element with an anonymous type.
    if (c->type == XML_COMMENT_NODE && !context.empty()) continue;
    if (c->type == XML_COMMENT_NODE) {
      xmlChar* text = xmlNodeGetContent(c);
      const std::string title = sectionTitle(trimmed(text ? reinterpret_cast<const char*>(text) : ""));
      xmlFree(text);
      if (!title.empty()) {
        section = title;
        s.sections.push_back(title);
      }
      continue;
    }
    if (c->type != XML_ELEMENT_NODE) continue;
    if (context.empty() && isXs(c, "complexType")) {
      const std::string name = attr(c, "name");
      s.types[name] = c;
      s.typeSections[name] = section;
      s.typeNotes[name] = commentBefore(c);
      collect(s, c, name, section);
    } else if (context.empty() && isXs(c, "group")) {
      s.groups[attr(c, "name")] = c;
      collect(s, c, "group:" + attr(c, "name"), section);
    } else if (context.empty() && isXs(c, "attributeGroup")) {
      // Attribute groups are only stored. attributesOf follows them when a type refers to them.
      s.attributeGroups[attr(c, "name")] = c;
    } else if (isXs(c, "element") && !attr(c, "name").empty()) {
      SDecl d{attr(c, "name"), attr(c, "type"), context, section};
      if (d.type.empty()) {
        // An anonymous type, named for its element.
        d.type = "#" + d.name;
        for (xmlNode* t = c->children; t; t = t->next)
          if (isXs(t, "complexType")) {
            // A schema name cannot contain "#", so this key cannot meet that of a named type.
            s.types[d.type] = t;
            s.typeSections[d.type] = section;
            // The note is looked for before the element, since the anonymous type inside has no
            // place of its own at which a reader would describe it.
            s.typeNotes[d.type] = commentBefore(c);
            collect(s, t, d.type, section);
          }
      }
      // Added after the walk of its anonymous type, so inner elements come first: an element a
      // holding b gives the order b, a. The order of the pages follows from this.
      s.decls.push_back(d);
    } else if (!context.empty()) {
      // Wrappers such as sequence, choice and extension keep the context, so an element at any
      // depth is filed under the definition around it.
      collect(s, c, context, section);
    }
  }
}

// Required names are also in attributes; the page takes them out again for its optional list. The
// groups are names only, which contentOf resolves to children.
struct SContent {
  std::vector<std::string> attributes, required, children, groups;
  bool text = false, anyAttribute = false;
};

// Keeps the order of first arrival, which a set would lose and which the attribute lists show.
void addUnique(std::vector<std::string>& list, const std::string& v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

// Gathers attributes through wrappers, attribute groups and base types into one record. The
// recursion relies on types and attribute groups not leading back to themselves.
void attributesOf(const SSchema& s, xmlNode* n, SContent& c) {
  for (xmlNode* k = n->children; k; k = k->next) {
    // Nested elements are passed over, or the attributes of their anonymous types would be counted
    // for the outer type.
    if (k->type != XML_ELEMENT_NODE || isXs(k, "element")) continue;
    if (isXs(k, "attribute")) {
      addUnique(c.attributes, attr(k, "name"));
      if (attr(k, "use") == "required") addUnique(c.required, attr(k, "name"));
    } else if (isXs(k, "attributeGroup") && !attr(k, "ref").empty()) {
      auto g = s.attributeGroups.find(attr(k, "ref"));
      if (g != s.attributeGroups.end()) attributesOf(s, g->second, c);
    } else if (isXs(k, "anyAttribute")) {
      c.anyAttribute = true;
    } else if (isXs(k, "group") && !attr(k, "ref").empty()) {
      addUnique(c.groups, attr(k, "ref"));
    } else {
      if (isXs(k, "extension")) {
        // The base type is read before the extension's own content: a base with id, extended by
        // width, lists id, width.
        auto base = s.types.find(attr(k, "base"));
        if (base != s.types.end()) attributesOf(s, base->second, c);
        else c.text = true;  // a simple base type: text
      }
      attributesOf(s, k, c);
    }
  }
}

// A type that is not in the map gives an empty record. Otherwise attributesOf has to run before
// the children are gathered, because it fills the list of groups that the last loop goes through.
SContent contentOf(const SSchema& s, const std::string& type) {
  SContent c;
  auto t = s.types.find(type);
  if (t == s.types.end()) return c;
  c.text = attr(t->second, "mixed") == "true";
  attributesOf(s, t->second, c);
  for (const SDecl& d : s.decls)
    if (d.context == type) addUnique(c.children, d.name);
  for (const std::string& g : c.groups)
    for (const SDecl& d : s.decls)
      if (d.context == "group:" + g) addUnique(c.children, d.name);
  return c;
}

// The elements whose content a type or group gives.
std::vector<std::string> holders(const SSchema& s, const std::string& context) {
  std::vector<std::string> out;
  // A group is held by no element directly, so the types that refer to it are found first and then
  // the elements of those types. The 6 cuts off "group:".
  if (context.rfind("group:", 0) == 0) {
    for (const auto& [type, node] : s.types) {
      const SContent c = contentOf(s, type);
      if (std::find(c.groups.begin(), c.groups.end(), context.substr(6)) != c.groups.end())
        for (const SDecl& d : s.decls)
          if (d.type == type) addUnique(out, d.name);
    }
  } else {
    for (const SDecl& d : s.decls)
      if (d.type == context) addUnique(out, d.name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The list is taken by value, so sorting it leaves the caller's order alone.
std::string joined(std::vector<std::string> list, bool sort = true) {
  if (sort) std::sort(list.begin(), list.end());
  std::string out;
  for (const std::string& v : list) out += (out.empty() ? "" : ", ") + v;
  return out;
}

// The examples file: <example element="name"> holding the example as written.
std::map<std::string, std::vector<std::string>> readExamples(const std::string& path) {
  TDoc doc = readXml(path);
  std::map<std::string, std::vector<std::string>> out;
  for (xmlNode* e = xmlDocGetRootElement(doc.get())->children; e; e = e->next) {
    if (e->type != XML_ELEMENT_NODE) continue;
    const std::string element = attr(e, "element");
    xmlNode* first = e->children;
    while (first && first->type != XML_ELEMENT_NODE) first = first->next;
    // A std::function because the lambda calls itself for the children. The element may stand at
    // any depth: an example for li may begin with ul.
    std::function<bool(xmlNode*)> holds = [&](xmlNode* n) {
      for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && (nameOf(n) == element || holds(n->children))) return true;
      return false;
    };
    // The test for an element at all comes first, and a failed example stops the run instead of
    // giving a page that does not show its subject.
    if (!first || !holds(first)) throw std::runtime_error("the example for '" + element + "' does not show that element");
    std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buf(xmlBufferCreate(), xmlBufferFree);
    std::string text;
    for (xmlNode* k = first; k; k = k->next) {
      // xmlNodeDump appends to the buffer, so without emptying it each node would repeat the ones
      // before it.
      xmlBufferEmpty(buf.get());
      xmlNodeDump(buf.get(), doc.get(), k, 0, 0);
      text += reinterpret_cast<const char*>(xmlBufferContent(buf.get()));
    }
    // The dump starts at the element, the lines after it keep the file's indentation.
    const std::size_t indent = [&] {
      // Walks back over the text before the first element and counts what stands after its last
      // line break: a line break and four blanks give 4. The blanks are put back before the text
      // so that the first line is indented like those after it.
      xmlBufferEmpty(buf.get());
      std::string lead;
      for (xmlNode* p = first->prev; p && p->type == XML_TEXT_NODE; p = p->prev) {
        const std::string t = reinterpret_cast<const char*>(p->content);
        lead = t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1) + lead;
      }
      return lead.size();
    }();
    out[element] = g_codeLines(std::string(indent, ' ') + text);
  }
  return out;
}

}  // namespace

std::string g_elementPages(const std::string& schemaPath, const std::string& examplesPath) {
  // Declared before the records that point into it, and alive until the function returns.
  TDoc doc = readXml(schemaPath);
  SSchema s;
  std::string section;
  collect(s, xmlDocGetRootElement(doc.get()), "", section);
  const auto examples = readExamples(examplesPath);
  const TStyleDescs properties = g_allStyleDescriptions();

  // Each element once, in the section of its first declaration; its other
  // declarations add the places where it stands with another content.
  std::map<std::string, std::vector<const SDecl*>> byName;
  // The map sorts by name, so this list keeps the order of declaration. The stored pointers into
  // s.decls stay valid because nothing is added to it after collect.
  std::vector<std::string> order;
  for (const SDecl& d : s.decls) {
    if (!byName.count(d.name)) order.push_back(d.name);
    byName[d.name].push_back(&d);
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n";
  for (const std::string& sec : s.sections) {
    std::string body;
    for (const std::string& name : order) {
      const std::vector<const SDecl*>& decls = byName[name];
      if (s.typeSections[decls.front()->type] != sec) continue;
      auto ex = examples.find(name);
      if (ex == examples.end()) throw std::runtime_error("the element '" + name + "' has no example");
      body += "<topic class=\"element\">\n<title linkref=\"el-" + name + "\">" + name + "</title>\n";
      // Declarations of one type read as one: where it stands is their places together.
      std::vector<std::string> types;
      // Two declarations with one type give one block of facts; two types give two blocks, each
      // headed by the places where it holds.
      for (const SDecl* d : decls) addUnique(types, d->type);
      for (const std::string& type : types) {
        // A declaration at the top level adds no place. If no other declaration adds one, the page
        // names the root of the document.
        std::vector<std::string> places;
        for (const SDecl* d : decls)
          if (d->type == type)
            for (const std::string& h : d->context.empty() ? std::vector<std::string>{} : holders(s, d->context))
              addUnique(places, h);
        const SContent c = contentOf(s, type);
        const std::string note = s.typeNotes[type];
        if (types.size() > 1) body += "<p class=\"facts\"><b>In " + joined(places) + ":</b></p>\n";
        if (!note.empty()) body += "<p>" + g_xmlEscaped(note) + "</p>\n";
        std::vector<std::string> optional;
        for (const std::string& a : c.attributes)
          if (std::find(c.required.begin(), c.required.end(), a) == c.required.end()) optional.push_back(a);
        // Attributes stay in the order of the schema, while the children below are sorted by name.
        std::string attrs = optional.empty() ? std::string("none") : joined(optional, false);
        if (c.anyAttribute) attrs += "; any attribute of the author's own";
        body += "<p class=\"facts\"><b>Attributes:</b> " + attrs + "</p>\n";
        if (!c.required.empty())
          body += "<p class=\"facts\"><b>Required attributes:</b> " + joined(c.required, false) + "</p>\n";
        std::string holds = joined(c.children);
        if (c.text) holds = holds.empty() ? "text" : "text and " + holds;
        body += "<p class=\"facts\"><b>May hold:</b> " + (holds.empty() ? std::string("nothing") : holds) + "</p>\n";
        // With several types the heading of each block has already named the places, so this line
        // is left out.
        if (types.size() == 1)
          body += "<p class=\"facts\"><b>Stands in:</b> " +
                  (places.empty() ? std::string("the root of the document") : joined(places)) + "</p>\n";
      }
      const Tag tag = str2Tag(name, Tag::None);
      // A property is listed when its merged record names this element's tag. The list keeps the
      // order of the descriptions, so it is joined without sorting.
      std::vector<std::string> styled;
      for (const auto& [prop, desc] : properties)
        if (tag != Tag::Unknown && std::find(desc.tags.begin(), desc.tags.end(), tag) != desc.tags.end())
          styled.push_back(prop);
      if (tag == Tag::Unknown)
        body += "<p class=\"facts\"><b>Element table:</b> not an element kind of its own; the formatter keeps its "
                "text as the document's tags, by which the documents of a package are chosen for formatting</p>\n";
      else if (!styled.empty())
        body += "<p class=\"facts properties\"><b>Style properties:</b> " + joined(styled, false) + "</p>\n";
      body += "<p class=\"facts\"><b>Example:</b></p>\n";
      body += "<collection class=\"listing\">\n";
      for (const std::string& line : ex->second) body += g_codeParagraph(line) + "\n";
      body += "</collection>\n";
      body += "</topic>\n";
    }
    // A section in which no element was placed gets no topic.
    if (!body.empty()) out += "<topic class=\"group\">\n<title linkref=\"%%\">" + sec + "</title>\n" + body + "</topic>\n";
  }
  // Kinds of the element table that the schema does not allow.
  std::vector<std::string> outside;
  // Goes through the element table and gathers the kinds whose names have no declaration. "#text"
  // is skipped because it cannot be an element name, and kinds that share a name are listed once.
  for (std::uint32_t t = 2; t < kTagCount; ++t) {
    const std::string& name = toStr(static_cast<Tag>(t));
    if (name != "?" && name != "#text" && !byName.count(name)) addUnique(outside, name);
  }
  if (!outside.empty())
    out += "<topic class=\"group\">\n<title linkref=\"%%\">Outside the schema</title>\n<p>The formatter's element "
           "table also has the element kinds " + joined(outside) + ". The schema does not allow them, so a document "
           "that uses one of them is refused by the check against the schema before it is formatted.</p>\n</topic>\n";
  // The check in the other direction: with the throw for a missing example above, it keeps the
  // examples file and the schema in step when an element is renamed or removed.
  for (const auto& [name, lines] : examples)
    if (!byName.count(name)) throw std::runtime_error("the example for '" + name + "' names no element of the schema");
  return out + "</template>\n";
}
