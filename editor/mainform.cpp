#include "editor/mainform.h"



#include "editor/qsci.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "commons/platform.h"
#include "editor/core/paths.h"
#include "editor/core/csskeywords.h"
#include "editor/core/documentfiles.h"
#include "editor/core/inifile.h"
#include "editor/core/newfiles.h"
#include "editor/core/productdocs.h"
#include "editor/core/ui.h"
#include "editor/logform.h"
#include "editor/searchbar.h"
#include "editor/usagercli.h"
#include "editor/usagerfolvane.h"
#include "editor/usagerremote.h"

namespace {

// Scintilla's CSS lexer compares lowered words: the system's keywords go in lower case.
class TCssLexer : public QsciLexerCSS {
public:
  using QsciLexerCSS::QsciLexerCSS;
  const char* keywords(int set) const override { return set == 1 ? g_cssKeywordList() : QsciLexerCSS::keywords(set); }
};

QsciScintilla* makeEditor(QWidget* parent, QsciLexer* lexer) {
  auto* e = new QsciScintilla(parent);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  lexer->setDefaultFont(fixed);
  lexer->setFont(fixed);
  e->setLexer(lexer);
  e->setUtf8(true);
  e->setMarginType(0, QsciScintilla::NumberMargin);
  e->setMarginWidth(0, "000000");
  e->setMarginLineNumbers(0, true);
  // Margin 1 shows the lines changed since the tab was loaded.
  e->setMarginType(1, QsciScintilla::SymbolMargin);
  e->setMarginWidth(1, 6);
  e->markerDefine(QsciScintilla::LeftRectangle, 1);
  e->setMarkerBackgroundColor(QColor(0xE0, 0x9A, 0x20), 1);
  e->setMarginMarkerMask(1, 1 << 1);
  e->setFolding(QsciScintilla::BoxedTreeFoldStyle, 2);
  e->setEnabled(false);
  return e;
}

}  // namespace

struct TMainForm::TSide {
  std::vector<std::unique_ptr<TTabContent>>& tabs;
  QTabBar* bar;
  QsciScintilla* edit;
  bool css;
  int current = -1;
  bool building = false;
  bool added = false;  // a file was added through the last tab: its caption gains a blank
};

TMainForm::TMainForm(std::string home, TMainServices services, std::string keyFile)
    : home_(std::move(home)), services_(std::move(services)), keyFile_(std::move(keyFile)) {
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
  box->addWidget(splitter_);
  setCentralWidget(central);
  statusBar();

  xmlSide_ = std::make_unique<TSide>(TSide{xmlTabs_, xmlBar_, xmlEdit_, false});
  cssSide_ = std::make_unique<TSide>(TSide{cssTabs_, cssBar_, cssEdit_, true});
  for (TSide* side : {xmlSide_.get(), cssSide_.get()}) {
    connect(side->bar, &QTabBar::currentChanged, this, [this, side](int i) { tabChanged(*side, i); });
    connect(side->edit, &QsciScintilla::textChanged, this, [this, side] { editorChanged(*side); });
  }
  log_ = new TLogForm([this] { return services_.logFileName ? services_.logFileName() : std::string(); });
  buildMenus();
  connect(log_, &TLogForm::shownChanged, this, [this](bool shown) { actLog_->setChecked(shown); });
  connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) CheckOutsideChange();
  });
  setWindowTitle(kProductTitle);
  g_setMainCaption([this] { return windowTitle().toStdString(); });
}

TMainForm::~TMainForm() {
  g_setMainCaption(nullptr);
  delete log_;
}

void TMainForm::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  auto add = [this](QMenu* menu, const QString& caption, const QString& hint, const QKeySequence& key,
                    std::function<void()> run) {
    QAction* a = menu->addAction(caption);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, [run] { run(); });
    return a;
  };
  QAction* actNew = add(file, "&New", "Create new XML & CSS document", QKeySequence("Ctrl+N"), [this] {
    if (askSaveChanges()) openLater("wizard");
  });
  QAction* actOpen = add(file, "&Open", "Open XML document", QKeySequence("Ctrl+O"), [this] { ActOpen(); });
  actSave_ = add(file, "&Save", "Save XML Document", QKeySequence("Ctrl+S"), [this] { ActSave(); });
  add(file, "Morvik Packages and Fonts", "Morvik Packages and Fonts", QKeySequence("Ctrl+P"),
      [this] { openLater("packages"); });
  file->addSeparator();
  actFormat_ = add(file, "&Format", "Format single document", QKeySequence("Ctrl+F9"), [this] { openLater("format"); });
  add(file, "Format/Compress Morvik Package", "Format all the documents in the package at once",
      QKeySequence("Ctrl+Shift+M"), [this] { openLater("package-format"); });
  file->addSeparator();
  QAction* actVariables =
      add(file, "Edit Variables", "Edit variables", QKeySequence("Ctrl+Alt+V"), [this] { openLater("variables"); });
  file->addSeparator();
  add(file, "&Find", "", QKeySequence("Ctrl+F"), [this] { ActSearch(); });
  file->addSeparator();
  add(file, "Settings", "Open settings", QKeySequence("Ctrl+Shift+S"), [this] { openLater("settings"); });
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
  add(help, "&About", "", QKeySequence(), [this] { openLater("about"); });

  QToolBar* tools = addToolBar("Tools");
  tools->addAction(actNew);
  auto* openButton = new QToolButton(tools);
  openButton->setDefaultAction(actOpen);
  recentMenu_ = new QMenu(openButton);
  openButton->setMenu(recentMenu_);
  openButton->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addWidget(openButton);
  tools->addAction(actSave_);
  tools->addAction(actFormat_);
  actLog_ = tools->addAction("Log");
  actLog_->setCheckable(true);
  connect(actLog_, &QAction::triggered, this, [this](bool on) { ToggleLog(on); });
  actReload_ = tools->addAction("R");
  actReload_->setToolTip("Reload");
  connect(actReload_, &QAction::triggered, this, [this] { ActReload(); });
  actAutoFormat_ = tools->addAction("AF");
  actAutoFormat_->setCheckable(true);
  actVariables->setIconText("V");
  tools->addAction(actVariables);
  backEndButton_ = new QToolButton(tools);
  backEndButton_->setText("Folvane");
  connect(backEndButton_, &QToolButton::clicked, this, [this] { openLater("settings"); });
  backEndMenu_ = new QMenu(backEndButton_);
  useFolvane_ = backEndMenu_->addAction("Folvane");
  useCli_ = backEndMenu_->addAction("CLI");
  useRemote_ = backEndMenu_->addAction("Remote");
  for (QAction* a : {useFolvane_, useCli_, useRemote_}) a->setCheckable(true);
  connect(useFolvane_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::Folvane); });
  connect(useCli_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::CommandLine); });
  connect(useRemote_, &QAction::triggered, this, [this] { UseBackEnd(EBackEnd::Remote); });
  backEndButton_->setMenu(backEndMenu_);
  backEndButton_->setPopupMode(QToolButton::MenuButtonPopup);
  tools->addWidget(backEndButton_);
  actSave_->setEnabled(false);
  actFormat_->setEnabled(false);
  actReload_->setEnabled(false);
}

void TMainForm::openLater(const std::string& window) { stubCalls_.push_back(window); }

std::string TMainForm::WorkingFolder() const { return g_workingFolder(sourceXml_, settings_.initialDir, home_); }

void TMainForm::updateCaption() { setWindowTitle(QString::fromStdString(g_mainCaptionText(sourceXml_, formatCount_))); }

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
  splitter_->setSizes({settings_.cssHeight, std::max(100, height() - settings_.cssHeight)});
  actAutoFormat_->setChecked(settings_.autoFormat);
  log_->setGeometry(settings_.log.left, settings_.log.top, settings_.log.width, settings_.log.height);
  log_->SetSortDescending(settings_.logSortDesc);
  recent_.Assign(settings_.recentFiles);
  rebuildRecentMenu();
  chooseBackEnd(g_chooseBackEnd(settings_.cliLocation, settings_.cliInUse, settings_.remoteUrl, settings_.remoteInUse));

  const std::string conf = home_ + ".conf.json";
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
  if (librariesUsable_ && services_.loadLibraries) services_.loadLibraries(WorkingFolder());
  if (!saved.empty() && fileExists(saved)) {
    OpenXml(saved);
  } else {
    sourceXml_.clear();
    xmlEdit_->setEnabled(false);
    cssEdit_->setEnabled(false);
  }
  if (settings_.firstStart) {
    if (!services_.productDocsFolder.empty()) g_installProductDocs(services_.productDocsFolder, home_);
    openLater("about");
    openLater("packages");
    ShowProductDocument("Introduction.pdf");
  }
}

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

void TMainForm::ShowBackEnd() {
  const bool cliExists = !settings_.cliLocation.empty() && fileExists(settings_.cliLocation);
  useCli_->setText(settings_.cliLocation.empty() ? "CLI" : QString::fromStdString("CLI: " + g_fileNameOf(settings_.cliLocation)));
  useCli_->setEnabled(cliExists);
  useRemote_->setText(settings_.remoteUrl.empty() ? "Remote" : QString::fromStdString("Remote: " + settings_.remoteUrl));
  useRemote_->setEnabled(!settings_.remoteUrl.empty());
  useFolvane_->setChecked(backEnd_ == EBackEnd::Folvane);
  useCli_->setChecked(backEnd_ == EBackEnd::CommandLine);
  useRemote_->setChecked(backEnd_ == EBackEnd::Remote);
  const QAction* checked = backEnd_ == EBackEnd::Folvane ? useFolvane_ : backEnd_ == EBackEnd::CommandLine ? useCli_ : useRemote_;
  backEndButton_->setText(checked->text());
  backEndButton_->setToolTip(backEnd_ == EBackEnd::Folvane       ? "Use locally installed application libraries directly"
                             : backEnd_ == EBackEnd::CommandLine ? "Use the command-line application to prepare the documents"
                                                                 : "Prepare documents on a remote server");
}

void TMainForm::UseBackEnd(EBackEnd kind) {
  if (kind != backEnd_) chooseBackEnd(kind);
  ShowBackEnd();
}

void TMainForm::setEditorText(QsciScintilla* editor, const std::string& text) {
  settingText_ = true;
  editor->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  editor->markerDeleteAll(1);
  settingText_ = false;
}

void TMainForm::setSideTabs(TSide& side) {
  side.building = true;
  while (side.bar->count() > 0) side.bar->removeTab(0);
  for (const auto& tab : side.tabs) side.bar->addTab(QString::fromStdString(tab->DisplayName()));
  side.bar->addTab(side.added ? "New ..." : "New...");
  side.bar->setCurrentIndex(side.current < 0 ? 0 : side.current);
  side.building = false;
}

void TMainForm::showTab(TSide& side, int index) {
  side.current = index;
  const TTabContent& tab = *side.tabs[static_cast<std::size_t>(index)];
  setEditorText(side.edit, tab.Text());
  side.edit->setCursorPosition(tab.CaretPos().line - 1, tab.CaretPos().column - 1);
  side.building = true;
  side.bar->setCurrentIndex(index);
  side.building = false;
}

void TMainForm::OpenXml(const std::string& file) {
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
  const std::string before = WorkingFolder();
  if (services_.checkXsdFile) services_.checkXsdFile(folder + "resources/morvik.xsd");
  // Relative names resolve against the document's folder while it opens; the files read
  // here are resolved explicitly all the same.
  TCurrentDirGuard inDocumentFolder(folder);
  externalChangeDismissed_ = false;
  sourceXml_ = file;
  settings_.sourceXml = file;

  xmlTabs_.clear();
  xmlSide_->added = false;
  // A file of the document opens in its tab; a missing one is named in a box.
  auto addTab = [](std::vector<std::unique_ptr<TTabContent>>& tabs, const std::string& path, const std::string& entry,
                   const char* kind) {
    if (!fileExists(path)) {
      g_messageBox(EBoxIcon::Warning, kProductTitle, std::string("The ") + kind + " File not found \"" + entry + "\"");
      return;
    }
    auto tab = std::make_unique<TTabContent>(path);
    tab->Load();
    tabs.push_back(std::move(tab));
  };
  addTab(xmlTabs_, file, file, "XML");
  for (const std::string& entry : g_templateFiles(file)) {
    std::string path = services_.checkResourceFile ? services_.checkResourceFile(entry) : entry;
    if (!path.empty() && path[0] != '/') path = folder + path;
    addTab(xmlTabs_, path, entry, "XML");
  }
  xmlSide_->current = 0;
  setSideTabs(*xmlSide_);
  showTab(*xmlSide_, 0);
  xmlEdit_->setEnabled(true);
  actFormat_->setEnabled(true);

  const SMainCss css = g_mainCssPath(file);
  if (!css.error.empty()) g_messageBox(EBoxIcon::Warning, kProductTitle, css.error);
  mainCss_ = css.path;
  cssTabs_.clear();
  cssSide_->added = false;
  if (!mainCss_.empty() && fileExists(mainCss_)) {
    addTab(cssTabs_, mainCss_, mainCss_, "CSS");
    for (const std::string& entry : g_importedCss(mainCss_))
      addTab(cssTabs_, entry.empty() || entry[0] == '/' ? entry : g_folderOf(mainCss_) + entry, entry, "CSS");
    cssSide_->current = 0;
    setSideTabs(*cssSide_);
    showTab(*cssSide_, 0);
    cssEdit_->setEnabled(true);
    actReload_->setEnabled(true);
  } else {
    mainCss_.clear();
    cssSide_->current = -1;
    cssSide_->building = true;
    while (cssBar_->count() > 0) cssBar_->removeTab(0);
    cssSide_->building = false;
    setEditorText(cssEdit_, "");
    cssEdit_->setEnabled(false);
    actReload_->setEnabled(false);
  }
  actSave_->setEnabled(false);
  if (WorkingFolder() != before && librariesUsable_ && services_.loadLibraries) services_.loadLibraries(WorkingFolder());
  formatCount_ = 0;
  writeSourceXmlNow();
  updateCaption();
  if (actAutoFormat_->isChecked()) openLater("format");
}

void TMainForm::writeSourceXmlNow() {
  TIniFile ini = TIniFile::Load(home_ + "Folvane.ini");
  ini.WriteString("MainForm", "SourceXml", sourceXml_);
  ini.Save(home_ + "Folvane.ini");
}

void TMainForm::tabChanged(TSide& side, int index) {
  if (side.building || index < 0) return;
  const int previous = side.current;
  if (previous >= 0 && previous < static_cast<int>(side.tabs.size())) {
    TTabContent& tab = *side.tabs[static_cast<std::size_t>(previous)];
    int line = 0, column = 0;
    side.edit->getCursorPosition(&line, &column);
    tab.SetCaretPos({column + 1, line + 1});
    if (tab.Modified()) tab.SetText(side.edit->text().toStdString());
  }
  if (index < static_cast<int>(side.tabs.size())) {
    showTab(side, index);
    return;
  }
  addNewFile(side);
}

void TMainForm::addNewFile(TSide& side) {
  const int previous = side.current;
  auto back = [&] {
    side.building = true;
    side.bar->setCurrentIndex(previous < 0 ? 0 : previous);
    side.building = false;
  };
  const std::string folder = side.css ? g_folderOf(sourceXml_) : WorkingFolder() + "resources/xml/";
  const std::string chosen =
      side.css ? g_chooseFile(EFileDialog::Save, "Add new CSS file to project", "MORV CSS File (*.css)|*.css", folder)
               : g_chooseFile(EFileDialog::Save, "Add new XML Template file to project",
                              "MORV Template XML File (*.xml)|*.xml", folder);
  if (chosen.empty()) return back();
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
  if (side.css && !side.tabs.empty()) {
    TTabContent& main = *side.tabs[0];
    main.SetText(g_importLine(chosen, g_folderOf(sourceXml_)) + "\n" + main.Text());
    main.SetModified(true);
    actSave_->setEnabled(true);
  }
  setSideTabs(side);
  showTab(side, side.current);
}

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
  actFormat_->setEnabled(false);
}

bool TMainForm::IsModified() const {
  for (const auto* list : {&xmlTabs_, &cssTabs_})
    for (const auto& tab : *list)
      if (tab->Modified()) return true;
  return false;
}

bool TMainForm::ActSave() {
  TCurrentDirGuard inSheetFolder;
  if (!mainCss_.empty()) changeDir(g_folderOf(mainCss_));
  std::vector<std::string> failed;
  for (TSide* side : {cssSide_.get(), xmlSide_.get()}) {
    for (std::size_t i = 0; i < side->tabs.size(); ++i) {
      TTabContent& tab = *side->tabs[i];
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
  actSave_->setEnabled(!failed.empty());
  actFormat_->setEnabled(failed.empty() && !sourceXml_.empty());
  if (actAutoFormat_->isChecked() && failed.empty()) openLater("format");
  updateCaption();
  return failed.empty();
}

void TMainForm::ActReload() {
  if (!sourceXml_.empty() && fileExists(sourceXml_)) OpenXml(sourceXml_);
}

bool TMainForm::askSaveChanges() {
  if (IsModified() &&
      g_askBox(EBoxIcon::Question, kProductTitle, "Save changes?", EBoxButtons::YesNo) == EBoxAnswer::Yes)
    ActSave();
  return true;
}

void TMainForm::ActOpen() {
  askSaveChanges();
  const std::string file =
      g_chooseFile(EFileDialog::Open, "Open", "Morv Xml files (*.xml)|*.xml", WorkingFolder());
  if (file.empty()) return;
  OpenXml(file);
  AddRecentFile(file);
  settings_.initialDir = g_folderOf(file);
}

void TMainForm::AddRecentFile(const std::string& file) {
  recent_.Add(file);
  rebuildRecentMenu();
}

void TMainForm::OpenRecent(const std::string& file) {
  askSaveChanges();
  settings_.initialDir = g_folderOf(file);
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
    connect(a, &QAction::triggered, this, [this, f] { OpenRecent(f); });
  }
}

void TMainForm::CheckOutsideChange() {
  if (externalChangeDismissed_) return;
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
    openLater("preview:" + path);
  else
    g_messageBox(EBoxIcon::Warning, fileName, "Morvik documment file is not found?");
}

void TMainForm::ToggleLog(bool shown) {
  if (shown) {
    log_->Reload();
    log_->show();
  } else {
    log_->hide();
  }
  actLog_->setChecked(shown);
}

void TMainForm::ActSearch() {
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
  connect(search_, &TSearchBar::closed, this, [this] { search_ = nullptr; });
}

bool TMainForm::find(QsciScintilla* editor, bool forward) {
  if (!search_ || search_->SearchText().isEmpty()) return false;
  int line = -1, index = -1;
  if (!forward && editor->hasSelectedText()) {
    int lineTo = 0, indexTo = 0;
    editor->getSelection(&line, &index, &lineTo, &indexTo);  // from before the current match
  } else {
    editor->getCursorPosition(&line, &index);
  }
  return editor->findFirst(search_->SearchText(), false, search_->MatchCase(), search_->WholeWord(), false, forward,
                           line, index);
}

bool TMainForm::FindNext(QsciScintilla* editor) { return find(editor, true); }
bool TMainForm::FindPrevious(QsciScintilla* editor) { return find(editor, false); }

void TMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (search_) search_->Place();
}

void TMainForm::writeIni() {
  const QRect g = geometry();
  settings_.main = {g.left(), g.top(), g.width(), g.height()};
  settings_.cssHeight = cssPanel_->height();
  settings_.autoFormat = actAutoFormat_->isChecked();
  settings_.sourceXml = sourceXml_;
  const QRect lg = log_->geometry();
  settings_.log = {lg.left(), lg.top(), lg.width(), lg.height()};
  settings_.logSortDesc = log_->SortDescending();
  settings_.logSortAsc = !settings_.logSortDesc;
  settings_.recentFiles = recent_.Entries();
  TIniFile ini = TIniFile::Load(home_ + "Folvane.ini");
  settings_.Write(ini, backEnd_, keyFile_);
  if (!ini.Save(home_ + "Folvane.ini"))
    g_messageBox(EBoxIcon::Warning, kProductTitle, "The settings file \"" + home_ + "Folvane.ini\" could not be written");
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (IsModified()) {
    const EBoxAnswer a =
        g_askBox(EBoxIcon::Question, kProductTitle, "Save changes before close?", EBoxButtons::YesNoCancel);
    if (a == EBoxAnswer::Cancel || (a == EBoxAnswer::Yes && !ActSave())) {
      // A save that failed keeps the window, so the changes are not lost with it.
      event->ignore();
      return;
    }
  }
  if (services_.freeEnvironment) services_.freeEnvironment();
  writeIni();
  log_->hide();
  event->accept();
}
