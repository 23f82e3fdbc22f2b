/*
** A whole specification read by the real reader (gtinpt, with its
** dispatch and end-of-input steps) from a fixture of tests/fixtures/specs
** or from a text, the screen and the error file captured.
*/
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "rdrfix.h"
#include "input/gtinpt.h"
#include "platform/units.h"
#include "records/cmpst.h"

namespace hvtest {

// A monthly series of 60 values from 1990.1.
inline const std::string SERIES = [] {
  std::string s = "series{ start=1990.1 data=(";
  for (int i = 0; i < 60; ++i) s += std::to_string(100 + i + (i % 12) * 3) + (i % 12 == 11 ? "\n" : " ");
  return s + ") }\n";
}();

class SpecRead : public ReaderTest {
 protected:
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(text_, ec);
    ReaderTest::TearDown();
  }

  // Read the specification file at `path`; true when it was accepted.
  bool read_path(const std::string& path) {
    hv::runctl.errflg = false;
    hv::uclose(INUNIT);
    mark();
    hv::uopen(INUNIT, path, "old");
    hv::iounit.inunit = INUNIT;
    hv::gtinpt(sscut, sertit, sertln, tslttl, ntslttl, tslreq, cmpind, vrnreq, lmodel, false,
               std::string(), cmpsrd, mdlfil, mdlfnm, inptok);
    return inptok;
  }
  // The fixture specs/NAME.spc.
  bool read_fixture(const std::string& name) {
    const bool ok = read_path(std::string(HV_FIXTURES) + "/specs/" + name + ".spc");
    EXPECT_FALSE(hv::runctl.errflg);
    return ok;
  }
  // A specification text.
  bool read_text(const std::string& text) {
    text_ = (std::filesystem::temp_directory_path() /
             ("halvo_spec_" + std::to_string(::getpid()) + ".spc"))
                .string();
    {
      std::ofstream f(text_, std::ios::binary);
      f << text;
    }
    return read_path(text_);
  }

  std::array<double, 6> sscut{};
  std::string sertit;
  int sertln = 0;
  std::array<std::string, hv::NTSLTL + 1> tslttl{};
  int ntslttl = 0;
  bool tslreq = false, cmpind = false, vrnreq = false, lmodel = false, cmpsrd = false,
       mdlfil = false, inptok = false;
  std::string mdlfnm;

 private:
  std::string text_;
};

}  // namespace hvtest
