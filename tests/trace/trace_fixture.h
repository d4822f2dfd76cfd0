#pragma once
// A scratch directory for input files, and a run of johnson-trace in it through the entry point
// that main calls.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "trace/cli.h"

struct TraceRun {
  int code = -1;
  std::string out;
  std::string err;
};

class TraceFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "trace-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    start_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(dir_);
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Runs with standard input read from stdin_bytes.
  TraceRun Run(const std::vector<std::string>& args, const std::string& stdin_bytes = "") {
    const std::string input = Write(".stdin", stdin_bytes);
    const int fd = open(input.c_str(), O_RDONLY | O_CLOEXEC);
    std::ostringstream out, err;
    TraceRun run;
    run.code = RunTrace(args, fd, out, err);
    close(fd);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  std::filesystem::path dir_;
  std::filesystem::path start_;
};
