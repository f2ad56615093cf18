#pragma once
// The new-document wizard: page, margin, font, colour space and the frames and regions of
// a new document, previewed through the main window and saved into a package as a
// document and its style sheet. One window lives as long as the main window; it is shown
// on top of the disabled main window.
#include <QWidget>
#include <string>
#include <vector>

#include "editor/core/folvanesettings.h"
#include "editor/core/newdocument.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TMainForm;

class TNewDocWizardForm : public QWidget {
  Q_OBJECT

public:
  explicit TNewDocWizardForm(TMainForm& main);

  // The main window's package list becomes the target list.
  void SetPackages(const std::vector<std::string>& packages);
  // Folvane.ini's "NewDocWizardForm" section: the position counts once the window was used.
  void ApplySettings(const TWindowPlace& place);
  void StoreSettings(TWindowPlace& place) const;
  bool Used() const { return used_; }
  // While the main window runs a request, Save and Preview wait.
  void SetBusy(bool busy);

  SNewDocChoices Choices() const;
  std::string GenerateXml(const std::string& inlineStyle) const;
  std::string GenerateCss() const;
  std::string XmlFileName() const;
  std::string CssFileName() const;
  std::string PackagePath() const;

  void LoadFonts();
  void OnApply();
  void ChkRegionBodyChange();
  void ChkTocFrameChange();
  void CbxPackagesChange();
  void BtnSaveClick();
  void BtnPreviewClick();
  void BtnCloseClick();
  void BtnNewPackClick();

  QLineEdit* EdDocName;
  QComboBox* CbxDefPageSize;
  QRadioButton* RdbPortrait;
  QRadioButton* RdbLandscape;
  QLineEdit* EdMarginSize;
  QComboBox* CbxColorSpace;
  QCheckBox* ChkEvenPages;
  QComboBox* CbxFontFamily;
  QComboBox* CbxFontSize;
  QCheckBox* ChkFrontPage;
  QCheckBox* ChkTocFrame;
  QCheckBox* ChkTocExample;
  QCheckBox* ChkFrame;
  QCheckBox* ChkRegionBefore;
  QCheckBox* ChkRegionAfter;
  QCheckBox* ChkRegionStart;
  QCheckBox* ChkRegionEnd;
  QCheckBox* ChkRegionBody;
  QLineEdit* EdExtent;
  QCheckBox* ChkPrecedence;
  QCheckBox* ChkOddEvenRegions;
  QComboBox* CbxColumns;
  QComboBox* CbxPackages;
  QGroupBox* GrpPackage;
  QPushButton* BtnSave;
  QPushButton* BtnClose;
  QPushButton* BtnPreview;
  QPushButton* BtnNewPack;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  TMainForm& main_;
  bool used_ = false;
  bool placed_ = false;  // the saved position was applied at the first showing
  TWindowPlace place_;
  bool busy_ = false;
  bool saving_ = false;  // closed by Save: the preview is the save's to end
};
