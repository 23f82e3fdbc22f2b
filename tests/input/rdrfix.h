/*
** A specification text read by the lexer in a unit test: the text goes to
** a temporary file read on its own unit, the screen and the error file are
** captured.
*/
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "capture.h"
#include "input/lexst.h"
#include "platform/units.h"
#include "core/runrec.h"

namespace hvtest {

class ReaderTest : public ::testing::Test {
 protected:
  static constexpr int INUNIT = 30;

  void SetUp() override {
    hv::inirun();
    hv::filpool.scrunt = screen.unit();
    hv::iounit.errunt = err.unit();
    path_ = (std::filesystem::temp_directory_path() /
             ("halvo_rdr_" + std::to_string(::getpid()) + "_" + std::to_string(serial_++)))
                .string();
  }
  void TearDown() override {
    hv::uclose(INUNIT);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    hv::inirun();
  }

  // Put `text` on the input unit and start the lexer on it; what the
  // screen and the error file receive from here on is this case's own.
  void open(const std::string& text) {
    mark();
    {
      std::ofstream f(path_, std::ios::binary);
      f << text;
    }
    hv::uopen(INUNIT, path_, "old");
    hv::iounit.inunit = INUNIT;
    hv::bgnspc(INUNIT);
  }

  // The tokens from the current one to the end of the file.
  std::vector<std::pair<int, std::string>> tokens() {
    std::vector<std::pair<int, std::string>> v;
    for (int guard = 0; hv::lexst.toktyp != hv::TEOF && guard < 10000; ++guard) {
      v.emplace_back(hv::lexst.toktyp, std::string(hv::toktext()));
      hv::nxttok();
    }
    return v;
  }

  // A case starts here: since() and said() look at what came after.
  void mark() {
    scrmark_ = screen.text().size();
    errmark_ = err.text().size();
  }
  // What the screen, the error file received since the mark.
  std::string scr_since() const { return screen.text().substr(scrmark_); }
  std::string err_since() const { return err.text().substr(errmark_); }
  // The piece was written, since the mark, on the screen and in the error
  // file both.
  bool said(const std::string& piece) const {
    return scr_since().find(piece) != std::string::npos &&
           err_since().find(piece) != std::string::npos;
  }

  Capture screen{40};
  Capture err{41};

 private:
  std::string path_;
  std::size_t scrmark_ = 0, errmark_ = 0;
  static inline int serial_ = 0;
};

}  // namespace hvtest
