/*
** Settings that the table printers, the table headers and the save files
** read and that belong to stages still being built: the moving-average
** adjustment (table part, decimals, filters, sigma limits), the effects of
** the regARIMA model, forcing, the revision history, the missing-value
** handling of the series and the listing of save requests.  Each field
** carries the name it has in its owner's record; when that owner is
** built the field moves there and the printers read it from there.
**
** Start values are those the program has before a series is read.
** Invariants: arrays indexed from 1 have one extra slot, slot 0 unused;
** text fields are blank-padded to their fixed lengths.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"
#include "records/date.h"

namespace hv {

struct Prtset {
  // The series as the printers see it.
  int tblprt = 1;      // table part: -1 Vorne final, 0 Easter pass, 1 A, 2 B to D, 4 indirect,
                       // 5 D/E 1-4, 6 other E and F, 7 revision history
  int decpl = 0;       // decimals of the series
  int speriod = 12;    // periods per year
  int yrpos1 = 0;      // year of array position 1
  Date ybeg{};         // date of array position 1 (the save files' first date)
  bool misflg = false; // the series holds missing values replaced by misval
  std::array<bool, PLEN + 1> obsmsk{};  // array positions of the observations
  // Moving-average adjustment.
  int sfsum = 0;       // seasonal filter code given for all periods
  std::array<int, PSP + 1> sfper{};     // seasonal filter code of each period
  int sfcur = 1;       // seasonal moving average in use (index of the filter names)
  int hlenus = 13;     // length of the Henderson filter in use
  int mcdval = 1;      // months (quarters) for cyclical dominance
  int shrink = 0;      // 0 none, 1 global, 2 local
  int pritd = 0;       // prior trading-day factors in use when positive
  double icrat = 0.0;  // I/C ratio in use
  double sglow = 1.5;  // lower sigma limit
  double sgupp = 2.5;  // upper sigma limit
  int calsig = 1;      // calendarsigma: 1 none, 2 signif, 3 all, 4 select
  std::array<double, PSP + 1> irrsd{};  // standard deviation of the irregular by period
  int ntmp = 0;        // temporary prior factors
  std::string tmpnam = std::string(64, ' ');  // name of the temporary prior series
  int tmplen = 0;
  std::string prmnam = std::string(64, ' ');  // name of the permanent prior series
  int prmlen = 0;
  // Effects of the regARIMA model in the adjustment: 1 in the model and applied.
  int rgtd = 0, rghol = 0, rgao = 0, rgls = 0, rgtc = 0, rgso = 0, rgusea = 0, rgusr = 0;
  int rgnls = 0;       // level shifts, ramps included
  int rgnrmp = 0;      // ramps
  int rgnlom = 0;      // length-of-month or -quarter regressors
  int rgnslm = 0;      // stock length-of-month regressors
  int rgnlpy = 0;      // leap-year regressors
  // Forcing and the revision history.
  bool frcrnd = false; // the adjusted series is rounded
  double frclam = 0.0; // lambda of the regression method
  double frcrho = 0.0; // rho of the regression method
  bool frcufc = false; // usefcst
  bool revpct = true;  // revisions as percentages (else differences)
  // Listing of save requests by the input validation.
  int srqunt = 0;      // unit of the listing, 0 none
  bool srqexs = false; // the file asked about exists
  bool srqhdr = false; // the listing heading is still to be written
};

inline Prtset prtset;

}  // namespace hv
