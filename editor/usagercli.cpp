/*
 * Runs the formatter as a child process on a worker thread and brings its result back to this
 * object's thread. Run starts the ticker, builds the arguments and starts the worker. The queued
 * call then stops the ticker, logs the output lines and calls OnDone through finishRequest.
 */
#include "editor/usagercli.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "editor/core/morvikcli.h"
#include "editor/core/ui.h"

namespace {

struct SRun {
  bool success = false;
  QByteArray output;
};

// Runs the formatter without a shell and reads its standard output while it runs, so a
// talkative formatter never stalls on a full pipe.
SRun runFormatter(const QString& program, const QStringList& args) {
  SRun r;
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.setProgram(program);
  p.setArguments(args);
  p.start(QIODevice::ReadOnly);
  // A program that cannot be started gives success false and empty output.
  if (!p.waitForStarted(-1)) return r;
  p.closeWriteChannel();
  // waitForFinished returns false on the 100 ms timeout but also when the process has already
  // ended, so the state check stops the loop in that second case. The read after the loop collects
  // what is left.
  while (!p.waitForFinished(100)) {
    r.output += p.readAllStandardOutput();
    if (p.state() == QProcess::NotRunning) break;
  }
  r.output += p.readAllStandardOutput();
  r.success = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return r;
}

}  // namespace

TUsagerMorvikCLI::TUsagerMorvikCLI(QString executable, QString tags, bool tagModeAnd, QString threads)
    : Executable(std::move(executable)), Tags(std::move(tags)), TagModeAnd(tagModeAnd), Threads(std::move(threads)) {}

bool TUsagerMorvikCLI::IsCLI() const { return !Executable.isEmpty() && QFileInfo(Executable).isFile(); }

void TUsagerMorvikCLI::Run() {
  TUsager::Run();
  QStringList args;
  for (const std::string& a : g_morvikArguments(GetDocumentName().toStdString(), Tags.toStdString(), TagModeAnd,
                                                Threads.toStdString()))
    args << QString::fromStdString(a);
  const QString program = Executable;
  auto* worker = new TBackground([this, program, args] {
    SRun r = runFormatter(program, args);
    QMetaObject::invokeMethod(
        this,
        [this, r] {
          stopTicker();
          if (OnProgress) OnProgress(100);
          for (const std::string& line : g_outputLines(r.output.toStdString()))
            g_editorLogInfo(g_withoutTimeStamp(line));
          finishRequest([this, r] {
            if (OnDone) OnDone(r.success, QString::fromUtf8(r.output));
          });
        },
        Qt::QueuedConnection);
  });
  startWorker(worker);
}
