#pragma once
// One image file the library holds: its bytes and header facts, never its pixels. A copy
// shares the bytes and decodes only while it writes.
#include <memory>
#include <string>

#include "outside/img/interface/imgformat.h"
#include "outside/img/decoded.h"

namespace img {

class TImageFile final : public TImageFormat {
public:
  // Reads the file's header (and checks the file is whole); null with the reason when the
  // file is no image this library reads. A converted copy is asked for by its model.
  static std::unique_ptr<TImageFile> read(std::shared_ptr<const std::string> bytes, const std::string& name,
                                          std::string& error);
  TImageFile(std::shared_ptr<const std::string> bytes, const SHeader& header);

  // The same image, written in that model whatever the document asks.
  void convertTo(Model model) { forced_ = true, forcedModel_ = model; }
  const SHeader& header() const { return header_; }
  const std::shared_ptr<const std::string>& bytes() const { return bytes_; }

  TImageFormat* getCopy() const override;
  std::uint64_t writeObjects(TObjects& objects, const std::string& outputName, TGradients* gradients,
                             ColorSpace space, ConvertImages convert) override;
  bool hasMask() const override { return header_.alpha; }
  bool isIndexed() const override { return header_.indexed; }
  bool isFormObject() const override { return header_.kind == Kind::Svg; }
  void colorProfile(const std::uint8_t* data, std::uint64_t size) override;

private:
  TImageFile(const TImageFile&) = default;
  std::uint64_t write(TObjects& objects, ColorSpace space, ConvertImages convert);

  std::shared_ptr<const std::string> bytes_;
  SHeader header_;
  bool forced_ = false;
  Model forcedModel_ = Model::Rgb;
  std::shared_ptr<const std::string> outputProfile_;
};

}  // namespace img
