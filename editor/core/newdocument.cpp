#include "editor/core/newdocument.h"

#include <initializer_list>

#include "commons/platform.h"
#include "commons/textutil.h"
#include "editor/core/linebuilders.h"
#include "editor/core/variablesfiles.h"

namespace {

// A CSS string between double quotes.
std::string cssString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

bool anySide(const SNewDocChoices& c) { return c.regionBefore || c.regionAfter || c.regionStart || c.regionEnd; }
bool example(const SNewDocChoices& c) { return c.toc && c.tocExample; }
bool oddEven(const SNewDocChoices& c) { return anySide(c) && c.oddEvenRegions; }

struct SSide {
  const char* element;
  const char* caption;
  bool SNewDocChoices::*chosen;
};
constexpr SSide kSides[] = {{"region-before", "Region Before", &SNewDocChoices::regionBefore},
                            {"region-after", "Region After", &SNewDocChoices::regionAfter},
                            {"region-start", "Region Start", &SNewDocChoices::regionStart},
                            {"region-end", "Region End", &SNewDocChoices::regionEnd}};

void pageLines(TLineBuilder& b, const SNewDocChoices& c) {
  b.CssLine("size: " + c.pageSize + ";");
  if (!c.margin.empty()) b.CssLine("margin: " + c.margin + ";");
  if (c.landscape) b.CssLine("orientation: landscape;");
  if (!c.fontFamily.empty()) b.CssLine("font-family: " + cssString(c.fontFamily) + ";");
  b.CssLine("font-size: " + c.fontSize + ";");
  if (c.evenPages) b.CssLine("pagemode: even;");
  b.CssLine("show-margins: yes;", true);
}

void lines(TLineBuilder& b, std::initializer_list<const char*> texts) {
  for (const char* t : texts) {
    if (*t)
      b.CssLine(t);
    else
      b.Blank();
  }
}

void coverBlock(TLineBuilder& b, const SNewDocChoices& c) {
  b.CssLine("page.cover {");
  pageLines(b, c);
  lines(b, {"region-body {", "image {", "width: 8cm;", "margin-top: 6cm;", "margin-left: auto;", "margin-right: auto;",
            "}", "title {", "text-align: center;", "text-transform: capitalize;", "font-size: 20pt;", "}", "}", "}",
            ""});
}

void tocBlock(TLineBuilder& b, const SNewDocChoices& c) {
  b.CssLine("toc {");
  pageLines(b, c);
  lines(b, {"region-body {", "stops: 10pt;", "title {"});
  b.CssLine("size: " + c.pageSize + ";");
  lines(b, {"text-transform: uppercase;", "}"});
  if (example(c))
    lines(b, {"/* Toc title leaders */", ".. collection {", "title {", "leader {", "use-tabs: yes;",
              "pattern: dots 10pt;", "space-start: 4pt;", "space-end: 4pt;", "font-weight: normal;", "}", "}", "}", "",
              "collection {", "margin-left: 5mm;", "margin-bottom: 2pt;", "padding: 0;", "", "title {",
              "heading-number-format: n1.;", "font-size: 12pt;", "font-weight: bold;", "", "ng {", "color: #555;",
              // The entry's link is on its title: the page comes from the toc mode, on both levels.
              "mode: toc;", "}", "}", "collection {", "title {", "heading-number-format: n1.n2.;",
              "font-weight: normal;", "", "ng {", "mode: toc;", "}", "}", "}", "}"});
  lines(b, {"}", "}", ""});
}

void sideRule(TLineBuilder& b, const SSide& side) {
  const std::string name = side.element;
  b.CssLine(name + " {");
  if (name == "region-before") {
    b.CssLine("background-color: #d0fad0;", true);
    lines(b, {"padding: 2pt;", "}"});
  } else if (name == "region-after") {
    b.CssLine("background-color: #fafad0;", true);
    lines(b, {"collection {", "padding: 2pt;", "height: auto;", "vertical-align: bottom;", "p {", "leader {",
              "pattern: dots;", "space-start: 6pt;", "space-end: 6pt;", "}", "ng {", "mode: page;", "}", "}", "}",
              "}"});
  } else {
    b.CssLine(name == "region-start" ? "background-color: #d0fafa;" : "background-color: #fad0d0;", true);
    lines(b, {"padding: 2pt;", "}"});
  }
}

void oddEvenRules(TLineBuilder& b, const SSide& side) {
  const std::string name = side.element;
  for (const char* page : {"odd", "even"}) {
    b.CssLine(name + "[page=" + page + "] {");
    if (name == "region-after") {
      // Both pages of the after region keep their text on the left.
      lines(b, {"collection {", "p {", "text-align: left;", "}", "}", "}", ""});
    } else {
      b.CssLine("p {");
      b.CssLine(std::string(page) == "odd" ? "text-align: left;" : "text-align: right;");
      lines(b, {"}", "}", ""});
    }
  }
}

void frameBlock(TLineBuilder& b, const SNewDocChoices& c) {
  const SNewDocControls on = g_newDocControls(c);
  b.CssLine("frame {");
  pageLines(b, c);
  if (on.precedence) {
    b.CssLine(c.precedence ? "precedence: yes;" : "precedence: no;");
    b.Blank();
  }
  if (on.extent && !c.extent.empty()) {
    std::string selector;
    for (const SSide& s : kSides) {
      if (!(c.*s.chosen)) continue;
      if (!selector.empty()) selector += ", ";
      selector += s.element;
    }
    b.CssLine(selector + " {");
    b.CssLine("extent: " + c.extent + ";");
    lines(b, {"color: silver; /* Text Color */", "}", ""});
  }
  for (const SSide& s : kSides) {
    if (!(c.*s.chosen)) continue;
    b.Blank();
    sideRule(b, s);
  }
  if (on.oddEvenRegions && c.oddEvenRegions)
    for (const SSide& s : kSides)
      if (c.*s.chosen) oddEvenRules(b, s);
  b.CssLine("region-body {");
  if (c.columns > 1) {
    b.CssLine(c.columns == 2 ? "columns: 2;" : c.columns == 3 ? "columns: 3;" : "columns: 2 1 1 1;");
    b.CssLine("column-gap: 6pt;");
    b.CssLine("column-rule: 0.5pt #444 dotted;", true);
  }
  if (!example(c)) {
    b.CssLine("title {");
    if (c.columns > 1) b.CssLine("column-span: 2;");
    lines(b, {"font-weight: bold;", "font-size: 16pt;", "text-align: center;", "padding: 2pt;", "margin-bottom: 6pt;",
              "border-bottom: 1pt solid black;", "}"});
  } else {
    lines(b, {"topic {", "margin-bottom: 6pt;", "title {", "heading-number-format: n1.z2;", "font-size: 16pt;", "}",
              "body {", "margin-bottom: 6pt;", "margin-left: 12pt;", "}", "topic {", "margin-left: 12pt;", "title {",
              "heading-number-format: n1.n2;", "font-size: 14pt;", "}", "body {", "margin-left: 12pt;",
              "margin-bottom: 6pt;", "}", "}", "}"});
  }
  lines(b, {"}", "}", ""});
  if (example(c)) lines(b, {"topic {", "body {", "p {", "margin-bottom: 4pt;", "}", "}", "}", ""});
  lines(b, {"p.hint {", "font-style: italic;", "text-align: justify;", "margin-bottom: 6pt;", "}", "", "p.orange {",
            "color: darkorange;", "}"});
}

constexpr const char* kOrigin =
    "The domestic cat is a small carnivorous mammal that has lived beside people for thousands of years. This "
    "paragraph is sample text: replace it with your own.";
constexpr const char* kDomestication =
    "Cats were probably first drawn to the grain stores of early farmers, where they hunted the mice that lived there.";
constexpr const char* kCulture =
    "Cats appear in the stories, pictures and beliefs of many peoples, sometimes honoured and sometimes feared.";
constexpr const char* kIdentifying = "Coat patterns, colours and the shape of the head tell one cat from another.";
constexpr const char* kIdentifyingMore = "Eye colour and the length of the coat help as well.";

void topic(TLineBuilder& b, const char* title, std::initializer_list<const char*> paragraphs, bool close = true) {
  b.XmlLine("<topic>");
  b.XmlLine(std::string("<title linkref=\"%%\">") + title + "</title>");
  b.XmlLine("<body>");
  for (const char* p : paragraphs) b.XmlLine(std::string("<p>") + p + "</p>");
  b.XmlLine("</body>");
  if (close) b.XmlLine("</topic>");
}

void sideRegions(TLineBuilder& b, const SNewDocChoices& c) {
  for (const SSide& s : kSides) {
    if (!(c.*s.chosen)) continue;
    const std::string name = s.element;
    const std::string caption = s.caption;
    const bool after = name == "region-after";
    if (!oddEven(c)) {
      b.XmlLine("<" + name + ">");
      if (after) {
        b.XmlLine("<collection>");
        b.XmlLine("<p>" + caption + "<leader/><ng/></p>");
        b.XmlLine("</collection>");
      } else {
        b.XmlLine("<p>" + caption + "</p>");
      }
      b.XmlLine("</" + name + ">");
      continue;
    }
    for (const char* page : {"odd", "even"}) {
      const bool odd = std::string(page) == "odd";
      b.XmlLine("<" + name + " page=\"" + page + "\">");
      if (after) {
        b.XmlLine("<collection>");
        b.XmlLine(odd ? "<p><ng/><leader/>" + caption + " (Odd)</p>" : "<p>" + caption + " (Even)<leader/><ng/></p>");
        b.XmlLine("</collection>");
      } else {
        b.XmlLine("<p>" + caption + (odd ? " (Odd)" : " (Even)") + "</p>");
      }
      b.XmlLine("</" + name + ">");
    }
  }
}

}  // namespace

SNewDocControls g_newDocControls(const SNewDocChoices& c) {
  SNewDocControls on;
  on.extent = anySide(c);
  on.oddEvenRegions = anySide(c);
  on.precedence = c.regionBefore && c.regionAfter && c.regionStart && c.regionEnd;
  on.tocExample = c.toc;
  const bool someFrame = c.frontPage || c.toc || c.frame;
  on.save = g_newDocNameUsable(c.docName) && !(on.extent && c.extent.empty()) && someFrame;
  on.preview = someFrame;
  return on;
}

std::vector<std::string> g_newDocPageSizes() {
  std::vector<std::string> sizes{"A4"};
  for (const char series : {'A', 'B', 'C'})
    for (int i = 0; i <= 10; ++i)
      if (!(series == 'A' && i == 4)) sizes.push_back(std::string(1, series) + std::to_string(i));
  return sizes;
}

std::string g_docNameExtension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string g_docBaseName(const std::string& name) {
  std::string base = name;
  replaceAll(base, g_docNameExtension(name), "");
  return base;
}

std::string g_newDocXmlFileName(const std::string& name) { return g_docBaseName(name) + ".xml"; }
std::string g_newDocCssFileName(const std::string& name) { return g_docBaseName(name) + ".css"; }

bool g_newDocNameUsable(const std::string& name) { return isSafeFileName(g_docBaseName(name)); }

std::string g_newDocTitle(const std::string& name) {
  std::string title = asciiLower(name);
  if (!title.empty()) title[0] = asciiUpper(title.substr(0, 1))[0];
  replaceAll(title, g_docNameExtension(title), "");
  return title;
}

std::string g_newDocPackagePath(const std::string& entry, const std::string& workingFolder) {
  if (entry.empty()) return workingFolder;
  return entry.back() == '/' ? entry : entry + "/";
}

std::string g_generateNewDocCss(const SNewDocChoices& c, bool preview) {
  TLineBuilder b;
  b.SetPreview(preview);
  if (c.colorSpace != "Auto") {
    b.CssLine("document {");
    b.CssLine(c.colorSpace == "RGB" ? "color-space: rgb;" : c.colorSpace == "CMYK" ? "color-space: cmyk;" : "color-space: gray;");
    b.CssLine("}");
    b.Blank();
  }
  if (c.frontPage) coverBlock(b, c);
  if (c.toc) tocBlock(b, c);
  if (c.frame) frameBlock(b, c);
  return b.Take();
}

std::string g_generateNewDocXml(const SNewDocChoices& c, const std::string& inlineStyle) {
  TLineBuilder b;
  std::string title = g_newDocTitle(c.docName);
  b.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  b.Raw("<document xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xsi:noNamespaceSchemaLocation=\"resources/morvik.xsd\">\r\n");
  b.Raw("\t<output name=\"$\"/>\r\n");
  if (!inlineStyle.empty()) {
    b.Raw("<style>\r\n");
    b.Raw(g_xmlCharacterData(inlineStyle));
    b.Raw("</style>\r\n");
    title = "Preview";
  } else {
    b.Raw("\t<style location=\".\"/>\r\n");
  }
  b.Raw("\t<title>" + g_xmlCharacterData(title) + "</title>\r\n");
  b.SetLevel(1);
  if (c.frontPage) {
    b.XmlLine("<page class=\"cover\">");
    b.XmlLine("<region-body>");
    b.XmlLine("<image src=\"res://preview-logo.svg\"/>");
    b.XmlLine("<title>" + (c.docName.empty() ? std::string("Document 1.0") : g_xmlCharacterData(c.docName) + " 1.0") +
              "</title>");
    b.XmlLine("</region-body>");
    b.XmlLine("</page>");
  }
  if (c.toc) {
    b.XmlLine("<toc>");
    b.XmlLine("<region-body>");
    b.XmlLine("<title>Table of contents</title>");
    if (example(c)) {
      const char* entry = "<title link=\"%%\"><var select=\"../title\"/><leader/><ng/></title>";
      b.XmlLine("<p class=\"hint orange\" style=\"margin-top: 6pt;\">Links do not work in this preview window!</p>");
      b.XmlLine("<collection select=\"/frame/region-body/topic\">");
      b.XmlLine(entry);
      b.XmlLine("<collection select=\"topic\">");
      b.XmlLine(entry);
      b.XmlLine("</collection>");
      b.XmlLine("</collection>");
    }
    b.XmlLine("</region-body>");
    b.XmlLine("</toc>");
  }
  if (c.frame) {
    b.XmlLine("<frame>");
    sideRegions(b, c);
    b.XmlLine(oddEven(c) ? "<region-body page=\"auto\">" : "<region-body>");
    if (!example(c)) {
      b.XmlLine(std::string("<title>Origin and history of cats") + (c.columns > 1 ? " (colspan 2)" : "") + "</title>");
      b.XmlLine(std::string("<p class=\"hint\">") + kOrigin + "</p>");
    } else {
      topic(b, "Origin and history of cats", {kOrigin}, false);
      topic(b, "Domestication", {kDomestication});
      topic(b, "Associations with human culture", {kCulture});
      b.XmlLine("</topic>");
      topic(b, "Identifying cats", {kIdentifying, kIdentifyingMore});
    }
    b.XmlLine("</region-body>");
    b.XmlLine("</frame>");
  }
  b.Raw("</document>\r\n");
  return b.Take();
}

int g_preferredFontFamily(const std::vector<std::string>& families) {
  int found = -1;
  for (std::size_t i = 0; i < families.size(); ++i)
    if (asciiLower(families[i]) == "times new roman") found = static_cast<int>(i);
  if (found >= 0) return found;
  for (std::size_t i = 0; i < families.size(); ++i)
    if (asciiLower(families[i]) == "arial") return static_cast<int>(i);
  return families.empty() ? -1 : 0;
}
