/*
 * Builds the settings dialog in code and keeps its controls consistent while the user edits them.
 * Showing the dialog opens the working copy conf_, fills values_ from it and spreads the values
 * over the controls. Save gathers them back into values_, writes them through conf_ and accepts;
 * hiding closes the copy. Two sets of rules link the controls: backEndClicked leaves one back-end
 * checked, and the log rules tie the three output buttons to the level boxes and to the
 * command-line back-end. Handlers change other controls and so can start each other, which is why
 * some calls block signals or run a handler directly.
 */
#include "editor/settingsform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QHideEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "commons/files.h"
#include "commons/libnames.h"
#include "commons/platform.h"
#include "editor/core/ui.h"
#include "editor/optimizationsform.h"

namespace {

// The index is the tab position: the constructor adds the tabs in this order and
// UpdatePageCaptions pairs the same index with its check box, so the three orders must change
// together.
const char* const kPageCaptions[] = {"Folvane", "CLI", "Remote Server"};

QPushButton* chooserButton(QWidget* parent) {
  auto* b = new QPushButton("...", parent);
  b->setFixedWidth(32);
  return b;
}

QHBoxLayout* row(QWidget* a, QWidget* b) {
  auto* r = new QHBoxLayout;
  r->addWidget(a, 1);
  r->addWidget(b);
  return r;
}

}  // namespace

// The signals are connected last, so the initial setChecked calls run no handler while some
// controls do not exist yet. FormShow applies the rules for the first time.
TSettingsForm::TSettingsForm(std::string home, QWidget* parent) : QDialog(parent), conf_(std::move(home)) {
  setWindowTitle("Settings");
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* box = new QVBoxLayout(this);

  Pages = new QTabWidget(this);
  auto* folvane = new QWidget;
  auto* folvaneBox = new QVBoxLayout(folvane);
  ChkUseFolvane = new QCheckBox("Use local application libraries directly through the Folvane App", folvane);
  ChkUseFolvane->setChecked(true);
  folvaneBox->addWidget(ChkUseFolvane);
  folvaneBox->addStretch();
  auto* cli = new QWidget;
  auto* cliBox = new QVBoxLayout(cli);
  ChkUseCLI = new QCheckBox("Use the Folvane application via the morvik command-line tool", cli);
  // Stays disabled until EdMorvikCLIChange finds an existing file at the typed path; RdbStdOut
  // waits for the same test.
  ChkUseCLI->setEnabled(false);
  auto* location = new QGroupBox("morvik location (CLI Application)", cli);
  EdMorvikCLI = new QLineEdit(location);
  EdMorvikCLI->setToolTip("Specify the location of the Morvik command-line application, if available.");
  BtnCLILocation = chooserButton(location);
  auto* locationBox = new QVBoxLayout(location);
  locationBox->addLayout(row(EdMorvikCLI, BtnCLILocation));
  cliBox->addWidget(ChkUseCLI);
  cliBox->addWidget(location);
  cliBox->addStretch();
  auto* remote = new QWidget;
  auto* remoteBox = new QVBoxLayout(remote);
  ChkUseRemote = new QCheckBox("Use the Folvane application via the remote server", remote);
  ChkUseRemote->setEnabled(false);
  auto* remoteForm = new QFormLayout;
  EdUrl = new QLineEdit(remote);
  EdApiKey = new QLineEdit(remote);
  EdApiKey->setEchoMode(QLineEdit::Password);  // shown masked, never in clear
  BtnTestConn = new QPushButton("Test", remote);
  remoteForm->addRow("Endpoint:", EdUrl);
  remoteForm->addRow("Api-Key:", EdApiKey);
  remoteBox->addWidget(ChkUseRemote);
  remoteBox->addLayout(remoteForm);
  remoteBox->addWidget(BtnTestConn, 0, Qt::AlignRight);
  remoteBox->addStretch();
  Pages->addTab(folvane, kPageCaptions[0]);
  Pages->addTab(cli, kPageCaptions[1]);
  Pages->addTab(remote, kPageCaptions[2]);
  box->addWidget(Pages);

  auto* log = new QGroupBox("Log settings", this);
  auto* logBox = new QGridLayout(log);
  RdbFile = new QRadioButton("File", log);
  RdbQuiet = new QRadioButton("Quiet", log);
  RdbStdOut = new QRadioButton("Stdout (CLI)", log);
  RdbStdOut->setToolTip("Log events to the standard output. This option is available only for the CLI.");
  RdbStdOut->setEnabled(false);
  RdbFile->setChecked(true);
  auto* outs = new QHBoxLayout;
  outs->addWidget(new QLabel("Log out:", log));
  outs->addWidget(RdbFile);
  outs->addWidget(RdbQuiet);
  outs->addWidget(RdbStdOut);
  outs->addStretch();
  logBox->addLayout(outs, 0, 0, 1, 2);
  ChkInfoLevel = new QCheckBox("Info level", log);
  ChkWarningLevel = new QCheckBox("Warning level", log);
  ChkStartEndLevel = new QCheckBox("Start && End", log);  // the doubled ampersand shows as one
  ChkAutoClear = new QCheckBox("Auto clear", log);
  logBox->addWidget(ChkInfoLevel, 1, 0);
  logBox->addWidget(ChkWarningLevel, 1, 1);
  logBox->addWidget(ChkStartEndLevel, 2, 0);
  logBox->addWidget(ChkAutoClear, 2, 1);
  LabLogInfo = new QLabel(log);
  LabLogInfo->setWordWrap(true);
  LabLogInfo->setText(
      "If no file path is specified, the package's log directory is used.\nYou can specify date values in the log "
      "file name, e.g.\n%Y = 2026, %y = 26, %M = 03, %m = 3, %D = 08, and %d = 8. My-log-%Y-%M-%D.log will become "
      "My-log-2026-03-08.log");
  logBox->addWidget(LabLogInfo, 3, 0, 1, 2);
  EdLogPath = new QLineEdit(log);
  BtnSearchLogPath = chooserButton(log);
  logBox->addLayout(row(EdLogPath, BtnSearchLogPath), 4, 0, 1, 2);
  box->addWidget(log);

  auto* output = new QGroupBox("Output", this);
  auto* outputBox = new QVBoxLayout(output);
  EdPathOut = new QLineEdit(output);
  EdPathOut->setPlaceholderText("$DEFAULT");
  EdPathOut->setToolTip("$DEFAULT specifies the output directory for the selected package.");
  BtnSearchPathOut = chooserButton(output);
  outputBox->addLayout(row(EdPathOut, BtnSearchPathOut));
  ChkCached = new QCheckBox("Cached", output);
  ChkCached->setToolTip("Format the document only if any changes are made to Xml or CSS files.");
  outputBox->addWidget(ChkCached);
  box->addWidget(output);

  auto* buttons = new QHBoxLayout;
  BtnOptimization = new QPushButton("Optimization", this);
  BtnCancel = new QPushButton("Cancel", this);
  BtnSave = new QPushButton("Save", this);
  BtnSave->setDefault(true);
  buttons->addWidget(BtnOptimization);
  buttons->addStretch();
  buttons->addWidget(BtnCancel);
  buttons->addWidget(BtnSave);
  box->addLayout(buttons);

  // Uses clicked because it leaves out setChecked from code. FormShow sets the three boxes one
  // after another: going from only Info checked to only Warning checked passes through a moment
  // with none, and with toggled levelRule would then select Quiet over the stored File.
  for (QCheckBox* c : {ChkInfoLevel, ChkWarningLevel, ChkStartEndLevel})
    connect(c, &QCheckBox::clicked, this, [this] { levelRule(); });
  // A change of choice toggles two buttons, the one going off and the one coming on; reacting to
  // the second alone handles it once.
  for (QRadioButton* r : {RdbFile, RdbQuiet, RdbStdOut})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RdbQuietChange();
    });
  connect(ChkUseFolvane, &QCheckBox::clicked, this, [this] { ChkUseFolvaneClick(); });
  connect(ChkUseCLI, &QCheckBox::clicked, this, [this] { ChkUseCLIClick(); });
  connect(ChkUseRemote, &QCheckBox::clicked, this, [this] { ChkUseRemoteClick(); });
  // A second signal on the same box: toggled also reports setChecked from code, which clicked does
  // not.
  connect(ChkUseCLI, &QCheckBox::toggled, this, [this] { ChkUseCLIChange(); });
  connect(EdMorvikCLI, &QLineEdit::textChanged, this, [this] { EdMorvikCLIChange(); });
  connect(EdUrl, &QLineEdit::textChanged, this, [this] { EdUrlChange(); });
  connect(BtnCLILocation, &QPushButton::clicked, this, [this] { BtnCLILocationClick(); });
  connect(BtnSearchLogPath, &QPushButton::clicked, this, [this] { BtnSearchLogPathClick(); });
  connect(BtnSearchPathOut, &QPushButton::clicked, this, [this] { btnSearchPathOutClick(); });
  connect(BtnTestConn, &QPushButton::clicked, this, [this] { BtnTestConnClick(); });
  connect(BtnOptimization, &QPushButton::clicked, this, [this] { BtnOptimizationClick(); });
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
}

// Spontaneous events come from the window system, for example when a minimised window is restored.
// Loading on those would overwrite edits not yet saved, and hideEvent makes the same test so that
// conf_ is not closed under a dialog still in use.
void TSettingsForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TSettingsForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormClose();
}

void TSettingsForm::FormShow() {
  EdLogPath->setPlaceholderText("$DEFAULT/morvik.log");
  if (conf_.Open()) {
    // Fill starts from the current values and controls, so whatever it leaves alone stays as the
    // dialog shows it.
    SConfValues v = values_;
    v.log = logControls();
    v.pathOut = EdPathOut->text().toStdString();
    conf_.Fill(v);
    values_ = v;
    (v.log.out == ELogOut::Quiet ? RdbQuiet : v.log.out == ELogOut::StandardOutput ? RdbStdOut : RdbFile)->setChecked(true);
    ChkInfoLevel->setChecked(v.log.info);
    ChkWarningLevel->setChecked(v.log.warnings);
    ChkStartEndLevel->setChecked(v.log.startEnd);
    ChkAutoClear->setChecked(v.log.autoClear);
    EdLogPath->setText(QString::fromStdString(v.log.path));
    EdPathOut->setText(QString::fromStdString(v.pathOut));
  }
  // These run even when conf_ did not open, and directly, since the signals fire only on a change.
  // levelRule comes before RdbQuietChange because it can change the output: a stored File with
  // info, warnings and startEnd all false ends as Quiet, with the six log controls disabled.
  EdMorvikCLIChange();
  EdUrlChange();
  levelRule();
  RdbQuietChange();
  UpdatePageCaptions();
}

void TSettingsForm::FormClose() { conf_.Close(); }

TLogSettings TSettingsForm::logControls() const {
  TLogSettings log;
  log.out = RdbQuiet->isChecked() ? ELogOut::Quiet : RdbStdOut->isChecked() ? ELogOut::StandardOutput : ELogOut::File;
  log.info = ChkInfoLevel->isChecked();
  log.warnings = ChkWarningLevel->isChecked();
  log.startEnd = ChkStartEndLevel->isChecked();
  log.autoClear = ChkAutoClear->isChecked();
  log.path = EdLogPath->text().toStdString();
  return log;
}

// With no level left to log, the output becomes Quiet; Auto clear does not count as a level. This
// runs on level clicks and at showing but not when an output button is chosen, so the user can
// pick File again to get the disabled boxes back.
void TSettingsForm::levelRule() {
  if (!ChkInfoLevel->isChecked() && !ChkWarningLevel->isChecked() && !ChkStartEndLevel->isChecked())
    RdbQuiet->setChecked(true);
}

void TSettingsForm::RdbQuietChange() {
  const bool file = RdbFile->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{ChkInfoLevel, ChkWarningLevel, ChkStartEndLevel, ChkAutoClear,
                                                    EdLogPath, BtnSearchLogPath})
    w->setEnabled(file);
  // Standard output is only of use to the command-line formatter.
  if (RdbStdOut->isChecked() && !ChkUseCLI->isChecked()) {
    // setChecked emits toggled but not clicked, so the other back-ends are cleared by the explicit
    // call. The nested ChkUseCLIChange does nothing, as the box is already checked by then.
    ChkUseCLI->setChecked(true);
    backEndClicked(ChkUseCLI);
  }
}

// The other half of the rule in RdbQuietChange: standard output needs the command-line back-end,
// so losing that back-end moves the log to File, whose toggled signal enables the log controls
// again.
void TSettingsForm::ChkUseCLIChange() {
  if (!ChkUseCLI->isChecked() && RdbStdOut->isChecked()) RdbFile->setChecked(true);
}

// Makes the check boxes behave like a radio group with a default. The clicked box already has its
// new state: ticking CLI clears the other two, while unticking CLI leaves none, so Folvane is
// checked. Unticking Folvane itself checks it again.
void TSettingsForm::backEndClicked(QCheckBox* clicked) {
  for (QCheckBox* c : {ChkUseFolvane, ChkUseCLI, ChkUseRemote}) {
    if (c == clicked) continue;
    // Without the blocker, clearing ChkUseCLI would run ChkUseCLIChange in the middle of the loop;
    // it is called once below, when the three boxes are settled.
    const QSignalBlocker quiet(c);
    c->setChecked(false);
  }
  if (!clicked->isChecked()) {
    const QSignalBlocker quiet(ChkUseFolvane);
    ChkUseFolvane->setChecked(true);
  }
  // Leaving the command-line formatter leaves standard output too.
  ChkUseCLIChange();
  UpdatePageCaptions();
}

void TSettingsForm::ChkUseFolvaneClick() { backEndClicked(ChkUseFolvane); }
void TSettingsForm::ChkUseCLIClick() { backEndClicked(ChkUseCLI); }
void TSettingsForm::ChkUseRemoteClick() { backEndClicked(ChkUseRemote); }

void TSettingsForm::UpdatePageCaptions() {
  const QCheckBox* boxes[] = {ChkUseFolvane, ChkUseCLI, ChkUseRemote};
  for (int i = 0; i < 3; ++i)
    Pages->setTabText(i, QString(kPageCaptions[i]) + (boxes[i]->isChecked() ? " (in use)" : ""));
}

void TSettingsForm::EdMorvikCLIChange() {
  const std::string path = EdMorvikCLI->text().toStdString();
  const bool valid = !path.empty() && fileExists(path);
  ChkUseCLI->setEnabled(valid);
  RdbStdOut->setEnabled(valid);
}

void TSettingsForm::EdUrlChange() { ChkUseRemote->setEnabled(!EdUrl->text().isEmpty()); }

// The user picks a folder and the formatter's file name is added to it. setText then triggers
// EdMorvikCLIChange, which enables the CLI choices. An empty answer or a folder without the
// formatter leaves the old path in place.
void TSettingsForm::BtnCLILocationClick() {
  const std::string folder = g_chooseFile(EFileDialog::Folder, "Morvik command-line application", "",
                                          EdMorvikCLI->text().toStdString());
  if (folder.empty()) return;
  const std::string file = backSlash(folder) + libnames::kFormatter;
  if (fileExists(file))
    EdMorvikCLI->setText(QString::fromStdString(file));
  else
    g_messageBox(EBoxIcon::Warning, kProductTitle,
                 std::string(libnames::kFormatter) + " application is not located in the specified directory");
}

void TSettingsForm::BtnSearchLogPathClick() {
  const std::string chosen = g_chooseFile(EFileDialog::Save, "Log file", "Log files (*.log)|*.log",
                                          EdLogPath->text().toStdString());
  if (!chosen.empty()) EdLogPath->setText(QString::fromStdString(chosen));
}

void TSettingsForm::btnSearchPathOutClick() {
  const std::string folder =
      g_chooseFile(EFileDialog::Folder, "Output folder", "", EdPathOut->text().toStdString());
  if (folder.empty()) return;
  if (!folderExists(folder)) {
    // The error_code overload reports a failed creation without throwing; the folder goes into the
    // field either way.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  EdPathOut->setText(QString::fromStdString(backSlash(folder)));
}

void TSettingsForm::BtnTestConnClick() {
  if (TestConnection) TestConnection(EdUrl->text().toStdString(), EdApiKey->text().toStdString());
}

// The results go into values_ and are written with the rest when BtnSaveClick saves. The current
// values are set before the hook runs, so the hook sees them and can change them.
void TSettingsForm::BtnOptimizationClick() {
  TOptimizationsForm form(this);
  form.SetMemoryOptimization(values_.memOpt);
  form.SetTimeLimit(values_.timeLimit);
  if (BeforeOptimizations) BeforeOptimizations(form);
  form.exec();
  values_.memOpt = form.MemoryOptimization();
  values_.timeLimit = form.TimeLimit();
}

// Save answers an error text, empty on success. accept() has to come after it, because hiding the
// dialog runs FormClose and closes conf_. The back-end controls and ChkCached are not copied into
// values_; they are left to be read from the public members.
void TSettingsForm::BtnSaveClick() {
  values_.log = logControls();
  values_.pathOut = EdPathOut->text().toStdString();
  const std::string error = conf_.Save(values_);
  if (!error.empty()) {
    // The dialog stays, so the user can cancel: nothing was written.
    g_messageBox(EBoxIcon::Warning, kProductTitle, error);
    return;
  }
  accept();
}
