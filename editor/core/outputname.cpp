#include "editor/core/outputname.h"

#include <cstdio>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/textutil.h"
#include "editor/core/paths.h"
#include "editor/core/xmlread.h"

namespace {

void replaceAll(std::string& text, std::string_view what, const std::string& by) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
}

std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

SOutputElement g_outputElement(const std::string& sourceXml) {
  SOutputElement out;
  XmlDocPtr doc = g_readXmlDocument(sourceXml, &out.error);
  if (!doc) return out;
  xmlNode* output = g_firstChild(xmlDocGetRootElement(doc.get()), "output");
  if (!output) return out;
  bool present = false;
  std::string name = g_xmlAttribute(output, "name", &present);
  if (present) out.name = std::move(name);
  out.formats = g_xmlAttribute(output, "formats");
  return out;
}

std::string g_outputFolder(const std::string& pathOut, const std::string& workingFolder) {
  if (!pathOut.empty() && folderExists(pathOut)) return backSlash(pathOut);
  return backSlash(workingFolder) + "output/";
}

std::string g_replaceDatePlaceholders(std::string text, const SLocalTime& date) {
  replaceAll(text, "%Y", std::to_string(date.year));
  replaceAll(text, "%y", std::to_string(date.year - 2000));
  replaceAll(text, "%M", twoDigits(date.month));
  replaceAll(text, "%m", std::to_string(date.month));
  replaceAll(text, "%D", twoDigits(date.day));
  replaceAll(text, "%d", std::to_string(date.day));
  return text;
}

std::string g_outputPdfName(const std::string& folder, const std::string& outputName, const std::string& sourceXml,
                            const SLocalTime& date) {
  const std::string name = outputName == "$" ? g_fileNameOf(sourceXml)
                                             : g_replaceDatePlaceholders(g_fileNameOf(outputName), date);
  return backSlash(folder) + fileNameWithExt(name, ".pdf");
}

EOutputKind g_outputKind(const std::string& formats) {
  const std::string f = asciiLower(formats);
  const bool pdf = f.find("pdf") != std::string::npos;
  const bool sheet = f.find("excel") != std::string::npos || f.find("xls") != std::string::npos;
  if (pdf && !sheet) return EOutputKind::Pdf;
  if (sheet && !pdf) return EOutputKind::Spreadsheet;
  return EOutputKind::None;
}
