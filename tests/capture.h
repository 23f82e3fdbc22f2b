/*
** Capturing what the program writes on a unit: a unit connected to a fresh
** temporary file whose text can be read back.
*/
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/units.h"
#include "core/runrec.h"

namespace hvtest {

class Capture {
 public:
  explicit Capture(int unit) : unit_(unit) {
    static int serial = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("halvo_cap_" + std::to_string(::getpid()) + "_" + std::to_string(serial++)))
                .string();
    hv::uopen(unit_, path_, "unknown");
  }
  ~Capture() {
    hv::uclose(unit_);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  int unit() const { return unit_; }
  std::string text() const {
    hv::uflush_all();
    // While the unit is open its text is in the temporary that takes the
    // file's name when it closes.
    const std::string at = hv::uwhere(unit_);
    std::ifstream f(at.empty() ? path_ : at, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
  }

 private:
  int unit_;
  std::string path_;
};

// A test whose routines write messages: the run records start afresh, and
// the screen and the error file are captured.
class MessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hv::inirun();
    hv::filpool.scrunt = screen.unit();
    hv::iounit.errunt = err.unit();
  }
  void TearDown() override { hv::inirun(); }
  Capture screen{40};
  Capture err{41};
};

}  // namespace hvtest
