/*
 * Holds what the back-ends share: the progress ticker, the worker thread and the disposal of an
 * object whose request may still run. A back-end's Run calls startWorker, and its completion calls
 * finishRequest, which clears running_ and deletes the object if Dispose asked for that meanwhile.
 * The ticker starts only when OnProgress is set.
 */
#include "editor/usager.h"

#include <QMenu>

TUsager::TUsager() : Ticker(new QTimer(this)) {
  Ticker->setInterval(100);
  connect(Ticker, &QTimer::timeout, this, [this] {
    ++Ticks;
    if (OnProgress) OnProgress(Ticks);
  });
}

TUsager::~TUsager() { waitForWorker(); }

void TUsager::waitForWorker() {
  if (worker_) worker_->wait();
}

const std::string* TUsager::SetDocument(const QString& file, const QMenu*) {
  DocumentName = file;
  return nullptr;
}

void TUsager::Run() { startTicker(); }

void TUsager::SetParams(const QString& outputName, int logMode) {
  OutputName = outputName;
  LogMode = logMode;
}

void TUsager::startTicker() {
  Ticks = 0;
  if (OnProgress) Ticker->start();
}

void TUsager::stopTicker() { Ticker->stop(); }

void TUsager::startWorker(QThread* worker) {
  running_ = true;
  worker_ = worker;
  // Once the thread object is deleted, the QPointer worker_ is null and waitForWorker has nothing
  // to wait for.
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
}

void TUsager::finishRequest(const std::function<void()>& event) {
  running_ = false;
  if (event) event();
  if (disposeWhenDone_) deleteLater();
}

void TUsager::Dispose(TUsager* usager) {
  if (!usager) return;
  if (usager->running_) {
    usager->disposeWhenDone_ = true;
  } else {
    delete usager;
  }
}
