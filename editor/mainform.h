#pragma once
// The editor's main window: the document with its templates and style sheets in tabs
// over an XML and a CSS editor, the settings file, the recent files and the commands
// that open the other windows.
#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/confsettings.h"
#include "editor/core/fingerprint.h"
#include "editor/core/folvanesettings.h"
#include "editor/core/outputname.h"
#include "editor/core/recentfiles.h"
#include "editor/core/tabcontent.h"
#include "editor/searchbar.h"

class QAction;
class QDialog;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabBar;
class QToolButton;
class QsciScintilla;
class TAboutForm;
class TLibEnv;
class TLibPac;
class TLibPDF;
class TLogForm;
class TNewDocWizardForm;
class TPackageFormatForm;
class TPdfPreviewForm;
class TSearchBar;
class TSettingsForm;
class TUsager;

// What the window asks of the libraries; the program binds them to TLibraries, tests to
// recorders.
struct TMainServices {
  std::function<void(const std::string& folder)> loadLibraries;
  std::function<bool(const std::string& folder)> isValidPackageFolder;
  std::function<std::string(const std::string& name)> checkResourceFile;
  std::function<void(const std::string& xsd)> checkXsdFile;
  std::function<std::string()> logFileName;
  std::function<void()> freeEnvironment;
  std::string productDocsFolder;  // the documents made with the program
  // The bindings a request and the about box use; null when not loaded.
  std::function<TLibPDF*()> pdfLib;
  std::function<TLibPac*()> pacLib;
  std::function<TLibEnv*()> env;
  // The largest thread count offered for formatting a package; unset: 1.
  std::function<int()> maxSupportedThreads;
  // The environment library's resources, let go after each request.
  std::function<void()> freeEnvResources;
  // The packages dialog's calls of the environment and fonts libraries.
  std::function<bool(const std::string& folder)> initNewPackage;
  std::function<void(const std::string& resource, const std::string& sourcePackage)> copyResource;
  std::function<bool(const std::string& package, bool refresh, const std::string& catalogName)> initFontSettings;
  // Shows a folder in the file manager.
  std::function<void(const std::string& folder)> openFolder;
  // Shows a modal dialog and returns its result; unset: the dialog's own exec.
  std::function<int(QDialog& dialog)> runDialog;
};

class TMainForm : public QMainWindow {
  Q_OBJECT

public:
  TMainForm(std::string home, TMainServices services, std::string keyFile);
  ~TMainForm() override;

  // Reads Folvane.ini and .conf.json, chooses the back-end, loads the libraries and opens
  // the last document.
  void Start();
  void OpenXml(const std::string& file);
  // Saves every modified tab; false when some could not be written (one box names them).
  bool ActSave();
  void ActReload();
  void ActOpen();
  void ActSearch();
  void OpenRecent(const std::string& file);
  void AddRecentFile(const std::string& file);
  void CheckOutsideChange();
  void ShowProductDocument(const std::string& fileName);
  // The packages and fonts dialog over a copy of the package list; the variables dialog
  // over the working folder's resources/xml/.
  void ActPackagesExecute();
  void ActVariablesExecute();
  // The packages and fonts dialog over a copy of the package list, parented to the window
  // that opens it; the new list when it closed with OK and became the main window's. The
  // libraries serve the working folder afterwards.
  std::optional<std::vector<std::string>> RunPackagesDialog(QWidget* parent);
  const std::vector<std::string>& Packages() const { return settings_.packages; }
  // New: the wizard over the package list, shown on top of this window.
  void ActNewExecute();
  TNewDocWizardForm* NewDocWizard() const { return wizard_; }
  // The wizard's preview: its text is formatted into the temporary PDF.
  void PreviewWizardDocument(const std::string& text);
  // Ends a wizard preview: the temporary PDF goes and the open document is shown again.
  void DropWizardPreview();
  // Writes the wizard's document and style sheet into its package and opens them.
  void SaveWizardDocument();
  // The package formatting dialog, modal; once it has closed the libraries serve the
  // working folder again.
  void ActFormatPackageExecute();
  // Made at the first package command, kept for the life of the window; null before.
  TPackageFormatForm* PackageFormatForm() const { return packageFormat_; }
  void ToggleLog(bool shown);
  bool FindNext(QsciScintilla* editor);
  bool FindPrevious(QsciScintilla* editor);
  bool IsModified() const;
  // The back-end menu: the in-process item, "CLI" and "Remote", enabled when configured.
  void ShowBackEnd();
  void UseBackEnd(EBackEnd kind);
  QMenu* BackEndMenu() const { return backEndMenu_; }
  QToolButton* BackEndButton() const { return backEndButton_; }

  // The Format command: derives the PDF's name, skips an unchanged document, hands the
  // request to the back-end; the outcome comes back in OnFormatDone or OnPreviewDone.
  void ActFormatExecute();
  void OnFormatDone(bool success, const QString& message);
  void OnPreviewDone(bool success);
  // A report of the formatting library, on the main thread: 0 progress, 1 silent, 2 error.
  void OnStatus(int value, int kind, const std::string& text);
  void ShowError(const std::string& text);
  // Between Format and its completion: the commands that would reload the libraries,
  // replace the back-end, change the document or start a request are unavailable.
  bool Formatting() const { return formatting_; }
  std::string OutputFolder() const;
  std::string OutputPdfName() const;
  EOutputKind OutputKind() const;
  bool IsUnchanged();
  std::string XmlFingerprint();
  std::string CssFingerprint() const;
  const std::vector<TMD5FileCheck>& Md5Cache() const { return md5Cache_; }
  // The wizard's document text waiting to be previewed; "" when none.
  void SetPreviewText(const std::string& text) { previewText_ = text; }
  const std::string& PreviewText() const { return previewText_; }
  void BuildFramesMenu();
  // A click on an item of the frames menu; the last checked frame stays checked.
  void FrameItemClick(QAction* item);
  int CountFrames() const;
  QMenu* FramesMenu() const { return framesMenu_; }
  bool DocumentMatchesTags(const std::string& file, const std::string& hashTags, bool andMode) const;
  bool IsKnownPackage(const std::string& folder) const;
  // The editor's own log lines, by the configuration's switches.
  void LogInfo(const std::string& text);
  void LogWarning(const std::string& text);
  std::string LogFileName();
  void ActSettingsExecute();
  void ShowAbout();
  QProgressBar* ProgressBar() const { return progress_; }
  QColor ProgressColor() const;
  TPdfPreviewForm* Preview() const { return preview_; }
  TSettingsForm* SettingsForm() const { return settingsForm_; }
  TAboutForm* AboutForm() const { return aboutForm_; }
  TUsager* Usager() const { return usager_.get(); }
  int FormatCount() const { return formatCount_; }

  std::string WorkingFolder() const;
  const std::string& Home() const { return home_; }
  const std::string& SourceXml() const { return sourceXml_; }
  const std::string& MainCss() const { return mainCss_; }
  EBackEnd BackEnd() const { return backEnd_; }
  const TConfSettings& Conf() const { return conf_; }
  const TFolvaneSettings& Settings() const { return settings_; }
  const std::vector<std::string>& RecentFiles() const { return recent_.Entries(); }
  const std::vector<std::unique_ptr<TTabContent>>& XmlTabs() const { return xmlTabs_; }
  const std::vector<std::unique_ptr<TTabContent>>& CssTabs() const { return cssTabs_; }
  QsciScintilla* XmlEditor() const { return xmlEdit_; }
  QsciScintilla* CssEditor() const { return cssEdit_; }
  QTabBar* XmlTabBar() const { return xmlBar_; }
  QTabBar* CssTabBar() const { return cssBar_; }
  TSearchBar* SearchBar() const { return search_; }
  TLogForm* LogForm() const { return log_; }
  TPdfPreviewForm* PreviewForm() const { return preview_; }
  QAction* NewAction() const { return actNew_; }
  QAction* SaveAction() const { return actSave_; }
  QAction* FormatAction() const { return actFormat_; }
  QAction* ReloadAction() const { return actReload_; }
  QMenu* RecentMenu() const { return recentMenu_; }
  // The windows of later work, opened through stubs that record each call.
  const std::vector<std::string>& StubCalls() const { return stubCalls_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  // Secondary windows are kept on the main window's screen whenever they are shown.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct TSide;
  void buildMenus();
  void openLater(const std::string& window);
  int runDialog(QDialog& dialog);
  void updateCaption();
  void writeSourceXmlNow();
  void writeIni();
  void setSideTabs(TSide& side);
  void tabChanged(TSide& side, int index);
  void addNewFile(TSide& side);
  void editorChanged(TSide& side);
  void showTab(TSide& side, int index);
  void setEditorText(QsciScintilla* editor, const std::string& text);
  bool askSaveChanges();
  bool find(QsciScintilla* editor, bool forward);
  void rebuildRecentMenu();
  void chooseBackEnd(EBackEnd kind);
  void reloadLibraries();
  void setFormatAvailable(bool on);
  // The preview above the stay-on-top wizard while that one is open.
  void setPreviewOnTop(bool on);
  // Writes the wizard cover's picture into the package folder when the text uses it and
  // the package lacks it.
  void ensurePreviewLogo(const std::string& folder, const std::string& text);
  // Saves every modified tab; autoFormat: the "AF" button may then start a Format.
  bool save(bool autoFormat);
  void setReloadAvailable(bool on);
  void applyBusy();
  void setProgressColor(const QColor& colour);
  void setProgressValue(int value);
  std::string outputPdfName(bool showError) const;
  std::string xmlFingerprint(const std::string* requestXml);
  TMD5FileCheck& record(const std::string& document);
  void recordFingerprints();
  bool unchanged(const std::string& pdf, const std::string& xmlMd5, const std::string& cssMd5);
  void settingsClosed(int result);
  void requestOver();

  std::string home_;
  TMainServices services_;
  std::string keyFile_;
  TFolvaneSettings settings_;
  TConfSettings conf_;
  EBackEnd backEnd_ = EBackEnd::Folvane;
  std::unique_ptr<TUsager> usager_;
  TRecentFiles recent_;
  std::string sourceXml_;
  std::string mainCss_;
  int formatCount_ = 0;
  bool externalChangeDismissed_ = false;
  bool settingText_ = false;
  bool librariesUsable_ = true;
  std::vector<std::unique_ptr<TTabContent>> xmlTabs_;
  std::vector<std::unique_ptr<TTabContent>> cssTabs_;
  std::unique_ptr<TSide> xmlSide_;
  std::unique_ptr<TSide> cssSide_;
  QsciScintilla* xmlEdit_ = nullptr;
  QsciScintilla* cssEdit_ = nullptr;
  QTabBar* xmlBar_ = nullptr;
  QTabBar* cssBar_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QWidget* cssPanel_ = nullptr;
  QPointer<TSearchBar> search_;
  TLogForm* log_ = nullptr;
  TPdfPreviewForm* preview_ = nullptr;
  TNewDocWizardForm* wizard_ = nullptr;
  bool dropPreviewWhenDone_ = false;  // Cancel came while the preview was being made
  QAction* actSave_ = nullptr;
  QAction* actFormat_ = nullptr;
  QAction* actReload_ = nullptr;
  QAction* actLog_ = nullptr;
  QAction* actAutoFormat_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QToolButton* backEndButton_ = nullptr;
  QMenu* backEndMenu_ = nullptr;
  QAction* useFolvane_ = nullptr;
  QAction* useCli_ = nullptr;
  QAction* useRemote_ = nullptr;
  std::vector<std::string> stubCalls_;
  QAction* actNew_ = nullptr;
  QAction* actOpen_ = nullptr;
  QAction* actPackages_ = nullptr;
  QAction* actFormatPackage_ = nullptr;
  QAction* actSettings_ = nullptr;
  QToolButton* formatButton_ = nullptr;
  QMenu* framesMenu_ = nullptr;
  int frameCount_ = 0;
  QProgressBar* progress_ = nullptr;
  QColor progressColour_;
  std::string previewPath_;  // what the preview was last asked to show
  TSettingsForm* settingsForm_ = nullptr;
  TAboutForm* aboutForm_ = nullptr;
  TPackageFormatForm* packageFormat_ = nullptr;
  std::unique_ptr<TUsager> previewUsager_;
  std::vector<TMD5FileCheck> md5Cache_;
  std::string previewText_;
  std::string logFileName_;
  bool logFileNameKnown_ = false;
  bool formatting_ = false;
  bool closeWhenDone_ = false;
  bool formatWanted_ = false;
  bool reloadWanted_ = false;
  // What the running request was started with: the completion goes by these, not by a
  // document that may have been edited and saved meanwhile.
  std::string pendingOutput_;
  std::string pendingXmlMd5_;
  std::string pendingCssMd5_;
};
