#pragma once
// One resource file of a document: its bytes with the name it is registered under and
// its type (an upper-case extension, "HYPHENATION" or "COLOR-PROFILE").
#include <memory>
#include <string>
#include <string_view>

#include "commons/consts.h"
#include "commons/core/buffer.h"
#include "commons/resourcefile.h"

class TPDFFile : public TFile {
public:
  TPDFFile(const std::string& source, const std::string& type, TBuffer data);

  TBaseStyle* css(bool) override { return nullptr; }

  virtual const std::string& src() const { return source_; }
  virtual const std::string& type() const { return type_; }
  virtual const std::string& family() const { return family_; }
  virtual Weight weight() const { return weight_; }
  virtual Style style() const { return style_; }
  virtual bool hasSrc(const std::string& text) const;
  virtual const TBuffer& data() const { return data_; }
  virtual std::string MD5() const { return data_.MD5(); }

  // A file from an inline resource text "id:<name>;data:<image|font>/<type>;base64,<data>";
  // null when the text has no such form. The file is not registered anywhere.
  static std::unique_ptr<TPDFFile> fromSource(std::string_view text);

protected:
  TBuffer data_;
  std::string source_;
  std::string type_;
  std::string family_;
  Weight weight_ = Weight::Normal;
  Style style_ = Style::Normal;
};
