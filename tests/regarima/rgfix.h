/*
** Shared fixture of the regression-store tests: an empty model of a
** monthly series 1990.Jan for 120 observations, the screen and the error
** file captured, and readers of the column and group lists.
*/
#pragma once

#include <string>
#include <vector>

#include "../capture.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/usrset.h"
#include "regarima/rgvars.h"

namespace rgfix {

class RegTest : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    hvtest::MessageTest::SetUp();
    hv::rgmdsc = hv::Rgmdsc{};
    hv::rgmnum = hv::Rgmnum{};
    hv::rgmhld = hv::Rgmhld{};
    hv::usrrgr.nusr = 0;
    hv::usrrgr.usrtyp.fill(0);
    hv::usrrgr.usrptr.fill(1);
    hv::estopt = hv::Estopt{};
    hv::priadj = hv::Priadj{};
    hv::rgmdsc.mspbeg = {1990, 1};
    hv::rgmdsc.nspobs = 120;
  }

  static std::vector<std::string> cols() {
    std::vector<std::string> v;
    for (int i = 1; i <= hv::rgmdsc.ncolnm; ++i) v.emplace_back(hv::column_name(i));
    return v;
  }
  static std::vector<std::string> groups() {
    std::vector<std::string> v;
    for (int g = 1; g <= hv::rgmdsc.ngttl; ++g) v.emplace_back(hv::group_title(g));
    return v;
  }
  // Columns per group.
  static std::vector<int> sizes() {
    std::vector<int> v;
    for (int g = 1; g <= hv::rgmdsc.ngrp; ++g)
      v.push_back(hv::rgmdsc.grpptr[static_cast<std::size_t>(g)] -
                  hv::rgmdsc.grpptr[static_cast<std::size_t>(g - 1)]);
    return v;
  }
  // The store's invariants.
  static void invariants() {
    const hv::Rgmdsc& m = hv::rgmdsc;
    EXPECT_EQ(m.ncolnm, m.nb);
    EXPECT_EQ(m.ncxy, m.nb + 1);
    EXPECT_EQ(m.ngttl, m.ngrp);
    EXPECT_EQ(m.grpptr[0], 1);
    EXPECT_EQ(m.grpptr[static_cast<std::size_t>(m.ngrp)] - 1, m.nb);
    for (int g = 1; g <= m.ngrp; ++g)
      EXPECT_GT(m.grpptr[static_cast<std::size_t>(g)], m.grpptr[static_cast<std::size_t>(g - 1)]);
  }
};

}  // namespace rgfix
