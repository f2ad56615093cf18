#include "editor/usagerfolvane.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

#include "editor/core/debugxml.h"
#include "editor/core/fpstate.h"
#include "editor/core/pdflib.h"
#include "editor/core/ui.h"

namespace {

// The elements the frames menu leaves out. An item names its element in its data (kind,
// element number); an item without one stands for the element at its position.
std::vector<int> uncheckedElements(const QMenu* menu) {
  std::vector<int> out;
  if (!menu) return out;
  int position = 0;
  for (const QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    const QVariantList data = a->data().toList();
    const int element = data.size() >= 2 ? data[1].toInt() : position;
    if (a->isCheckable() && !a->isChecked() && element >= 0) out.push_back(element);
    ++position;
  }
  return out;
}

}  // namespace

const std::string* TUsagerFolvane::SetDocument(const QString& file, const QMenu* frames) {
  DocumentName = file;
  XmlStream.reset();
  const std::vector<int> dropped = uncheckedElements(frames);
  // An element without a menu item (the menu built from an older text) is kept.
  auto checked = [&](int k) { return std::find(dropped.begin(), dropped.end(), k) == dropped.end(); };
  SDebugXml made = g_makeDebugXml(file.toStdString(), checked);
  DocumentError = made.error;
  if (!made.error.empty()) return nullptr;
  if (!made.ok) return nullptr;
  XmlStream = std::make_unique<std::string>(std::move(made.xml));
  return XmlStream.get();
}

void TUsagerFolvane::Run() {
  TLibPDF* lib = LibPdf;
  if (lib) lib->Acquire();
  const std::string document = GetDocumentName().toStdString();
  auto* worker = new TBackground([this, lib, document] {
    g_maskFloatingPointExceptions();
    bool success = false;
    if (lib && XmlStream) success = lib->ProcessXMLData(document, *XmlStream);
    if (lib) {
      lib->ResetResources();
      lib->Release();
    }
    QMetaObject::invokeMethod(
        this,
        [this, success] {
          XmlStream.reset();
          finishRequest([this, success] {
            if (OnDone) OnDone(success, QString());
          });
        },
        Qt::QueuedConnection);
  });
  startWorker(worker);
}
