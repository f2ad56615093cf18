#pragma once
// A package in a temporary home with the packaging library's state made for it, the
// current directory restored and the state released afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "commons/platform.h"
#include "pac/files.h"
#include "pac/libmainpac.h"
#include "pac/workfolder.h"
#include "tests/pdf/package.h"

struct PacPackage : testing::Test {
  SPackage pkg;
  TempDir out;
  TCurrentDirGuard dir;

  void SetUp() override {
    pac::initInstances(pkg.path(), LogOut::File);
    pac::g_xmlFiles.clear();
  }
  void TearDown() override {
    pac::releaseInstances();
    pac::g_xmlFiles.clear();
    pac::g_inventory.reset();
    pac::forgetWorkFolders();
  }
  std::string log() const { return pkg.log(); }
  std::vector<std::string> collected() const { return g_files->getFileNames(); }
};
