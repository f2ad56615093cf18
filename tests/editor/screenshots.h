#pragma once
// A window's picture kept among the test artifacts (ARTIFACT_DIR, set by the test's target).
#include <QWidget>
#include <QtTest/QtTest>

#include <filesystem>
#include <string>

inline void saveShot(QWidget* w, const std::string& name) {
  const std::string folder = std::string(ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  QVERIFY(w->grab().save(QString::fromStdString(folder + name)));
}
