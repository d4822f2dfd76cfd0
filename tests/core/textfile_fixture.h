#pragma once
// Shared by the data-file tests: a fresh temporary directory per test, a binding, and helpers to
// look at the file's bytes and the process's descriptors from outside the binding.

#include <gtest/gtest.h>

#include <dirent.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/textfile.h"

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/textfile_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    path_ = dir_ + "/data.dat";
    TextBinding::TakeIoResult();  // each test starts with nothing pending
  }

  void TearDown() override {
    binding_.Bind("");  // releases the file before the directory goes
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  static int OpenDescriptorCount() {
    int count = 0;
    if (DIR* fds = opendir("/proc/self/fd")) {
      while (readdir(fds) != nullptr) ++count;
      closedir(fds);
    }
    return count;
  }

  std::string dir_;
  std::string path_;
  TextBinding binding_;
};
