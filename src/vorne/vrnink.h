/*
** The series intake of the signal-extraction module and the opening of its
** report: the pieces of the two stages that stand on their own (the title
** of the summary rows, the length limit, the default table-code list of a
** run's size, the first/last-observation rule, the preadjustment of the
** series by the regARIMA model's effects with the centring of the seasonal
** effects, the lags of the Ljung-Box statistic).  The stages themselves
** are series_intake and report_opening (vrndrv.h).
**
** They read and write the series record of module storage (vrnstr), the
** parameter set (vrnpar) and the preadjustment record (vrnreg).
*/
#pragma once

#include <string>

namespace hv {

// vtitle: the series title as the module keeps it: left-justified, its
// accented letters plain (rmacnt), every "." and double quote within its
// trimmed length "_"; 80 characters.
void vtitle(std::string& title);

// vsname: the name of the summary rows: a double quote, the first at most
// 20 characters of the trimmed title, a double quote, blank-padded to 180.
std::string vsname(const std::string& title);

// vrnlen: true when nobs observations fit the module (at most 1560);
// otherwise the too-many-observations lines on the print unit and the
// warning with the title on the screen, and false.
bool vrnlen(int nobs, const std::string& title);

// tbdflt: the default table-code list of a run of nser series ("p,n,s,er"
// for 251 to 1000, "p,n,er" for 1001 to 5000, "all" otherwise), with
// ",cy" appended for the two sizes when cy is set; 100 characters.
std::string tbdflt(int nser, bool cy);

// fstlst: the first/last-observation rule for n observations received:
// f, l (l -1: none) as the parameters give them in, adjusted on return;
// i1 .. i2 the observations used.
void fstlst(int& f, int& l, int n, int& i1, int& i2);

// vcut: the observations i1 .. i2 of vrnstr.ser moved to its front (the
// rest cleared), nz their count, the start date moved on by i1 - 1
// periods of vrnpar.mq.  Caller's promise: 1 <= i1 <= i2 <= PVSER.
void vcut(int i1, int i2);

// cntsea: centre the seasonal effect s(1 .. ntot) over the complete years
// (counted from position 1 when the series starts in period 1 = nper, else
// from position mq - nper + 2): its mean m (of its logarithm in logs, lam
// 0; m 0 when no year is complete) is taken out of every position (s
// divided by exp(m) in logs).  Returns m.
double cntsea(double* s, int ntot, int nper, int mq, int lam);

// vpread: the preadjustment of the series (vrnstr.ser(1 .. nz)) for its nz
// observations and the forecast positions: neutral effect arrays for a
// series that is not preadjusted; otherwise the effects of the regARIMA
// model (gtvreg), the series becoming the uncorrected one divided by the
// product of the effects (in logs) or less their sum (kept also, over the
// observations and the forecast positions, in vrnwk.zlev), and the seasonal
// effects centred (centrregs 1: a mean above 1e-8 gives the model a mean
// and shifts the series by it) or marked as not centred.
// Caller's promise: nz + the forecast positions <= PVSER.
void vpread();

// iqmdef: the lags of the Ljung-Box statistic for iqm 999 by mq (24 for
// 12, 6 and more than 12; 16 for 4; 12 for 3; 8 for 1 and 2; 999 for any
// other); any other iqm as it is.
int iqmdef(int iqm, int mq);

}  // namespace hv
