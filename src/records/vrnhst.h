/*
** What the host keeps of the signal-extraction module: the flags of the
** results it holds, the lengths of the held component-model polynomials
** and Wiener-Kolmogorov filters, the innovation variances of the
** component models, and the forecast standard errors the regARIMA
** forecasts hand over for the module to copy.
**
** Lifetime: series.  The module's result transfer (vorne/vrnhost.h:
** putres) writes the flags, lengths and variances; clrdgv clears them
** before the module runs; the history copy of the model snapshots saves
** and restores them.  The forecasts write vrnfse (vrnnfs values) when
** the driver asks for it.
** Invariant: 0 <= vrnnfs <= PFCST; every flag is 0 or 1.
*/
#pragma once

#include <array>

#include "hvlimits.h"

namespace hv {

// Positions in vrnflg, one per flagged result code.  The standard errors
// of the forecasts (codes 1256 to 1259) share the flag of the standard
// errors they extend (2200, 2202, 2201, 2203).  Position 38 is unused.
inline constexpr int VF1310 = 1, VF1201 = 2, VF1309 = 3, VF1410 = 4, VF1411 = 5, VF1412 = 6,
                     VF1409 = 7, VF1413 = 8, VF1312 = 9, VF1313 = 10, VF1311 = 11,
                     VF1203 = 12, VF1204 = 13, VF2021 = 14, VF2022 = 15, VF2023 = 16,
                     VF2024 = 17, VF2200 = 18, VF2201 = 19, VF2203 = 20, VF2202 = 21,
                     VF2501 = 22, VF2502 = 23, VF3001 = 24;
// The error-analysis vectors: codes 1133 to 1137 at 25 to 29, 1139 to
// 1143 at 30 to 34, 1170 to 1172 at 35 to 37.
inline constexpr int VF1133 = 25, VF1139 = 30, VF1170 = 35, VFERRL = 37;
inline constexpr int NVRNFL = 38;

// Positions in vrnlen: the component-model polynomials 2001, 2002, 2004,
// 2005, 2007, 2008, 2011, 2012 at 1 to 8, the filters 2014 to 2018 at 9
// to 13.
inline constexpr int VL2001 = 1, VL2002 = 2, VL2004 = 3, VL2005 = 4, VL2007 = 5, VL2008 = 6,
                     VL2011 = 7, VL2012 = 8, VL2014 = 9, VL2018 = 13;
inline constexpr int NVRNLN = 13;

// Positions in vrnsum: the innovation variances 2003, 2006, 2009, 2010,
// 2013 of the trend-cycle, seasonal, transitory, irregular and seasonally
// adjusted series models.
inline constexpr int VS2003 = 1, VS2006 = 2, VS2009 = 3, VS2010 = 4, VS2013 = 5;
inline constexpr int NVRNSM = 5;

struct Vrnhst {
  std::array<int, NVRNFL + 1> vrnflg{};     // flags of the held results (VF...), slot 0 unused
  std::array<int, NVRNLN + 1> vrnlen{};     // lengths (VL...), slot 0 unused
  std::array<double, NVRNSM + 1> vrnsum{};  // innovation variances (VS...), slot 0 unused
  std::array<double, PFCST + 1> vrnfse{};   // forecast standard errors for the module
  int vrnnfs = 0;                           // values held in vrnfse
  // The module's input series: the observations with their forecasts,
  // missing values replaced by their model estimates (from slot 1).
  std::array<double, PLEN + 1> vrnsrs{};
  // The average absolute differences in annual averages of the trend-cycle
  // and SA estimates (1, 2): no result of the module carries them, so
  // they stay DNOTST once the diagnostics that read them ask for them.
  std::array<double, 2 + 1> vrnaad{};
};

extern Vrnhst vrnhst;

// True when the module stored result flag position pos with a non-zero
// value (VF...).
inline bool vrnhas(int pos) { return vrnhst.vrnflg[static_cast<std::size_t>(pos)] != 0; }

}  // namespace hv
