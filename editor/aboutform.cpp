/*
 * Shows a picture drawn in code beside three version values, with a text and a Close button below.
 * The constructor builds the layout but leaves the values and the text empty; FormShow fills them
 * and has to be called for the dialog to say anything.
 */
#include "editor/aboutform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/core/envlib.h"

namespace {

// A page with a fold: the product's picture.
QPixmap picture() {
  // A new pixmap has undefined content, so it is made transparent before the page is drawn on it.
  QPixmap p(64, 80);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0x44, 0x44, 0x44), 2));
  g.setBrush(Qt::white);
  // The upper right corner is cut from (44, 4) to (60, 20); the two lines drawn after the polygon
  // meet at (44, 20) and close the cut to a folded triangle.
  const QPointF page[] = {{4, 4}, {44, 4}, {60, 20}, {60, 76}, {4, 76}};
  g.drawPolygon(page, 5);
  g.drawLine(QPointF(44, 4), QPointF(44, 20));
  g.drawLine(QPointF(44, 20), QPointF(60, 20));
  g.setPen(QPen(QColor(0x00, 0x80, 0x00), 3));
  // Four text lines, at y = 32, 42, 52 and 62.
  for (int y = 32; y <= 64; y += 10) g.drawLine(QPointF(12, y), QPointF(52, y));
  return p;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Product");
  auto* box = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* image = new QLabel(this);
  image->setPixmap(picture());
  top->addWidget(image, 0, Qt::AlignTop);
  auto* version = new QGroupBox("Version", this);
  auto* grid = new QGridLayout(version);
  LabProduct = new QLabel(version);
  LabBuild = new QLabel(version);
  LabRelease = new QLabel(version);
  grid->addWidget(new QLabel("Product:", version), 0, 0);
  grid->addWidget(LabProduct, 0, 1);
  grid->addWidget(new QLabel("Build:", version), 1, 0);
  grid->addWidget(LabBuild, 1, 1);
  grid->addWidget(new QLabel("Release:", version), 2, 0);
  grid->addWidget(LabRelease, 2, 1);
  // The stretch of 1 gives the group the spare width, while the picture keeps its own.
  top->addWidget(version, 1);
  box->addLayout(top);
  LabText = new QLabel(this);
  LabText->setWordWrap(true);
  box->addWidget(LabText);
  auto* close = new QPushButton("Close", this);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  box->addWidget(close, 0, Qt::AlignRight);
  resize(440, 260);
}

// Can be called again at any time: each call replaces all four texts. The values are copied into
// the labels, so env is needed only during the call.
void TAboutForm::FormShow(const TLibEnv* env) {
  // A binding that never loaded answers like one whose library is missing.
  const TLibEnv missing("");
  const TLibEnv& e = env ? *env : missing;
  LabProduct->setText(QString::fromStdString(e.MainProductName() + " " + e.ProductName()));
  LabBuild->setText(QString::number(e.BuildNumber()));
  LabRelease->setText(QString::fromStdString(e.BuildDate() + "  " + e.BuildTime()));
  LabText->setText(
      "Folvane edits documents of XML styled with CSS and formats them into PDF files, in this process, through the "
      "command-line formatter or on a remote server.\nInquiries: the Morvik project");
}
