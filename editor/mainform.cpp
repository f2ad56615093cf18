/*
 * Runs the editor's main window: two tabbed Scintilla editors hold the XML and CSS files of one
 * document, and a back-end object turns that document into a PDF for the preview window. The
 * constructor builds the widgets; Start() then reads the settings, picks the back-end, loads the
 * libraries and reopens the saved document, in that order. OpenXml fills both tab lists, typing
 * marks tabs modified, and ActFormatExecute saves them, starts a request and leaves the rest to
 * OnFormatDone or OnPreviewDone. The flag formatting_ is shared by nearly all commands: while it
 * is set, those that would swap the document, the libraries or the back-end return at once.
 * Reports from the worker thread reach the window through relayStatus, which moves them to the
 * main thread.
 */
#include "editor/mainform.h"

#include "editor/qsci.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "commons/files.h"
#include "commons/settings.h"
#include "commons/platform.h"
#include "editor/core/paths.h"
#include "editor/core/csskeywords.h"
#include "editor/core/documentfiles.h"
#include "editor/core/editorlog.h"
#include "editor/core/fpstate.h"
#include "editor/core/framesmenu.h"
#include "editor/core/hashtags.h"
#include "editor/core/statuscallback.h"
#include "editor/core/inifile.h"
#include "editor/core/newdocument.h"
#include "editor/core/newfiles.h"
#include "editor/core/productdocs.h"
#include "editor/core/remoteservice.h"
#include "editor/core/ui.h"
#include "commons/files.h"
#include "editor/aboutform.h"
#include "editor/fontsform.h"
#include "editor/logform.h"
#include "editor/newdocwizardform.h"
#include "editor/packageformatform.h"
#include "editor/pdfpreviewform.h"
#include "editor/screenplace.h"
#include "editor/searchbar.h"
#include "editor/settingsform.h"
#include "editor/usagercli.h"
#include "editor/usagerfolvane.h"
#include "editor/usagerpreview.h"
#include "editor/variablesform.h"
#include "editor/usagerremote.h"

namespace {

// Scintilla's CSS lexer compares lowered words: the system's keywords go in lower case.
class TCssLexer : public QsciLexerCSS {
public:
  using QsciLexerCSS::QsciLexerCSS;
  // Only set 1 is replaced; the other sets keep the lists QScintilla brings along.
  const char* keywords(int set) const override { return set == 1 ? g_cssKeywordList() : QsciLexerCSS::keywords(set); }
};

// Gives both editors the same margins, font and folding. They start disabled because no document
// is open yet; OpenXml enables them once a tab has text to show.
QsciScintilla* makeEditor(QWidget* parent, QsciLexer* lexer) {
  auto* e = new QsciScintilla(parent);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // The font is set on the lexer because its styles override the editor's own font. It must be in
  // place before the margin width is measured below.
  lexer->setDefaultFont(fixed);
  lexer->setFont(fixed);
  e->setLexer(lexer);
  e->setUtf8(true);
  e->setMarginType(0, QsciScintilla::NumberMargin);
  // The string is a sample to measure, not a text to show: the margin gets the width of six
  // digits, enough for line numbers up to 999999.
  e->setMarginWidth(0, "000000");
  e->setMarginLineNumbers(0, true);
  // Margin 1 shows the lines changed since the tab was loaded.
  e->setMarginType(1, QsciScintilla::SymbolMargin);
  e->setMarginWidth(1, 6);
  e->markerDefine(QsciScintilla::LeftRectangle, 1);
  e->setMarkerBackgroundColor(QColor(0xE0, 0x9A, 0x20), 1);
  // The mask has one bit for each marker number: 1 << 1 is 2, which lets marker 1 into this margin
  // and keeps the other markers out.
  e->setMarginMarkerMask(1, 1 << 1);
  // Folding takes margin 2, since 0 holds the line numbers and 1 the change marks.
  e->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
  e->setEnabled(false);
  return e;
}

// The window that takes the formatting library's reports; main thread only.
QPointer<TMainForm> gs_window;
// Read by the workers: with no window the reports are dropped without waiting.
std::atomic<bool> gs_windowAlive{false};

// The library's reports arrive on the worker: each is applied on the main thread while
// the worker waits, so the library goes on only once the window has shown it.
void relayStatus(int value, int kind, const std::string& text) {
  // The atomic flag is what a worker may read; gs_window itself is touched only in the lambda
  // below, which runs on the main thread.
  if (!gs_windowAlive.load()) return;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The window is tested again here because it may have gone between the check of the flag and the
  // moment the main thread gets to this call.
  auto apply = [value, kind, text] {
    if (gs_window) gs_window->OnStatus(value, kind, text);
  };
  // A blocking queued call to the caller's own thread would wait for itself forever, so a report
  // that is already on the main thread is applied directly.
  if (QThread::currentThread() == app->thread())
    apply();
  else
    QMetaObject::invokeMethod(app, apply, Qt::BlockingQueuedConnection);
}

// Colours of the progress bar: silver for a new document or a request that starts, green once the
// bar is full at the end, red after an error.
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
// The name is fixed, so every wizard preview replaces the one before, and the code that removes
// the file can build its path again from OutputFolder().
constexpr const char* kPreviewPdf = "tmp-preview-948394321.pdf";

}  // namespace

// What the XML and the CSS half have in common, so that switching, editing and saving tabs is
// written once. The tab bar holds one entry more than the tabs list: with 3 files the indexes 0 to
// 2 are files and index 3 is the "New..." entry. The list is a reference to the window's own
// member and must outlive this object.
struct TMainForm::TSide {
  std::vector<std::unique_ptr<TTabContent>>& tabs;
  QTabBar* bar;
  QsciScintilla* edit;
  bool css;
  // Index of the tab whose text is in the editor; -1 while the side has no document.
  int current = -1;
  // Set while code changes the tab bar, so that tabChanged ignores the currentChanged signals this
  // raises.
  bool building = false;
  bool added = false;  // a file was added through the last tab: its caption gains a blank
};

// Builds the widgets and connects them, but leaves saved settings, libraries and the document to
// Start().
TMainForm::TMainForm(std::string home, TMainServices services, std::string keyFile)
    : home_(std::move(home)), services_(std::move(services)), keyFile_(std::move(keyFile)) {
  // Paths are made by joining strings, as in home_ + "Folvane.ini", so a home folder that is not
  // empty must end in a slash.
  if (!home_.empty() && home_.back() != '/') home_ += '/';
  resize(TDesignedValues{}.main.width, TDesignedValues{}.main.height);
  auto* central = new QWidget(this);
  auto* box = new QVBoxLayout(central);
  box->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(Qt::Vertical, central);
  cssPanel_ = new QWidget(splitter_);
  auto* cssBox = new QVBoxLayout(cssPanel_);
  cssBox->setContentsMargins(0, 0, 0, 0);
  cssBar_ = new QTabBar(cssPanel_);
  cssBar_->setExpanding(false);
  // The lexer gets the window as its parent, which deletes it along with the window.
  cssEdit_ = makeEditor(cssPanel_, new TCssLexer(this));
  cssBox->addWidget(cssBar_);
  cssBox->addWidget(cssEdit_);
  auto* xmlPanel = new QWidget(splitter_);
  auto* xmlBox = new QVBoxLayout(xmlPanel);
  xmlBox->setContentsMargins(0, 0, 0, 0);
  xmlBar_ = new QTabBar(xmlPanel);
  xmlBar_->setExpanding(false);
  xmlEdit_ = makeEditor(xmlPanel, new QsciLexerXML(this));
  xmlBox->addWidget(xmlBar_);
  xmlBox->addWidget(xmlEdit_);
  splitter_->addWidget(cssPanel_);
  splitter_->addWidget(xmlPanel);
  splitter_->setSizes({TDesignedValues{}.cssHeight, TDesignedValues{}.main.height - TDesignedValues{}.cssHeight});
  // Resizing the window resizes the XML editor; the CSS panel keeps the height it was given.
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
  box->addWidget(splitter_);
  setCentralWidget(central);
  statusBar();

  // The sides can be made only now: each keeps a reference to its tab list and plain pointers to
  // its bar and editor.
  xmlSide_ = std::make_unique<TSide>(TSide{xmlTabs_, xmlBar_, xmlEdit_, false});
  cssSide_ = std::make_unique<TSide>(TSide{cssTabs_, cssBar_, cssEdit_, true});
  // The handlers keep the plain pointer to the side. It stays valid because each side is a heap
  // object held by the window, which is also the context of the connections.
  for (TSide* side : {xmlSide_.get(), cssSide_.get()}) {
    connect(side->bar, &QTabBar::currentChanged, this, [this, side](int i) { tabChanged(*side, i); });
    connect(side->edit, &QsciScintilla::textChanged, this, [this, side] { editorChanged(*side); });
  }
  // The log window gets a function and not a name, because the name may change each time the
  // libraries are loaded for another folder.
  log_ = new TLogForm([this] { return LogFileName(); });
  preview_ = new TPdfPreviewForm;
  settingsForm_ = new TSettingsForm(home_, this);
  // The settings dialog is opened without waiting for it, so its result is taken up here when it
  // finishes.
  connect(settingsForm_, &QDialog::finished, this, [this](int result) { settingsClosed(result); });
  aboutForm_ = new TAboutForm(this);
  wizard_ = new TNewDocWizardForm(*this);
  // Showing one of these windows passes through eventFilter, which keeps it on the screen.
  for (QWidget* w : std::initializer_list<QWidget*>{log_, preview_, settingsForm_, aboutForm_, wizard_})
    w->installEventFilter(this);
  buildMenus();
  connect(log_, &TLogForm::shownChanged, this, [this](bool shown) { actLog_->setChecked(shown); });
  connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) CheckOutsideChange();
  });
  setWindowTitle(kProductTitle);
  g_setMainCaption([this] { return windowTitle().toStdString(); });
  // The status lock lives as long as the process; the handler is registered once.
  static const bool registered = [] {
    g_setStatusHandler(relayStatus);
    return true;
  }();
  (void)registered;
  gs_window = this;
  // Set after gs_window, so a worker that sees true queues a report that finds its window.
  gs_windowAlive = true;
  g_setEditorLog([this](const std::string& t) { LogInfo(t); }, [this](const std::string& t) { LogWarning(t); });
}

TMainForm::~TMainForm() {
  // Reports are cut off only if they still go to this window; a window made later may have taken
  // them over.
  if (gs_window == this) {
    gs_window = nullptr;
    gs_windowAlive = false;
    g_setEditorLog(nullptr, nullptr);
  }
  // A request still running reports to nobody; its worker may wait on this thread for a
  // report, so events go on until it is over.
  for (TUsager* u : {usager_.get(), previewUsager_.get()}) {
    if (!u) continue;
    // The callbacks go first: they hold this window and must not run while it is being destroyed.
    u->OnDone = nullptr;
    u->OnProgress = nullptr;
    while (u->Running()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  g_setMainCaption(nullptr);
  // The log and the preview were made without a parent, so nobody else deletes them. The settings
  // and about dialogs are children of the window and go with it.
  delete wizard_;
  delete log_;
  delete preview_;
}

// Makes each action once and puts the same object into menu and toolbar, so enabling or disabling
// it reaches both places.
void TMainForm::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // Makes a menu entry with its hint, shortcut and handler. An empty key leaves the entry without
  // a shortcut, and the caller may keep the returned action to switch it on and off.
  auto add = [this](QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& key,
                    std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
  };
  actNew_ = add(file, "&New", "Create new XML & CSS document", QKeySequence("Ctrl+N"), [this] { ActNewExecute(); });
  QAction* actNew = actNew_;
  actOpen_ = add(file, "&Open", "Open XML document", QKeySequence("Ctrl+O"), [this] { ActOpen(); });
  QAction* actOpen = actOpen_;
  actSave_ = add(file, "&Save", "Save XML Document", QKeySequence("Ctrl+S"), [this] { ActSave(); });
  actPackages_ = add(file, "Morvik Packages and Fonts", "Morvik Packages and Fonts", QKeySequence("Ctrl+P"),
                     [this] { ActPackagesExecute(); });
  file->addSeparator();
  actFormat_ = add(file, "&Format", "Format single document", QKeySequence("Ctrl+F9"), [this] { ActFormatExecute(); });
  actFormatPackage_ = add(file, "Format/Compress Morvik Package", "Format all the documents in the package at once",
                          QKeySequence("Ctrl+Shift+M"), [this] { ActFormatPackageExecute(); });
  file->addSeparator();
  QAction* actVariables =
      add(file, "Edit Variables", "Edit variables", QKeySequence("Ctrl+Alt+V"), [this] { ActVariablesExecute(); });
  file->addSeparator();
  add(file, "&Find", "", QKeySequence("Ctrl+F"), [this] { ActSearch(); });
  file->addSeparator();
  actSettings_ = add(file, "Settings", "Open settings", QKeySequence("Ctrl+Shift+S"), [this] { ActSettingsExecute(); });
  file->addSeparator();
  add(file, "Exit", "", QKeySequence(), [this] { close(); });

  QMenu* help = menuBar()->addMenu("&Help");
  QMenu* docs = help->addMenu("Documents");
  add(docs, "Introduction", "", QKeySequence(), [this] { ShowProductDocument("Introduction.pdf"); });
  add(docs, "Cascading Style Sheet Manual", "", QKeySequence(),
      [this] { ShowProductDocument("Morvik-CSS-Manual.pdf"); });
  add(docs, "Morvik Xml Elements", "", QKeySequence(), [this] { ShowProductDocument("Morvik-Elements.pdf"); });
  docs->addSeparator();
  add(docs, "Help", "Help", QKeySequence("F1"), [this] { ShowProductDocument("Folvane.pdf"); });
  help->addSeparator();
  add(help, "&About", "", QKeySequence(), [this] { ShowAbout(); });

  QToolBar* tools = addToolBar("Tools");
  tools->addAction(actNew);
  auto* openButton = new QToolButton(tools);
  // The button takes caption and enabled state from the action; its arrow opens the list of recent
  // files instead.
  openButton->setDefaultAction(actOpen);
  recentMenu_ = new QMenu(openButton);
  openButton->setMenu(recentMenu_);
  openButton->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addWidget(openButton);
  tools->addAction(actSave_);
  formatButton_ = new QToolButton(tools);
  formatButton_->setDefaultAction(actFormat_);
  framesMenu_ = new QMenu(formatButton_);
  formatButton_->setMenu(framesMenu_);
  formatButton_->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addWidget(formatButton_);
  actLog_ = tools->addAction("Log");
  actLog_->setCheckable(true);
  connect(actLog_, &QAction::triggered, this, [this](bool on) { ToggleLog(on); });
  progress_ = new QProgressBar(tools);
  progress_->setTextVisible(false);
  progress_->setFixedWidth(160);
  // Only a first range: ActFormatExecute sets the maximum for each request, 200 for an in-process
  // back-end and 50 for the others.
  progress_->setRange(0, 200);
  progress_->setValue(0);
  setProgressColor(kSilver);
  tools->addWidget(progress_);
  actReload_ = tools->addAction("R");
  actReload_->setToolTip("Reload");
  connect(actReload_, &QAction::triggered, this, [this] { ActReload(); });
  actAutoFormat_ = tools->addAction("AF");
  actAutoFormat_->setCheckable(true);
  // The icon text is what the toolbar shows; the menu entry keeps its full caption.
  actVariables->setIconText("V");
  tools->addAction(actVariables);
  backEndButton_ = new QToolButton(tools);
  backEndButton_->setText("Folvane");
  // A click on the button itself opens the settings, while the arrow beside it lists the back-ends
  // to switch to.
  connect(backEndButton_, &QToolButton::clicked, this, [this] { ActSettingsExecute(); });
  backEndMenu_ = new QMenu(backEndButton_);
  useFolvane_ = backEndMenu_->addAction("Folvane");
  useCli_ = backEndMenu_->addAction("CLI");
  useRemote_ = backEndMenu_->addAction("Remote");
  // Each click toggles the clicked entry, so ShowBackEnd sets all three marks again from backEnd_.
  for (QAction* a : {useFolvane_, useCli_, useRemote_}) a->setCheckable(true);
  connect(useFolvane_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::Folvane); });
  connect(useCli_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::CommandLine); });
  connect(useRemote_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::Remote); });
  backEndButton_->setMenu(backEndMenu_);
  backEndButton_->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addWidget(backEndButton_);
  // No document is open yet: Save waits for the first edit, Format and Reload for OpenXml.
  actSave_->setEnabled(false);
  setFormatAvailable(false);
  setReloadAvailable(false);
}

void TMainForm::openLater(const std::string& window) { stubCalls_.push_back(window); }

// A runDialog service, when one is given, shows the dialog or decides its result in place of the
// modal loop.
int TMainForm::runDialog(QDialog& dialog) { return services_.runDialog ? services_.runDialog(dialog) : dialog.exec(); }

void TMainForm::ActPackagesExecute() {
  if (formatting_) return;  // the dialog reloads the libraries a request is using
  RunPackagesDialog(this);
}

// Shows the packages dialog and returns the new list, or nullopt when a request is running or the
// dialog was cancelled. An accepted list that is empty is still a value, so callers must not treat
// the two alike.
std::optional<std::vector<std::string>> TMainForm::RunPackagesDialog(QWidget* parent) {
  if (formatting_) return std::nullopt;
  TFontsServices fonts;
  fonts.home = home_;
  fonts.firstStart = settings_.firstStart;
  fonts.openDocument = sourceXml_;
  fonts.workingFolder = [this] { return WorkingFolder(); };
  // The dialog may load the libraries for another package while it is open; without a usable
  // configuration that is skipped.
  fonts.loadLibraries = [this](const std::string& folder) {
    if (librariesUsable_ && services_.loadLibraries) services_.loadLibraries(folder);
  };
  fonts.isKnownPackage = [this](const std::string& folder) {
    // Both paths go through backSlash, so they are compared in the same form.
    return std::any_of(settings_.packages.begin(), settings_.packages.end(),
                       [&](const std::string& p) { return backSlash(p) == backSlash(folder); });
  };
  fonts.isValidPackageFolder = services_.isValidPackageFolder;
  fonts.initNewPackage = services_.initNewPackage;
  fonts.copyResource = services_.copyResource;
  fonts.initFontSettings = services_.initFontSettings;
  fonts.openFolder = services_.openFolder;
  fonts.logInfo = [](const std::string& text) { g_editorLogInfo(text); };
  // The form lives only for this call, and so do the lambdas that hold the window.
  TFontsForm form(std::move(fonts), settings_.packages, parent);
  const bool accepted = runDialog(form) == QDialog::Accepted;
  if (accepted) {
    settings_.packages = form.Packages();
    // Only an accepted dialog ends the first start; after a cancel the flag stays as it was.
    settings_.firstStart = false;
  }
  // The dialog loads the libraries for the package it shows: they serve the working
  // folder again.
  reloadLibraries();
  if (!accepted) return std::nullopt;
  return settings_.packages;
}

void TMainForm::ActNewExecute() {
  if (formatting_) return;
  // The question comes before the wizard, because saving the wizard's document replaces the tabs.
  askSaveChanges();
  wizard_->SetPackages(settings_.packages);
  // The wizard is shown without blocking. Its work comes back later through PreviewWizardDocument,
  // SaveWizardDocument or DropWizardPreview.
  wizard_->show();
  wizard_->raise();
}

void TMainForm::ensurePreviewLogo(const std::string& folder, const std::string& text) {
  // The wizard's cover shows the product's picture, which only new packages are given.
  if (text.find("res://preview-logo.svg") == std::string::npos) return;
  // A picture that is already there is left alone, so this can be called before every preview and
  // save.
  if (pathExists(folder + TSettings::previewLogoFileName()) || !services_.initNewPackage) return;
  if (!services_.initNewPackage(folder))
    LogWarning("The cover picture could not be written into \"" + folder + "\"");
}

void TMainForm::PreviewWizardDocument(const std::string& text) {
  if (formatting_) return;
  // The picture has to be in the folder before the request starts, since the text refers to it.
  ensurePreviewLogo(WorkingFolder(), text);
  // A text that is not empty is the switch: ActFormatExecute then formats it with the preview
  // back-end instead of the open document.
  previewText_ = text;
  ActFormatExecute();
}

void TMainForm::setPreviewOnTop(bool on) {
  // Changing the flag hides a visible window, so nothing is done when it already has the wanted
  // value.
  if (static_cast<bool>(preview_->windowFlags() & Qt::WindowStaysOnTopHint) == on) return;
  // Visibility is read before the change, because afterwards the window is hidden in either case.
  const bool shown = preview_->isVisible();
  preview_->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) preview_->show();  // a changed flag hides the window
}

// Ends the wizard's preview and gives the preview window back to the open document. While a
// request runs it only leaves a note, and OnPreviewDone calls it again.
void TMainForm::DropWizardPreview() {
  setPreviewOnTop(false);
  if (previewText_.empty()) return;
  if (formatting_) {
    // The worker is writing the temporary PDF: it goes once the request has reported back.
    dropPreviewWhenDone_ = true;
    return;
  }
  // Cleared before the Format below, which would otherwise prepare the wizard's text once more.
  previewText_.clear();
  // The preview lets go of the document before its file is removed.
  preview_->ReleaseDocument();
  const std::string pdf = OutputFolder() + kPreviewPdf;
  if (fileExists(pdf)) removeFile(pdf);
  if (preview_->isVisible()) ActFormatExecute();
}

// Writes the wizard's XML and CSS into the chosen package and opens them as the current document.
// A name that cannot be used ends it without a message.
void TMainForm::SaveWizardDocument() {
  // The request of a preview still running goes by the open document; the wizard waits.
  if (formatting_) return;
  if (!g_newDocNameUsable(wizard_->EdDocName->text().toStdString())) return;
  // From here on the preview serves the saved document, so the temporary PDF is dropped as in
  // DropWizardPreview, only without formatting the old document again.
  setPreviewOnTop(false);
  if (!previewText_.empty()) {
    previewText_.clear();
    preview_->ReleaseDocument();
    preview_->ForgetPath();
    previewPath_.clear();
    const std::string pdf = OutputFolder() + kPreviewPdf;
    if (fileExists(pdf)) removeFile(pdf);
  }
  const std::string folder = wizard_->PackagePath();
  // The chosen package may not be the working folder: the libraries are loaded for it before the
  // texts are generated.
  if (folder != WorkingFolder() && librariesUsable_ && services_.loadLibraries) {
    services_.loadLibraries(folder);
    // Loading may change the log's name, so the next LogFileName() asks again.
    logFileNameKnown_ = false;
  }
  const std::string xml = folder + wizard_->XmlFileName();
  const std::string css = folder + wizard_->CssFileName();
  const std::string cssText = wizard_->GenerateCss();
  const std::string xmlText = wizard_->GenerateXml("");
  ensurePreviewLogo(folder, xmlText);
  // XML is written first, then CSS. An empty text makes no file, and a failed write returns before
  // the open document is changed.
  for (const auto& [path, text] : {std::pair{xml, xmlText}, std::pair{css, cssText}}) {
    if (text.empty()) continue;
    if (!writeFileReplacing(path, text)) {
      g_messageBox(EBoxIcon::Warning, kProductTitle, "The file \"" + path + "\" could not be written");
      return;
    }
  }
  // Set ahead of OpenXml, which compares the working folder before and after: it finds them equal
  // and does not load again the libraries loaded above.
  sourceXml_ = xml;
  mainCss_ = cssText.empty() ? std::string() : css;
  OpenXml(sourceXml_);
  AddRecentFile(sourceXml_);
  if (preview_->isVisible()) ActFormatExecute();
}

void TMainForm::ActFormatPackageExecute() {
  if (formatting_) return;  // the dialog rebinds the libraries a request is using
  // The dialog is made at the first use and then kept, so later openings show it as it was left
  // and writeIni can store its settings.
  if (!packageFormat_) {
    TPackageFormatServices s;
    // Loads the folder the dialog names, not the working folder; reloadLibraries() below puts that
    // right after the dialog.
    s.loadLibraries = [this](const std::string& folder) {
      if (librariesUsable_ && services_.loadLibraries) services_.loadLibraries(folder);
      logFileNameKnown_ = false;
    };
    s.isValidPackageFolder = services_.isValidPackageFolder;
    // Without the service the dialog is told that one thread is supported.
    s.maxSupportedThreads = [this] { return services_.maxSupportedThreads ? services_.maxSupportedThreads() : 1; };
    s.documentMatchesTags = [this](const std::string& file, const std::string& tags, bool andMode) {
      return DocumentMatchesTags(file, tags, andMode);
    };
    s.configThreads = [this] { return conf_.threads; };
    s.logMode = [this] { return static_cast<int>(conf_.log.out); };
    s.cliLocation = [this] { return settings_.cliLocation; };
    s.pacLib = [this] { return services_.pacLib ? services_.pacLib() : nullptr; };
    packageFormat_ = new TPackageFormatForm(std::move(s), this);
    packageFormat_->installEventFilter(this);
    packageFormat_->ApplySettings(settings_.packageFormat);
  }
  // Set at each opening, since the packages dialog may have changed the list in between.
  packageFormat_->SetPackages(settings_.packages);
  runDialog(*packageFormat_);
  // The dialog stays open until its run has reported back; should it have gone sooner,
  // the libraries still wait for the run before they are reloaded.
  while (packageFormat_->Running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  reloadLibraries();
}

// Edits the variables files in resources/xml/ of the working folder; nothing is written unless the
// dialog is accepted.
void TMainForm::ActVariablesExecute() {
  TVariablesForm form(this);
  form.LoadFolder(WorkingFolder() + "resources/xml/");
  if (runDialog(form) == QDialog::Accepted) {
    form.SaveAll();
    md5Cache_.clear();  // the next Format runs whatever the fingerprints say
  }
}

// Worked out at each call from the open document, the last folder used and the home folder. It can
// change as soon as sourceXml_ does, which is why OpenXml takes the old value first.
std::string TMainForm::WorkingFolder() const { return g_workingFolder(sourceXml_, settings_.initialDir, home_); }

void TMainForm::updateCaption() { setWindowTitle(QString::fromStdString(g_mainCaptionText(sourceXml_, formatCount_))); }

// To be called once after construction. The order matters: the back-end must exist before a
// document is opened, because OpenXml builds the frames menu and the fingerprints with it, and the
// configuration must be found before the libraries are loaded.
void TMainForm::Start() {
  const std::string iniPath = home_ + "Folvane.ini";
  const TIniFile ini = TIniFile::Load(iniPath);
  settings_ = TFolvaneSettings::Read(ini, home_, TDesignedValues{}, keyFile_);
  if (settings_.firstStart) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  } else {
    setGeometry(settings_.main.left, settings_.main.top, settings_.main.width, settings_.main.height);
  }
  // The splitter is given its real height first: sizes for another total would be scaled.
  if (layout()) layout()->activate();
  // The XML editor is asked for at least 100 pixels: with a splitter 500 high and a CSS height of
  // 450 the request is 450 and 100, not 450 and 50.
  splitter_->setSizes({settings_.cssHeight, std::max(100, splitter_->height() - settings_.cssHeight)});
  actAutoFormat_->setChecked(settings_.autoFormat);
  log_->setGeometry(settings_.log.left, settings_.log.top, settings_.log.width, settings_.log.height);
  log_->SetSortDescending(settings_.logSortDesc);
  preview_->ApplySettings(settings_, geometry());
  wizard_->ApplySettings(settings_.wizard);
  recent_.Assign(settings_.recentFiles);
  rebuildRecentMenu();
  chooseBackEnd(g_chooseBackEnd(settings_.cliLocation, settings_.cliInUse, settings_.remoteUrl, settings_.remoteInUse));

  const std::string conf = home_ + ".conf.json";
  // The default configuration is copied only when there is none yet, so an existing .conf.json is
  // kept.
  if (!fileExists(conf) && fileExists(home_ + ".default.conf.json")) copyFileKeep(home_ + ".default.conf.json", conf);
  if (!fileExists(conf)) {
    // The libraries end the process when their configuration is missing: say so instead.
    librariesUsable_ = false;
    g_messageBox(EBoxIcon::Warning, kProductTitle,
                 "The configuration file \"" + conf + "\" is missing. Folvane starts without its libraries.");
  }
  g_readConfJson(conf, conf_);
  const std::string saved = settings_.sourceXml;
  // The libraries serve the saved document's folder, so opening it loads nothing again.
  if (!saved.empty() && fileExists(saved)) sourceXml_ = saved;
  reloadLibraries();
  if (!saved.empty() && fileExists(saved)) {
    OpenXml(saved);
  } else {
    sourceXml_.clear();
    xmlEdit_->setEnabled(false);
    cssEdit_->setEnabled(false);
  }
  if (settings_.firstStart) {
    if (!services_.productDocsFolder.empty()) g_installProductDocs(services_.productDocsFolder, home_);
    // One window at a time: the about box is closed before the packages dialog comes.
    aboutForm_->FormShow(services_.env ? services_.env() : nullptr);
    runDialog(*aboutForm_);
    ActPackagesExecute();
    ShowProductDocument("Introduction.pdf");
  }
}

// Destroys the current back-end and makes another from settings_. The settings must be up to date
// before the call, and no request may be running on the old object.
void TMainForm::chooseBackEnd(EBackEnd kind) {
  backEnd_ = kind;
  usager_.reset();
  if (kind == EBackEnd::Folvane)
    usager_ = std::make_unique<TUsagerFolvane>();
  else if (kind == EBackEnd::CommandLine)
    usager_ = std::make_unique<TUsagerMorvikCLI>(QString::fromStdString(settings_.cliLocation), QString(), false,
                                                  QString());
  else
    usager_ = std::make_unique<TUsagerMorvikRemote>(
        QString::fromStdString(settings_.remoteUrl), QString::fromStdString(settings_.remoteApiKey),
        QString::fromStdString(settings_.remoteApiExtract), QString::fromStdString(settings_.remoteApiInventory));
  ShowBackEnd();
}

// Brings the menu, the button and the frames menu in line with settings_ and backEnd_. It changes
// no choice itself, so it can be called at any time to refresh them.
void TMainForm::ShowBackEnd() {
  // The command-line entry needs a file that exists; the remote one needs only an address, which
  // is not tried here.
  const bool cliExists = !settings_.cliLocation.empty() && fileExists(settings_.cliLocation);
  useCli_->setText(settings_.cliLocation.empty() ? "CLI" : QString::fromStdString("CLI: " + g_fileNameOf(settings_.cliLocation)));
  useCli_->setEnabled(cliExists);
  useRemote_->setText(settings_.remoteUrl.empty() ? "Remote" : QString::fromStdString("Remote: " + settings_.remoteUrl));
  useRemote_->setEnabled(!settings_.remoteUrl.empty());
  // The three marks are set together so that exactly one stays on, even if the user clicked the
  // entry in use and so cleared its mark.
  useFolvane_->setChecked(backEnd_ == EBackEnd::Folvane);
  useCli_->setChecked(backEnd_ == EBackEnd::CommandLine);
  useRemote_->setChecked(backEnd_ == EBackEnd::Remote);
  const QAction* checked = backEnd_ == EBackEnd::Folvane ? useFolvane_ : backEnd_ == EBackEnd::CommandLine ? useCli_ : useRemote_;
  backEndButton_->setText(checked->text());
  backEndButton_->setToolTip(backEnd_ == EBackEnd::Folvane       ? "Use locally installed application libraries directly"
                             : backEnd_ == EBackEnd::CommandLine ? "Use the command-line application to prepare the documents"
                                                                 : "Prepare documents on a remote server");
  BuildFramesMenu();
}

void TMainForm::UseBackEnd(EBackEnd kind) {
  if (formatting_) return;  // the running request's back-end stays
  // The same back-end again keeps its object and the stored fingerprints.
  if (kind != backEnd_) {
    chooseBackEnd(kind);
    md5Cache_.clear();  // the next Format runs whatever the fingerprints say
  }
  // Needed without a change too: the click has already toggled the mark of the entry.
  ShowBackEnd();
}

// Puts text into an editor without counting it as an edit: setText emits textChanged at once, and
// settingText_ makes editorChanged ignore it. The change marks are cleared since they belonged to
// the text before.
void TMainForm::setEditorText(QsciScintilla* editor, const std::string& text) {
  settingText_ = true;
  editor->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  editor->markerDeleteAll(1);
  settingText_ = false;
}

// Builds the tab bar again from the tab list, with the "New" entry at the end. It reads
// side.current, so that has to be set first, and it leaves the editor's text alone.
void TMainForm::setSideTabs(TSide& side) {
  side.building = true;
  while (side.bar->count() > 0) side.bar->removeTab(0);
  for (const auto& tab : side.tabs) side.bar->addTab(QString::fromStdString(tab->DisplayName()));
  side.bar->addTab(side.added ? "New ..." : "New...");
  side.bar->setCurrentIndex(side.current < 0 ? 0 : side.current);
  side.building = false;
}

// Puts a tab's text and caret into the editor. The index must be that of a file, not of the "New"
// entry. It does not save the text it replaces; tabChanged does that before it calls this.
void TMainForm::showTab(TSide& side, int index) {
  side.current = index;
  const TTabContent& tab = *side.tabs[static_cast<std::size_t>(index)];
  setEditorText(side.edit, tab.Text());
  side.edit->setCursorPosition(tab.CaretPos().line - 1, tab.CaretPos().column - 1);
  side.building = true;
  side.bar->setCurrentIndex(index);
  side.building = false;
}

// Replaces the open document with the one in the file. A running request, a missing file or an
// invalid package folder ends it before the tabs are touched. Unsaved edits are not asked about
// here; commands that want the question put it before the call.
void TMainForm::OpenXml(const std::string& file) {
  if (formatting_) return;  // the running request's completion goes by the open document
  if (search_) search_->deleteLater();
  search_ = nullptr;
  if (!fileExists(file)) return;
  const std::string folder = g_folderOf(file);
  if (services_.isValidPackageFolder && !services_.isValidPackageFolder(folder)) {
    g_messageBox(EBoxIcon::Warning, g_fileNameOf(file),
                 "The XML file must be located in a valid Morvik packaging directory in order to be processed "
                 "correctly.\r\n\r\nIf you need a new location, create a new Morvik packaging directory by selecting "
                 "\"Morvik Packages and Fonts\" from the main menu.");
    return;
  }
  // Taken before sourceXml_ changes, for the comparison further down that decides whether the
  // libraries are loaded again.
  const std::string before = WorkingFolder();
  if (services_.checkXsdFile) services_.checkXsdFile(folder + "resources/morvik.xsd");
  // Relative names resolve against the document's folder while it opens; the files read
  // here are resolved explicitly all the same.
  TCurrentDirGuard inDocumentFolder(folder);
  // Another document or a reload starts afresh: a change on disk is asked about again.
  externalChangeDismissed_ = false;
  sourceXml_ = file;
  settings_.sourceXml = file;
  // What the bar and the status line said belonged to the document before.
  setProgressValue(0);
  setProgressColor(kSilver);
  statusBar()->clearMessage();

  xmlTabs_.clear();
  xmlSide_->added = false;
  // A file of the document opens in its tab; a missing one is named in a box.
  auto addTab = [](std::vector<std::unique_ptr<TTabContent>>& tabs, const std::string& path, const std::string& entry,
                   const char* kind) {
    // A missing file gets a message and no tab; the document opens with the remaining ones.
    if (!fileExists(path)) {
      g_messageBox(EBoxIcon::Warning, kProductTitle, std::string("The ") + kind + " File not found \"" + entry + "\"");
      return;
    }
    auto tab = std::make_unique<TTabContent>(path);
    tab->Load();
    tabs.push_back(std::move(tab));
  };
  // The document itself comes first. Others rely on its being tab 0: the fingerprint covers tab 0
  // by other means, and new templates take its name.
  addTab(xmlTabs_, file, file, "XML");
  for (const std::string& entry : g_templateFiles(file)) {
    std::string path = services_.checkResourceFile ? services_.checkResourceFile(entry) : entry;
    // A relative path is taken from the document's folder, so "a.xml" becomes folder + "a.xml"; an
    // absolute one stays as it is.
    if (!path.empty() && path[0] != '/') path = folder + path;
    addTab(xmlTabs_, path, entry, "XML");
  }
  // setSideTabs reads the current index, so it is set before the bar is built.
  xmlSide_->current = 0;
  setSideTabs(*xmlSide_);
  showTab(*xmlSide_, 0);
  xmlEdit_->setEnabled(true);
  setFormatAvailable(true);

  // The document names its main stylesheet. An error is shown, but the XML part stays open and can
  // be edited.
  const SMainCss css = g_mainCssPath(file);
  if (!css.error.empty()) g_messageBox(EBoxIcon::Warning, kProductTitle, css.error);
  mainCss_ = css.path;
  cssTabs_.clear();
  cssSide_->added = false;
  if (!mainCss_.empty() && fileExists(mainCss_)) {
    addTab(cssTabs_, mainCss_, mainCss_, "CSS");
    // Imports are relative to the stylesheet that names them, not to the document: with
    // /p/css/main.css the entry "a.css" is /p/css/a.css.
    for (const std::string& entry : g_importedCss(mainCss_))
      addTab(cssTabs_, entry.empty() || entry[0] == '/' ? entry : g_folderOf(mainCss_) + entry, entry, "CSS");
    cssSide_->current = 0;
    setSideTabs(*cssSide_);
    showTab(*cssSide_, 0);
    cssEdit_->setEnabled(true);
    setReloadAvailable(true);
  } else {
    mainCss_.clear();
    // Without a stylesheet the side has no current tab, so editorChanged ignores it, and its bar
    // loses the "New" entry as well.
    cssSide_->current = -1;
    cssSide_->building = true;
    while (cssBar_->count() > 0) cssBar_->removeTab(0);
    cssSide_->building = false;
    setEditorText(cssEdit_, "");
    cssEdit_->setEnabled(false);
    setReloadAvailable(false);
  }
  actSave_->setEnabled(false);
  // Files from the same folder leave the loaded libraries in place.
  if (WorkingFolder() != before) reloadLibraries();
  formatCount_ = 0;
  // Stored at once and not only on closing, so the next Start() finds this document even if the
  // window never gets to writeIni().
  writeSourceXmlNow();
  BuildFramesMenu();
  updateCaption();
  // A PDF that already exists is taken as the result of the files as they are now. The next Format
  // then shows it without a request, unless something changes.
  if (settings_.cached && fileExists(outputPdfName(false))) recordFingerprints();
  if (actAutoFormat_->isChecked()) ActFormatExecute();
}

void TMainForm::writeSourceXmlNow() {
  // The file is read, one value replaced and the whole written back, so the other settings in it
  // are kept.
  TIniFile ini = TIniFile::Load(home_ + "Folvane.ini");
  ini.WriteString("MainForm", "SourceXml", sourceXml_);
  ini.Save(home_ + "Folvane.ini");
}

// Puts the state of the tab being left into its object, then shows the chosen one. The bar has
// already moved when this runs, so side.current still names the old tab.
void TMainForm::tabChanged(TSide& side, int index) {
  if (side.building || index < 0) return;
  const int previous = side.current;
  if (previous >= 0 && previous < static_cast<int>(side.tabs.size())) {
    TTabContent& tab = *side.tabs[static_cast<std::size_t>(previous)];
    int line = 0, column = 0;
    side.edit->getCursorPosition(&line, &column);
    // The editor counts from 0 and the tab from 1; showTab takes the same 1 away again.
    tab.SetCaretPos({column + 1, line + 1});
    // Only a modified tab needs the editor's text; the others still hold the same text themselves.
    if (tab.Modified()) tab.SetText(side.edit->text().toStdString());
  }
  // An index equal to the number of tabs is the last entry of the bar, which asks for a new file.
  if (index < static_cast<int>(side.tabs.size())) {
    showTab(side, index);
    return;
  }
  addNewFile(side);
}

// Creates a file on disk and opens it as a tab. Cancel, an existing file and a failed write all
// lead to back(), which selects the earlier tab again so the bar does not stay on the "New" entry.
void TMainForm::addNewFile(TSide& side) {
  const int previous = side.current;
  auto back = [&] {
    side.building = true;
    side.bar->setCurrentIndex(previous < 0 ? 0 : previous);
    side.building = false;
  };
  // A stylesheet goes next to the document, a template into the package's resources/xml/ folder.
  const std::string folder = side.css ? g_folderOf(sourceXml_) : WorkingFolder() + "resources/xml/";
  const std::string chosen =
      side.css ? g_chooseFile(EFileDialog::Save, "Add new CSS file to project", "MORV CSS File (*.css)|*.css", folder)
               : g_chooseFile(EFileDialog::Save, "Add new XML Template file to project",
                              "MORV Template XML File (*.xml)|*.xml", folder);
  if (chosen.empty()) return back();
  // An existing file is refused, so its contents are not replaced by the starting text.
  if (fileExists(chosen)) {
    g_messageBox(EBoxIcon::Warning, kProductTitle, side.css ? "CSS File already exists" : "XML File already exists");
    return back();
  }
  const std::string text =
      side.css ? g_newCssText(chosen) : g_newTemplateText(chosen, xmlTabs_.empty() ? "" : xmlTabs_[0]->DisplayName());
  if (!writeFileReplacing(chosen, text)) {
    g_messageBox(EBoxIcon::Warning, kProductTitle, "The file \"" + chosen + "\" could not be written");
    return back();
  }
  auto tab = std::make_unique<TTabContent>(chosen);
  tab->Load();
  side.tabs.push_back(std::move(tab));
  side.added = true;
  side.current = static_cast<int>(side.tabs.size()) - 1;
  // A new stylesheet takes effect only through the main one, so an import line is added there. It
  // goes to the very top because CSS accepts imports only before other rules. The main sheet is
  // left modified and reaches the disk with the next save.
  if (side.css && !side.tabs.empty()) {
    TTabContent& main = *side.tabs[0];
    main.SetText(g_importLine(chosen, g_folderOf(sourceXml_)) + "\n" + main.Text());
    main.SetModified(true);
    actSave_->setEnabled(true);
  }
  // The whole bar is rebuilt, because the captions of the main sheet and of the last entry may
  // have changed too.
  setSideTabs(side);
  showTab(side, side.current);
}

// Runs at each change of the text in an editor. The mark goes on the line where the cursor stands
// after the change, and the caption is renewed only at the first change since the tab was loaded
// or saved.
void TMainForm::editorChanged(TSide& side) {
  if (settingText_ || side.current < 0 || side.current >= static_cast<int>(side.tabs.size())) return;
  TTabContent& tab = *side.tabs[static_cast<std::size_t>(side.current)];
  int line = 0, column = 0;
  side.edit->getCursorPosition(&line, &column);
  side.edit->markerAdd(line, 1);
  if (!tab.Modified()) {
    tab.SetModified(true);
    side.bar->setTabText(side.current, QString::fromStdString(tab.DisplayName()));
  }
  actSave_->setEnabled(true);
  // Format stays available: it saves the editors first.
}

bool TMainForm::IsModified() const {
  for (const auto* list : {&xmlTabs_, &cssTabs_})
    for (const auto& tab : *list)
      if (tab->Modified()) return true;
  return false;
}

bool TMainForm::ActSave() { return save(true); }

// Writes both sides, stylesheets first, and returns true only if no file failed. ActFormatExecute
// passes false: with true, saving would start a request of its own in the middle of starting
// another.
bool TMainForm::save(bool autoFormat) {
  TCurrentDirGuard inSheetFolder;
  if (!mainCss_.empty()) changeDir(g_folderOf(mainCss_));
  std::vector<std::string> failed;
  for (TSide* side : {cssSide_.get(), xmlSide_.get()}) {
    for (std::size_t i = 0; i < side->tabs.size(); ++i) {
      TTabContent& tab = *side->tabs[i];
      // Only the tab in the editor can have newer text there; the others handed theirs over in
      // tabChanged when they were left.
      if (tab.Modified() && static_cast<int>(i) == side->current) tab.SetText(side->edit->text().toStdString());
      // Every tab gets its turn: one that cannot be written stays modified.
      if (!tab.Save()) failed.push_back(tab.FileName());
      else if (static_cast<int>(i) == side->current) side->edit->markerDeleteAll(1);
      side->bar->setTabText(static_cast<int>(i), QString::fromStdString(tab.DisplayName()));
    }
  }
  if (!failed.empty()) {
    std::string text = "These files could not be saved:";
    for (const std::string& f : failed) text += "\n" + f;
    g_messageBox(EBoxIcon::Warning, kProductTitle, text);
  }
  // After a failure Save stays available for another try, and Format is held back until everything
  // is on disk.
  actSave_->setEnabled(!failed.empty());
  setFormatAvailable(failed.empty() && !sourceXml_.empty());
  // The menu is rebuilt only when the number of frames differs, because rebuilding checks all
  // entries again and would lose the user's choice.
  if (CountFrames() != frameCount_) BuildFramesMenu();
  if (autoFormat && actAutoFormat_->isChecked() && failed.empty()) ActFormatExecute();
  updateCaption();
  return failed.empty();
}

// Loads the files from disk again, which replaces what the editors hold, edits included.
void TMainForm::ActReload() {
  if (formatting_) return;
  if (!sourceXml_.empty() && fileExists(sourceXml_)) OpenXml(sourceXml_);
}

// Offers no way to cancel: it returns true after Yes and after No, and the caller goes on. Only
// closeEvent has a Cancel.
bool TMainForm::askSaveChanges() {
  if (IsModified() &&
      g_askBox(EBoxIcon::Question, kProductTitle, "Save changes?", EBoxButtons::YesNo) == EBoxAnswer::Yes)
    ActSave();
  return true;
}

void TMainForm::ActOpen() {
  if (formatting_) return;
  askSaveChanges();
  const std::string file =
      g_chooseFile(EFileDialog::Open, "Open", "Morv Xml files (*.xml)|*.xml", WorkingFolder());
  if (file.empty()) return;
  OpenXml(file);
  AddRecentFile(file);
  // The next file dialog starts from this folder if no document decides it.
  settings_.initialDir = g_folderOf(file);
}

void TMainForm::AddRecentFile(const std::string& file) {
  recent_.Add(file);
  rebuildRecentMenu();
}

void TMainForm::OpenRecent(const std::string& file) {
  if (formatting_) return;
  askSaveChanges();
  settings_.initialDir = g_folderOf(file);
  // The entry is taken out first and put back only if the file exists, so a missing file
  // disappears from the list after its message.
  recent_.Remove(file);
  if (fileExists(file)) {
    OpenXml(file);
    recent_.Add(file);
  } else {
    g_messageBox(EBoxIcon::Warning, kProductTitle, "File \"" + file + "\" does not exists");
  }
  rebuildRecentMenu();
}

void TMainForm::rebuildRecentMenu() {
  recentMenu_->clear();
  for (const std::string& f : recent_.Entries()) {
    QAction* a = recentMenu_->addAction(QString::fromStdString(f));
    // The path is copied into the handler, because the list it comes from changes when the entry
    // is used.
    connect(a, &QAction::triggered, this, [this, f] { OpenRecent(f); });
  }
}

// Runs when the application becomes active. It asks once for all files together; after No it stays
// quiet until OpenXml clears the flag.
void TMainForm::CheckOutsideChange() {
  // A reload waits until the running request has reported back: the next activation asks.
  if (externalChangeDismissed_ || formatting_) return;
  bool changed = false;
  for (const auto* list : {&cssTabs_, &xmlTabs_})
    for (const auto& tab : *list)
      if (!changed && tab->ChangedOnDisk()) changed = true;
  if (!changed) return;
  if (g_askBox(EBoxIcon::Question, windowTitle().toStdString(),
               "The project has been modified by another program, reload the project?",
               EBoxButtons::YesNo) == EBoxAnswer::Yes)
    ActReload();
  else
    externalChangeDismissed_ = true;
}

void TMainForm::ShowProductDocument(const std::string& fileName) {
  const std::string path = home_ + "product-docs/" + fileName;
  if (fileExists(path))
    preview_->ShowPdf(path);
  else
    g_messageBox(EBoxIcon::Warning, fileName, "Morvik documment file is not found?");
}

void TMainForm::ToggleLog(bool shown) {
  if (shown) {
    // The log is read before it is shown, so the window opens with its current lines.
    log_->Reload();
    log_->show();
  } else {
    log_->hide();
  }
  // Setting the mark does not emit triggered, so this does not come back to ToggleLog.
  actLog_->setChecked(shown);
}

// Opens the Find box in the editor that has the focus and some text. There is one box at most: one
// that belongs to the other editor is removed, one in the same editor stays.
void TMainForm::ActSearch() {
  // Ctrl+F typed in the Find box keeps the box, its text selected for a new search.
  if (search_ && search_->isAncestorOf(QApplication::focusWidget())) {
    search_->SelectSearchText();
    return;
  }
  QsciScintilla* target = nullptr;
  for (QsciScintilla* e : {cssEdit_, xmlEdit_})
    if (e->hasFocus() && e->lines() > 0 && e->length() > 0) target = e;
  if (search_ && search_->Editor() != target) {
    search_->deleteLater();
    search_ = nullptr;
  }
  if (search_ || !target) return;
  search_ = new TSearchBar(target);
  if (target->hasSelectedText()) search_->SetSearchText(target->selectedText());
  connect(search_, &TSearchBar::findNext, this, [this](QsciScintilla* e) { FindNext(e); });
  connect(search_, &TSearchBar::findPrevious, this, [this](QsciScintilla* e) { FindPrevious(e); });
  // The box reports its own closing; the pointer is cleared so the next Ctrl+F makes a new one.
  connect(search_, &TSearchBar::closed, this, [this] { search_ = nullptr; });
}

// Finds the next or previous match and returns whether there was one. Without a Find box or a
// search text it does nothing.
bool TMainForm::find(QsciScintilla* editor, bool forward) {
  if (!search_ || search_->SearchText().isEmpty()) return false;
  int line = -1, index = -1;
  // After a match at columns 10 to 14 the cursor is at 14, and going back from there would find
  // the same match again. Starting at the selection's beginning, 10, leads to the one before it.
  if (!forward && editor->hasSelectedText()) {
    int lineTo = 0, indexTo = 0;
    editor->getSelection(&line, &index, &lineTo, &indexTo);  // from before the current match
  } else {
    editor->getCursorPosition(&line, &index);
  }
  // Past the end the search goes on from the other end; a text that is nowhere says so.
  const bool found = editor->findFirst(search_->SearchText(), false, search_->MatchCase(), search_->WholeWord(), true,
                                       forward, line, index);
  search_->SetNotFound(!found);
  if (!found) statusBar()->showMessage("\"" + search_->SearchText() + "\" not found");
  return found;
}

bool TMainForm::FindNext(QsciScintilla* editor) { return find(editor, true); }
bool TMainForm::FindPrevious(QsciScintilla* editor) { return find(editor, false); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is only looked at and still handled as usual, so the window is moved into view but
  // its showing is not held up.
  if (event->type() == QEvent::Show && watched->isWidgetType()) g_keepOnScreen(static_cast<QWidget*>(watched), this);
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The box is placed after the base class has handled the new size, as its position depends on
  // the editor.
  if (search_) search_->Place();
}

// Collects the present state of all windows into settings_ and writes it to the settings file. The
// windows must still exist when it runs.
void TMainForm::writeIni() {
  const QRect g = geometry();
  settings_.main = {g.left(), g.top(), g.width(), g.height()};
  settings_.cssHeight = cssPanel_->height();
  settings_.autoFormat = actAutoFormat_->isChecked();
  settings_.sourceXml = sourceXml_;
  const QRect lg = log_->geometry();
  settings_.log = {lg.left(), lg.top(), lg.width(), lg.height()};
  settings_.logSortDesc = log_->SortDescending();
  // Both directions are stored, and one is always the opposite of the other.
  settings_.logSortAsc = !settings_.logSortDesc;
  settings_.recentFiles = recent_.Entries();
  preview_->StoreSettings(settings_);
  wizard_->StoreSettings(settings_.wizard);
  // If the dialog was never opened, the values read at the start are written back unchanged.
  if (packageFormat_) packageFormat_->StoreSettings(settings_.packageFormat);
  // The file is read first and then written over, as in writeSourceXmlNow.
  TIniFile ini = TIniFile::Load(home_ + "Folvane.ini");
  settings_.Write(ini, backEnd_, keyFile_);
  if (!ini.Save(home_ + "Folvane.ini"))
    g_messageBox(EBoxIcon::Warning, kProductTitle, "The settings file \"" + home_ + "Folvane.ini\" could not be written");
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (formatting_) {
    // The worker may be waiting for this thread to show a report: closing now would wait
    // for it in turn. The window goes as soon as the request has reported back.
    closeWhenDone_ = true;
    statusBar()->showMessage("Formatting is in progress: Folvane closes as soon as it has finished");
    event->ignore();
    return;
  }
  // Cleared before the question: if the user cancels now, a later request must not close the
  // window when it ends.
  closeWhenDone_ = false;
  if (IsModified()) {
    const EBoxAnswer a =
        g_askBox(EBoxIcon::Question, kProductTitle, "Save changes before close?", EBoxButtons::YesNoCancel);
    if (a == EBoxAnswer::Cancel || (a == EBoxAnswer::Yes && !ActSave())) {
      // A save that failed keeps the window, so the changes are not lost with it.
      event->ignore();
      return;
    }
  }
  // Reached only when the window really closes, since every refusal has returned above.
  if (services_.freeEnvironment) services_.freeEnvironment();
  writeIni();
  // These are windows of their own. Left open, they would stay on the screen, and Qt would not see
  // the last window closed.
  wizard_->hide();
  log_->hide();
  preview_->close();
  event->accept();
}

// ---- Libraries and commands while a request runs -----------------------------------

void TMainForm::reloadLibraries() {
  // Loads the libraries for the present working folder, so sourceXml_ must already be set when
  // this follows a change of document.
  if (librariesUsable_ && services_.loadLibraries) services_.loadLibraries(WorkingFolder());
  logFileNameKnown_ = false;  // the environment library may name another log now
}

// Keeps what is wanted apart from what is shown: during a request the action stays off, and
// applyBusy later restores the wanted state.
void TMainForm::setFormatAvailable(bool on) {
  formatWanted_ = on;
  actFormat_->setEnabled(on && !formatting_);
}

void TMainForm::setReloadAvailable(bool on) {
  reloadWanted_ = on;
  actReload_->setEnabled(on && !formatting_);
}

// Sets everything that depends on formatting_ in one place. It has to run after each change of the
// flag, or commands stay in the wrong state.
void TMainForm::applyBusy() {
  const bool idle = !formatting_;
  actFormat_->setEnabled(formatWanted_ && idle);
  actReload_->setEnabled(reloadWanted_ && idle);
  for (QAction* a : {actNew_, actOpen_, actPackages_, actFormatPackage_, actSettings_}) a->setEnabled(idle);
  recentMenu_->setEnabled(idle);
  backEndButton_->setEnabled(idle);
  framesMenu_->setEnabled(idle);
  wizard_->SetBusy(!idle);
}

void TMainForm::setProgressColor(const QColor& colour) {
  // Kept for ProgressColor(), since the bar itself holds only a style sheet text.
  progressColour_ = colour;
  progress_->setStyleSheet(QString("QProgressBar { border: 1px solid #808080; background: white; } "
                                   "QProgressBar::chunk { background: %1; }")
                               .arg(colour.name()));
}

QColor TMainForm::ProgressColor() const { return progressColour_; }

// QProgressBar ignores a value outside its range, so it is clamped: 230 with a maximum of 200
// shows a full bar instead of leaving the old value.
void TMainForm::setProgressValue(int value) { progress_->setValue(std::clamp(value, 0, progress_->maximum())); }

// ---- Output name, fingerprints, frames --------------------------------------------

std::string TMainForm::OutputFolder() const { return g_outputFolder(conf_.pathOut, WorkingFolder()); }

// With showError false a problem with the output element is passed over in silence, for checks the
// user did not ask for. A name is returned either way. The present time is one of its inputs, so a
// request keeps the name it got instead of asking twice.
std::string TMainForm::outputPdfName(bool showError) const {
  const SOutputElement output = g_outputElement(sourceXml_);
  if (showError && !output.error.empty()) g_messageBox(EBoxIcon::Warning, kProductTitle, output.error);
  return g_outputPdfName(OutputFolder(), output.name, sourceXml_, g_localNow());
}

std::string TMainForm::OutputPdfName() const { return outputPdfName(true); }

EOutputKind TMainForm::OutputKind() const { return g_outputKind(g_outputElement(sourceXml_).formats); }

// Joins everything on the XML side that shapes the PDF: the document, the template tabs, and the
// names and contents of the files in resources/xml/. For an in-process back-end the document is
// the request's own XML, for the others the file on disk.
std::string TMainForm::xmlFingerprint(const std::string* requestXml) {
  std::string fileText;
  // These are views, not copies: the strings behind them must live and stay in place until the
  // fingerprint has been taken.
  std::vector<std::string_view> texts;
  if (requestXml) {
    texts.push_back(*requestXml);
  } else if (!(usager_ && usager_->IsInProcess())) {
    // A document that cannot be read counts as an empty text, so the fingerprint is still made.
    try {
      fileText = getFileContents(sourceXml_);
    } catch (const std::exception&) {
    }
    texts.push_back(fileText);
  }
  // Starts at 1 because tab 0 is the document, which the text above already stands for.
  for (std::size_t i = 1; i < xmlTabs_.size(); ++i) texts.push_back(xmlTabs_[i]->Text());
  // The variables files and templates of resources/xml/ shape the PDF too, opened in a tab
  // or not: a change there formats again.
  std::vector<std::string> resources;
  const std::string folder = WorkingFolder() + "resources/xml/";
  try {
    std::vector<std::string> names = folderExists(folder) ? g_listDir(folder, "xml") : std::vector<std::string>{};
    // The order of a directory listing is not fixed; sorting makes the same files give the same
    // fingerprint.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // The name counts as well, so a renamed file with the same contents is a change.
      resources.push_back(name);
      try {
        resources.push_back(getFileContents(folder + name));
      } catch (const std::exception&) {
        // An unreadable file still adds its empty entry, which keeps names and contents in pairs.
        resources.emplace_back();
      }
    }
  } catch (const std::exception&) {
  }
  // The views are taken only now: while the vector was growing, its strings could have moved.
  for (const std::string& r : resources) texts.push_back(r);
  return g_textsFingerprint(texts);
}

// Has an in-process back-end make the XML for the frames now checked in the menu, so checking or
// unchecking a frame changes the result.
std::string TMainForm::XmlFingerprint() {
  const std::string* xml = nullptr;
  if (usager_ && usager_->IsInProcess()) xml = usager_->SetDocument(QString::fromStdString(sourceXml_), framesMenu_);
  return xmlFingerprint(xml);
}

// Uses the tabs' own text. Edits still in the editor are not in it, which is why Format saves
// before it takes the fingerprints.
std::string TMainForm::CssFingerprint() const {
  std::vector<std::string_view> texts;
  for (const auto& tab : cssTabs_) texts.push_back(tab->Text());
  return g_textsFingerprint(texts);
}

// Returns the entry of a document and adds an empty one if there is none. Use the reference before
// another entry is added, which may move the list.
TMD5FileCheck& TMainForm::record(const std::string& document) {
  for (TMD5FileCheck& r : md5Cache_)
    if (r.Document == document) return r;
  md5Cache_.push_back(TMD5FileCheck{document, "", "", ""});
  return md5Cache_.back();
}

void TMainForm::recordFingerprints() {
  TMD5FileCheck& r = record(sourceXml_);
  r.PdfMd5 = g_fileFingerprint(outputPdfName(false));
  r.XmlMd5 = XmlFingerprint();
  r.CssMd5 = CssFingerprint();
}

// True only if the PDF, the XML side and the CSS side all match the last record. A PDF replaced by
// another program therefore leads to a new request, even when the sources are the same.
bool TMainForm::unchanged(const std::string& pdf, const std::string& xmlMd5, const std::string& cssMd5) {
  if (!settings_.cached || !fileExists(sourceXml_) || !fileExists(pdf)) return false;
  const TMD5FileCheck& r = record(sourceXml_);
  return r.PdfMd5 == g_fileFingerprint(pdf) && r.XmlMd5 == xmlMd5 && r.CssMd5 == cssMd5;
}

bool TMainForm::IsUnchanged() {
  if (!settings_.cached || !fileExists(sourceXml_)) return false;
  return unchanged(OutputPdfName(), XmlFingerprint(), CssFingerprint());
}

// Gives 0 for the back-ends that do not run in-process, just as BuildFramesMenu does, so save()
// compares like with like.
int TMainForm::CountFrames() const {
  if (!fileExists(sourceXml_) || !(usager_ && usager_->IsInProcess())) return 0;
  return static_cast<int>(g_frameItems(sourceXml_).size());
}

// Lists the document's frames, all checked. The menu stays empty without a document or when the
// back-end is not in-process.
void TMainForm::BuildFramesMenu() {
  framesMenu_->clear();
  frameCount_ = 0;
  if (!fileExists(sourceXml_) || !(usager_ && usager_->IsInProcess())) return;
  for (const SFrameItem& item : g_frameItems(sourceXml_)) {
    ++frameCount_;
    QAction* a = framesMenu_->addAction(QString::fromStdString(item.caption));
    a->setCheckable(true);
    a->setChecked(true);
    // The kind, and the element the request drops when the item is unchecked.
    a->setData(QVariantList{static_cast<int>(item.kind), item.element});
    connect(a, &QAction::triggered, this, [this, a](bool checked) {
      // Checking an entry is always allowed, and so is unchecking one that is not a frame.
      if (checked || a->data().toList().value(0).toInt() != static_cast<int>(EFrameKind::Frame)) return;
      // The clicked entry is already unchecked at this point, so any frame found checked is
      // another one and the change may stand. If there is none, the entry is checked again below.
      for (const QAction* other : framesMenu_->actions())
        if (other->isChecked() && other->data().toList().value(0).toInt() == static_cast<int>(EFrameKind::Frame))
          return;
      g_messageBox(EBoxIcon::Warning, kProductTitle, "At least one frame must be available");
      a->setChecked(true);
    });
  }
  // A single entry cannot be unchecked, so it is disabled instead of answering each click with a
  // message.
  if (frameCount_ == 1) framesMenu_->actions().first()->setEnabled(false);
}

void TMainForm::FrameItemClick(QAction* item) { item->trigger(); }

bool TMainForm::DocumentMatchesTags(const std::string& file, const std::string& hashTags, bool andMode) const {
  return g_documentMatchesTags(file, hashTags, andMode);
}

bool TMainForm::IsKnownPackage(const std::string& folder) const {
  const std::string wanted = backSlash(folder);
  for (const std::string& p : settings_.packages)
    if (backSlash(p) == wanted) return true;
  return false;
}

// ---- Log ---------------------------------------------------------------------------

std::string TMainForm::LogFileName() {
  // The name is asked for once and then kept. Whoever loads libraries clears the flag, and the
  // next call asks again.
  if (!logFileNameKnown_) {
    logFileName_ = services_.logFileName ? services_.logFileName() : std::string();
    logFileNameKnown_ = true;
  }
  return logFileName_;
}

void TMainForm::LogInfo(const std::string& text) {
  // Needs any log mode but Quiet and the info switch.
  if (conf_.log.out != ELogOut::Quiet && conf_.log.info) g_writeLogLine(LogFileName(), text);
}

void TMainForm::LogWarning(const std::string& text) {
  // Narrower than LogInfo: the mode must be File, and the warnings switch must be on.
  if (conf_.log.out == ELogOut::File && conf_.log.warnings) g_writeLogLine(LogFileName(), text);
}

// ---- Format ------------------------------------------------------------------------

void TMainForm::ActFormatExecute() {
  // Starts a request for the wizard's text if there is one, otherwise for the open document. It
  // returns once the request has been handed over, and OnDone brings the result.
  if (formatting_) return;
  if (previewText_.empty() && sourceXml_.empty()) return;
  if (OutputKind() == EOutputKind::Spreadsheet) {
    g_messageBox(EBoxIcon::Information, "Excel Format", "The Excel format is not yet supported!");
    return;
  }
  TUsager* usager = nullptr;
  const bool preview = !previewText_.empty();
  // What is formatted is what the editors show: unsaved edits are saved first.
  if (!preview && IsModified() && !save(false)) return;
  if (!preview && !usager_) {
    g_messageBox(EBoxIcon::Warning, kProductTitle, "No production back-end is available for formatting");
    return;
  }
  g_maskFloatingPointExceptions();
  updateCaption();
  setProgressValue(0);
  setProgressColor(kSilver);
  changeDir(moduleFolder());
  // From here on each way out must end the busy state: the completions do so through
  // requestOver(), and so does the error return below.
  formatting_ = true;
  applyBusy();
  // Empty means "not worked out": OnFormatDone then computes the value itself, so nothing may be
  // left over from the last request.
  pendingOutput_.clear();
  pendingXmlMd5_.clear();
  pendingCssMd5_.clear();
  const std::string* requestXml = nullptr;
  if (preview) {
    pendingOutput_ = OutputFolder() + kPreviewPdf;
    // A preview has its own back-end object for each request and leaves usager_ alone, so it works
    // whatever back-end is chosen.
    previewUsager_ = std::make_unique<TUsagerFolvanePreview>(QString::fromStdString(previewText_));
    usager = previewUsager_.get();
    usager->OnDone = [this](bool success, const QString&) { OnPreviewDone(success); };
    progress_->setMaximum(200);
  } else {
    usager = usager_.get();
    // The in-process request's XML is made once: it is what the fingerprint covers too.
    if (usager->IsInProcess()) {
      requestXml = usager->SetDocument(QString::fromStdString(sourceXml_), framesMenu_);
      if (!requestXml && !usager->DocumentError.empty()) {
        // Nothing to format: one box, the same line in the log, the log at its newest line.
        requestOver();
        setProgressColor(kRed);
        const std::string error = usager->DocumentError;
        g_writeLogLine(LogFileName(), error);
        ToggleLog(true);
        log_->Reload();
        g_messageBox(EBoxIcon::Warning, "Making Debug XML", error);
        return;
      }
    }
    // Taken before the request, so the record describes the files the PDF is made from and not
    // edits typed while it runs.
    if (settings_.cached) {
      pendingOutput_ = OutputPdfName();
      pendingXmlMd5_ = xmlFingerprint(requestXml);
      pendingCssMd5_ = CssFingerprint();
    }
    progress_->setMaximum(usager->IsInProcess() ? 200 : 50);
    // The existing PDF is still right. OnFormatDone is called directly and shows it, then the bar
    // is filled by hand because no progress was reported.
    if (settings_.cached && unchanged(pendingOutput_, pendingXmlMd5_, pendingCssMd5_)) {
      formatting_ = false;  // no request: the completion runs at once
      OnFormatDone(true, QString());
      setProgressValue(progress_->maximum());
      setProgressColor(kGreen);
      return;
    }
    // Without the cache the name was not needed until now. It is kept so that the completion looks
    // for the same file.
    if (pendingOutput_.empty()) pendingOutput_ = OutputPdfName();
    usager->OnDone = [this](bool success, const QString& message) { OnFormatDone(success, message); };
    usager->OnProgress = [this](int value) { setProgressValue(value); };
    usager->UseCache = settings_.cached;
  }
  usager->SetParams(QString::fromStdString(pendingOutput_), static_cast<int>(conf_.log.out));
  usager->SetLibPdf(services_.pdfLib ? services_.pdfLib() : nullptr);
  usager->SetLibPac(services_.pacLib ? services_.pacLib() : nullptr);
  // An in-process back-end already got the document above, and its XML is not made a second time.
  if (preview || !usager->IsInProcess()) usager->SetDocument(QString::fromStdString(sourceXml_), framesMenu_);
  // The preview lets go of the old PDF before it is removed. With previewPath_ empty the new one
  // is shown even if its fingerprints match the old record.
  preview_->ReleaseDocument();
  previewPath_.clear();
  ++formatCount_;
  // A PDF from an earlier run must not pass for the result: the completion takes the file's
  // existence as proof that one was made.
  if (fileExists(pendingOutput_)) removeFile(pendingOutput_);
  // Last of all, since the completion may come as soon as the request runs.
  usager->Run();
}

void TMainForm::requestOver() {
  formatting_ = false;
  applyBusy();
}

// Ends a request for the open document, and also runs for an unchanged document that needed none.
void TMainForm::OnFormatDone(bool success, const QString& message) {
  // Comes first because the message boxes below wait for the user, and the window should not stay
  // busy meanwhile.
  requestOver();
  const std::string pdf = pendingOutput_.empty() ? OutputPdfName() : pendingOutput_;
  if (success) {
    if (fileExists(pdf)) {
      statusBar()->showMessage(QString::fromStdString("Open PDF document: " + g_fileNameOf(pdf)));
      bool show = true;
      if (settings_.cached && previewText_.empty()) {
        TMD5FileCheck& r = record(sourceXml_);
        const std::string pdfMd5 = g_fileFingerprint(pdf);
        // The values from before the request are preferred; they are worked out now only if none
        // were stored.
        const std::string xmlMd5 = pendingXmlMd5_.empty() ? XmlFingerprint() : pendingXmlMd5_;
        const std::string cssMd5 = pendingCssMd5_.empty() ? CssFingerprint() : pendingCssMd5_;
        // After a real change the record is brought up to date and the PDF shown. If all three
        // agree, as for an unchanged document, a preview that already shows this file is left
        // alone and keeps its place.
        if (r.PdfMd5 != pdfMd5 || r.XmlMd5 != xmlMd5 || r.CssMd5 != cssMd5) {
          r.PdfMd5 = pdfMd5;
          r.XmlMd5 = xmlMd5;
          r.CssMd5 = cssMd5;
        } else {
          show = false;
        }
      }
      if (show || !preview_->isVisible() || previewPath_ != pdf) {
        preview_->ShowPdf(pdf);
        previewPath_ = pdf;
      }
    } else {
      g_messageBox(EBoxIcon::Warning, kProductTitle, "File \"" + pdf + "\" not found");
    }
  } else {
    ToggleLog(true);
  }
  // A bar that did not reach its end keeps its colour.
  if (progress_->value() == progress_->maximum()) setProgressColor(kGreen);
  if (log_->isVisible()) log_->Reload();
  updateCaption();
  if (services_.freeEnvResources) services_.freeEnvResources();
  if (!success) {
    if (!message.isEmpty()) {
      LogWarning(message.toStdString());
      g_messageBox(EBoxIcon::Warning, kProductTitle, message.toStdString());
    } else {
      g_messageBox(EBoxIcon::Warning, kProductTitle, "PDF creation failed, check reason from the log.");
    }
  }
  // The close waits for the event loop, so this function, called from inside the back-end, has
  // returned before the window goes.
  if (closeWhenDone_) QTimer::singleShot(0, this, [this] { close(); });
}

// Ends a wizard preview. It keeps no fingerprints, because the text belongs to no saved document.
void TMainForm::OnPreviewDone(bool success) {
  requestOver();
  // The note is read and cleared at once, so it cannot affect the next preview.
  const bool dropped = dropPreviewWhenDone_;
  dropPreviewWhenDone_ = false;
  const std::string pdf = OutputFolder() + kPreviewPdf;
  if (dropped) {
    // The wizard was cancelled meanwhile: its PDF is not shown.
  } else if (success) {
    if (fileExists(pdf)) {
      // The wizard stays on top: the preview it asked for comes up in front of it.
      setPreviewOnTop(wizard_->isVisible());
      preview_->ShowPdf(pdf);
      preview_->raise();
      previewPath_ = pdf;
    } else {
      g_messageBox(EBoxIcon::Warning, kProductTitle, "File \"" + pdf + "\" not found");
    }
  } else {
    g_messageBox(EBoxIcon::Warning, kProductTitle, "PDF preview creation failed.");
  }
  // Inside its own completion: the back-end goes once that has returned.
  if (previewUsager_) previewUsager_.release()->deleteLater();
  if (services_.freeEnvResources) services_.freeEnvResources();
  // Does what DropWizardPreview put off while the request ran. It is skipped when the window is
  // closing, since it may start a request that would hold up the close.
  if (dropped && !closeWhenDone_) DropWizardPreview();
  if (closeWhenDone_) QTimer::singleShot(0, this, [this] { close(); });
}

// Applies one report of the library, on the main thread. Kind 1 moves only the bar and is not
// logged; kind 2 also turns the bar red and opens a box. The worker waits until this returns, so
// an open box holds up the request.
void TMainForm::OnStatus(int value, int kind, const std::string& text) {
  setProgressValue(value);
  // Bytes that are not UTF-8 become replacement characters, never a broken log line.
  const std::string clean = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
  if (!clean.empty() && kind != 1) LogWarning("  " + clean);
  if (kind == 2) {
    setProgressColor(kRed);
    ShowError(clean);
  }
}

void TMainForm::ShowError(const std::string& text) { g_messageBox(EBoxIcon::Error, kProductTitle, text); }

// ---- Settings and about ------------------------------------------------------------

void TMainForm::ActSettingsExecute() {
  // There is one settings dialog, and a second call while it is open would overwrite what the user
  // has typed.
  if (formatting_ || settingsForm_->isVisible()) return;
  changeDir(home_);
  TSettingsForm& f = *settingsForm_;
  // The fields are filled from settings_ at each opening, so what was typed before a cancel is not
  // seen again.
  f.EdMorvikCLI->setText(QString::fromStdString(settings_.cliLocation));
  f.EdUrl->setText(QString::fromStdString(settings_.remoteUrl));
  f.EdApiKey->setText(QString::fromStdString(settings_.remoteApiKey));
  f.ChkCached->setChecked(settings_.cached);
  f.ChkUseFolvane->setChecked(backEnd_ == EBackEnd::Folvane);
  f.ChkUseCLI->setChecked(backEnd_ == EBackEnd::CommandLine);
  f.ChkUseRemote->setChecked(backEnd_ == EBackEnd::Remote);
  f.ChkUseRemote->setEnabled(!settings_.remoteUrl.empty());
  // The dialog opens at the page of the back-end in use: 0, 1 or 2, in the order of the back-end
  // menu.
  f.Pages->setCurrentIndex(backEnd_ == EBackEnd::Folvane ? 0 : backEnd_ == EBackEnd::CommandLine ? 1 : 2);
  f.TestConnection = [](const std::string& url, const std::string& apiKey) { g_testRemoteConnection(url, apiKey); };
  // Returns at once; the result goes to settingsClosed().
  f.open();
}

void TMainForm::settingsClosed(int result) {
  TSettingsForm& f = *settingsForm_;
  if (result == QDialog::Accepted) {
    reloadLibraries();
    // The new values are stored before chooseBackEnd, which builds the back-end from settings_;
    // the check boxes say which one is wanted.
    settings_.cliLocation = f.EdMorvikCLI->text().toStdString();
    settings_.remoteUrl = f.EdUrl->text().toStdString();
    settings_.remoteApiKey = f.EdApiKey->text().toStdString();
    chooseBackEnd(g_chooseBackEnd(settings_.cliLocation, f.ChkUseCLI->isChecked(), settings_.remoteUrl,
                                  f.ChkUseRemote->isChecked()));
    settings_.cached = f.ChkCached->isChecked();
  }
  // The dialog may have rewritten .conf.json.
  g_readConfJson(home_ + ".conf.json", conf_);
}

void TMainForm::ShowAbout() {
  // The form is filled before each showing, with a null environment if there is no service for it.
  aboutForm_->FormShow(services_.env ? services_.env() : nullptr);
  aboutForm_->open();
}
