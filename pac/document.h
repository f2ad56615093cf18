#pragma once
// A document as the packaging library reads it: the XML validated against the package's
// schema, the files its top-level elements name, its style sheet with the imported files,
// and its page content as frames of light models.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/document.h"

class TCSSPath;
class TDocumentStyle;

namespace pac {

class TFrame;

class TPACDocument : public TDocument {
public:
  // The third text is the run's session hash.
  TPACDocument(const std::string& fileName, bool validate, const std::string& sessionHash);
  ~TPACDocument() override;

  // Reads the file named at construction (the arguments are not used), validates it when
  // asked, registers what its top-level elements name and builds its frames. The current
  // directory is the package folder. Raises TException for an unknown top-level element.
  bool load(const std::uint8_t* data, std::int32_t size) override;
  virtual TCSSPath* cssPath();
  // The resources of every frame's content.
  virtual bool loadResources();

  const std::string& language() const { return language_; }
  const std::string& cssText() const { return css_; }
  const std::string& cssFileName() const { return cssFileName_; }
  const std::vector<std::unique_ptr<TFrame>>& frames() const { return frames_; }
  TDocumentStyle* rootStyle() const { return rootStyle_; }

private:
  bool _validateDoc();
  void _readElements(xmlNode* firstChild);
  void _readStyle(xmlNode* node);

  struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
  };
  std::unique_ptr<xmlDoc, DocFree> xml_;
  std::unique_ptr<TCSSPath> cssPath_;
  std::string language_;
  std::string css_;
  std::string cssFileName_;
  TDocumentStyle* rootStyle_ = nullptr;
  std::vector<std::unique_ptr<TFrame>> frames_;
};

}  // namespace pac
