/*
** Regression type codes: the kind of every regression column (coltyp),
** which decides its generator, its place in the model and how it is
** reported.
**
**   1 constant            2 seasonal            3 trigonometric seasonal
**   4 trading day         5 length of month     6 length of quarter
**   7 leap year           8 stock trading day   9 stock length of month
**  10 Easter             11 Labor Day          12 Thanksgiving
**  13 AO  14 LS  15 ramp  16, 17 automatic AO, LS   18 user-defined
**  19 .. 26 "before" regimes of 2 .. 9 (+17)       27 stock Easter
**  28 missing-value outlier                         29 StatCan Easter
**  30 .. 37 "starting" regimes of 2 .. 9 (+28)      38 user seasonal
**  39 TC  40 automatic TC  41 one-coefficient trading day (42, 43 regimes)
**  44 QI  45 QD  46 one-coefficient stock trading day (47, 48 regimes)
**  49 .. 53 user holiday groups 1 .. 5   54 TL   55 SO   56 no generator
**  57 .. 65 user td, lom, loq, lpyear, ao, ls, so, constant, transitory
**  113, 114 members of AO and LS sequences (generated as 13, 14)
*/
#pragma once

#include <string>
#include <string_view>

#include "records/rgmodel.h"  // isusrt, the user-defined family

namespace hv {

// The outlier family (13, 14, 15, 28, 39, 44, 45, 54, 55, 113, 114),
// ordered by date when their groups are added.
bool isotlt(int itype);

// The group title of user-defined regressors of user type code itype, and
// the code their columns get (18 for a code without a title of its own).
std::string_view usrttl(int itype, int& code);

// The user type that a user-defined group title selects (exact, case
// ignored), 0 for any other title.
int usrknd(std::string_view title);

// grplbl: the label under which a group is printed: label (blank-filled
// to 72 characters) := "Outlier" for the outlier types 13, 14, 15, 39,
// 44, 45, 54, 55, 113, 114, "AutoOutlier" for 16, 17, 40, else
// grpnam(1 .. nchr); nlabel := its length.
void grplbl(std::string_view grpnam, int nchr, std::string& label, int& nlabel, int itype);

}  // namespace hv
