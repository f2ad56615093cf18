#pragma once
// The output colour profile of a document: what the document keeps and the image
// library's binding is handed when it converts an image.
#include <memory>
#include <string>

#include "commons/core/buffer.h"
#include "commons/core/memory.h"

struct SColorProfile {
  std::string type;
  std::unique_ptr<TBuffer> buffer;
  std::unique_ptr<TMemory> memory;

  bool empty() const { return !buffer; }
};
