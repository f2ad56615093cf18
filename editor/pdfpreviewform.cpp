#include "editor/pdfpreviewform.h"

#include <QLabel>
#include <QVBoxLayout>

TPdfPreviewForm::TPdfPreviewForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("Preview");
  resize(800, 900);
  auto* box = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setWordWrap(true);
  box->addWidget(label_);
}

void TPdfPreviewForm::ShowPdf(const std::string& path) {
  calls_.push_back("ShowPdf " + path);
  label_->setText(QString::fromStdString(path));
  setWindowTitle(QString::fromStdString("Preview: " + path));
  show();
}

void TPdfPreviewForm::ReleaseDocument() { calls_.push_back("ReleaseDocument"); }

QString TPdfPreviewForm::ShownText() const { return label_->text(); }
