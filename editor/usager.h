#pragma once
// The base of the production back-ends: a request is prepared on the main thread, done
// on a worker thread of the back-end and reported back on the main thread.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QMenu;
class TLibPDF;
class TLibPac;

class TUsager : public QObject {
  Q_OBJECT

public:
  using DoneFn = std::function<void(bool success, const QString& message)>;
  using ProgressFn = std::function<void(int value)>;

  TUsager();
  // Waits for a worker that is still running: it uses this object. A back-end whose
  // worker reads its own members waits in its own destructor already.
  ~TUsager() override;

  virtual bool IsCLI() const { return false; }
  virtual bool IsInProcess() const { return false; }
  virtual bool IsRemote() const { return false; }
  virtual bool IsPreview() const { return false; }
  virtual QString GetDocumentName() const { return {}; }
  virtual void SetLibPdf(TLibPDF*) {}
  virtual void SetLibPac(TLibPac*) {}
  // Stores the document; the in-process back-ends answer the XML they will format
  // (null when there is none). frames: the frames menu, item k for the k-th page, toc or
  // frame element; null keeps them all.
  virtual const std::string* SetDocument(const QString& file, const QMenu* frames);
  // Starts the request; it reports through OnDone exactly once, on the main thread.
  virtual void Run();

  void SetParams(const QString& outputName, int logMode);

  // Whether a request is between Run and its completion.
  bool Running() const { return running_; }
  // Lets a back-end go that someone replaces: now when idle, else once its completion
  // has run, so a running worker never outlives the object it works for.
  static void Dispose(TUsager* usager);

  QString DocumentName;
  // Why the last SetDocument left nothing to format: the parser's message with the file
  // and line; "" when it read the document.
  std::string DocumentError;
  QString OutputName;
  int LogMode = 0;
  bool UseCache = false;
  int Ticks = 0;
  DoneFn OnDone;
  ProgressFn OnProgress;

protected:
  // Starts a worker thread for this request; the thread object goes once it has finished.
  void startWorker(QThread* worker);
  // The completion, on the main thread after the worker's work: the request is over, then
  // the event runs.
  void finishRequest(const std::function<void()>& event);
  void stopTicker();
  void startTicker();
  void waitForWorker();

  QTimer* Ticker;

private:
  QPointer<QThread> worker_;
  bool running_ = false;
  bool disposeWhenDone_ = false;
};

// A worker thread that runs one function; one per request.
class TBackground : public QThread {
public:
  explicit TBackground(std::function<void()> work) : work_(std::move(work)) {}

protected:
  void run() override { work_(); }

private:
  std::function<void()> work_;
};
