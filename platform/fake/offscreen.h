// What window tests share: one offscreen application for the test program, and a working
// directory of their own for the files windows write by bare name.
#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>

namespace tavrin::platform::fake {

// Made on first use and never destroyed: the test program ends without tearing Qt down.
QApplication& OffscreenApplication();

// Makes a new temporary directory the current directory for its lifetime.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory();
  ~TemporaryWorkingDirectory();
  std::filesystem::path path() const { return dir_.path().toStdString(); }

 private:
  QTemporaryDir dir_;
  std::filesystem::path previous_;
};

}  // namespace tavrin::platform::fake
