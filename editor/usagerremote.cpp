/*
 * Runs one remote request on a worker thread and reports it in this object's thread. Run copies
 * the settings and names the worker needs, so later changes to the members do not reach a request
 * under way. The queued call then stops the ticker, logs the warnings and hands the outcome to
 * OnDone.
 */
#include "editor/usagerremote.h"

#include "editor/core/fpstate.h"
#include "editor/core/paclib.h"
#include "editor/core/remoteservice.h"
#include "editor/core/ui.h"

TUsagerMorvikRemote::TUsagerMorvikRemote(QString url, QString apiKey, QString apiExtract, QString apiInventory)
    : Url(std::move(url)), ApiKey(std::move(apiKey)), ApiExtract(std::move(apiExtract)),
      ApiInventory(std::move(apiInventory)) {}

void TUsagerMorvikRemote::Run() {
  TUsager::Run();
  TLibPac* lib = LibPac;
  // Paired with the Release in the worker after the request; both are skipped when lib is null.
  if (lib) lib->Acquire();
  const SRemoteService service{Url.toStdString(), ApiKey.toStdString(), ApiExtract.toStdString(),
                               ApiInventory.toStdString()};
  const std::string document = GetDocumentName().toStdString();
  const std::string output = OutputName.toStdString();
  const bool useCache = UseCache;
  auto* worker = new TBackground([this, lib, service, document, output, useCache] {
    g_maskFloatingPointExceptions();
    SRemoteOutcome outcome = g_runRemoteRequest(service, lib, document, output, useCache);
    if (lib) lib->Release();
    QMetaObject::invokeMethod(
        this,
        [this, outcome] {
          stopTicker();
          if (OnProgress) OnProgress(100);
          for (const std::string& w : outcome.warnings) g_editorLogWarning(w);
          finishRequest([this, outcome] {
            if (OnDone) OnDone(outcome.success, QString::fromStdString(outcome.message));
          });
        },
        Qt::QueuedConnection);
  });
  startWorker(worker);
}
