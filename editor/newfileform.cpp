/*
 * Asks for one file name and enables Save only while the name is acceptable. The validator
 * attached to the field makes that decision, and both the button state and FileName() query it
 * through hasAcceptableInput(), so they cannot disagree.
 */
#include "editor/newfileform.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "editor/core/newfiles.h"

namespace {

// Checks the whole text, so a pasted name is held to the same rule as typed keys.
class TFileNameValidator : public QValidator {
public:
  using QValidator::QValidator;
  // Invalid makes the field refuse the edit, so "a b" is turned away for its space. Allowed
  // characters that do not yet form a valid name give Intermediate: they stay in the field, but
  // Save remains disabled.
  State validate(QString& input, int&) const override {
    for (QChar c : input) {
      const char16_t u = c.unicode();
      const bool ok = u == '-' || u == '.' || u == '_' || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                      (u >= 'a' && u <= 'z');
      if (!ok) return Invalid;
    }
    return g_isValidNewFileName(input.toStdString()) ? Acceptable : Intermediate;
  }
};

}  // namespace

TNewFileForm::TNewFileForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("New File");
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
  auto* form = new QFormLayout(this);
  edFilename_ = new QLineEdit(this);
  edFilename_->setValidator(new TFileNameValidator(edFilename_));
  form->addRow("Filename:", edFilename_);
  auto* buttons = new QDialogButtonBox(this);
  btnSave_ = buttons->addButton("Save", QDialogButtonBox::AcceptRole);
  btnSave_->setDefault(true);
  // The field starts empty and textChanged has not fired yet, so the button is disabled by hand.
  btnSave_->setEnabled(false);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(edFilename_, &QLineEdit::textChanged, this,
          [this] { btnSave_->setEnabled(edFilename_->hasAcceptableInput()); });
}

// An unacceptable name comes back as an empty string.
QString TNewFileForm::FileName() const { return edFilename_->hasAcceptableInput() ? edFilename_->text() : QString(); }
