/*
** The regression bookkeeping of the re-runs on shortened spans: the
** fixreg request turned into fixed regression columns (fixgrp), and the
** ARMA and trading-day coefficient histories of a revision history
** (hstcoef, tdname) with the labels its model tables print.
**
** Invariants: row t of a history holds run t's coefficients in the order
** of the labels of run 1 (ARMA) or of the labels written with it (trading
** day); every derived trading-day entry follows a column taken from its
** group, so a model of at most PB columns gives at most PTDH entries and
** PB groups.
*/
#pragma once

#include <array>
#include <string>

#include "hvlimits.h"

namespace hv {

inline constexpr int PTDH = 2 * PB;  // trading-day history entries of a run
inline constexpr int PARLB = 77;     // characters of an ARMA coefficient label
inline constexpr int PTDLB = 23;     // characters of a trading-day coefficient label

// The coefficient histories.  Lifetime: series (each history fills the
// rows of its runs before it prints them).  cof[t][i] is entry i of run t.
struct Armhst {
  std::array<std::array<double, PLAG + 1>, PHRUN + 1> cof;  // no initializer: written before read
};
struct Tdhst {
  std::array<std::array<double, PTDH + 1>, PHRUN + 1> cof;  // no initializer: written before read
};
extern Armhst armhst;
extern Tdhst tdhst;

// The labels of the ARMA history, written on run 1: label i (PARLB
// characters, blank-padded) and its length.
struct Armlbl {
  std::array<std::string, PLAG + 1> lbl;
  std::array<int, PLAG + 1> len{};
};

// The groups and labels of a run's trading-day entries: group g's title
// (PGRPTL characters), its length and its number of entries; entry i's
// label (PTDLB characters) and its length.
struct Tdlbl {
  int ngrp = 0;
  std::array<std::string, PB + 1> gname;
  std::array<int, PB + 1> glen{}, gcnt{};
  int ncof = 0;
  std::array<std::string, PTDH + 1> lbl;
  std::array<int, PTDH + 1> len{};
};

/*
** fixgrp: hold the regression columns of the fixreg classes fixed.
**   fixtd, fixhol, fixotl, fixusr  in  hold trading day (and its calendar
**          companions), holiday, outliers, user-defined regressors
**   regset in/out  the given-coefficients state: 0 or 1 becomes 2 when a
**          column is fixed here; 2 becomes 3 when every column is fixed
**          (also for a model without columns)
**   colfix in/out  fixed flags of columns 1 .. nb (slot 0 unused)
**   coltyp in  their type codes
**   nusrty, usrtyp  in  usertype values given and the user type of each
**          user regressor (a column of type 18 is classed by it)
**   nusr   in  user-defined regressors of the model
**   usrfix in/out  set when fixusr is on and the model has user regressors
** Works on whichever model the caller passes (the regARIMA model, or the
** kept copy of the irregular regression).  Cannot fail.
*/
void fixgrp(bool fixtd, bool fixhol, bool fixotl, bool fixusr, int& regset, bool* colfix, int nb,
            const int* coltyp, int nusrty, const int* usrtyp, int nusr, bool& usrfix);

/*
** hstcoef: the estimated ARMA coefficients of the working model as row run
** of armhst: the unfixed slots of the AR factors, then of the MA factors,
** each factor's slots in order (differencing never enters).
**   run    in  the history run, 1 .. PHRUN (caller's promise)
**   lbl    out on run 1: label i is the factor's label, "[", the lag and
**          "]" (cut at PARLB characters)
**   ncoef  out on run 1 when some slot is unfixed: the number of entries
** A factor label that cannot be read, or a lag of more than three digits,
** ends the run through abend; nothing more is written.
*/
void hstcoef(int run, Armlbl& lbl, int& ncoef);

/*
** tdname: the estimated trading-day and calendar coefficients of the
** working model as row run of tdhst, with their groups and labels.
**   run    in  the history run, 1 .. PHRUN (caller's promise)
**   tdfull in  a trading-day effect without change of regime is in the
**          model (the regime suffix of a "(before" group)
**   t      out the groups taken, their titles and entry counts, and the
**          labels of the entries
** Unfixed columns of the trading-day, user-defined trading-day and
** calendar groups (length of period, leap year; the user-defined ones by
** their user type) are taken under their column names; after each
** trading-day group that took a column comes the coefficient of the day
** its contrasts leave out, minus their sum, labelled "Sun" or "Sat/Sun"
** with the regime suffix " I" or " II", or, for other trading-day groups,
** as the group's last entry.  A list read that fails ends the run through
** abend; the counts of t are then not written.
*/
void tdname(int run, bool tdfull, Tdlbl& t);

}  // namespace hv
