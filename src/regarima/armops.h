/*
** The ARIMA part of the regARIMA model store: its operator factors
** (differencing, AR, MA), their lag slots, coefficients, fixed flags,
** periods and labels, the orders derived from them, and the model text.
** The records are rgmdsc and rgmnum (records/rgmodel.h); the model is
** changed only through the operations here.
**
** Invariants kept by every operation:
**   - factors are grouped by kind (1 differencing, 2 AR, 3 MA): those of
**     kind k are kptr[k-1] .. kptr[k]-1, kptr[0] = 1, kptr[3] - 1 = nfct;
**   - the slots of factor f are fptr[f-1] .. fptr[f]-1, fptr[0] = 1, lags
**     ascending within a factor, fptr[nfct] - 1 <= PLAG;
**   - one label per factor in the packed list (lblchr, lblptr, nlbl);
**   - every differencing slot is fixed and holds its expanded coefficient.
** Limit violations are reported and clear the caller's lok flag; a full
** packed list is fatal (runctl.errflg) and every operation returns at once.
*/
#pragma once

#include <string>
#include <string_view>

#include "records/rgmodel.h"

namespace hv {

// clrarm: empty the ARIMA part: no factor, no label, no model definition,
// every slot cleared (lag 0, coefficient 0.0, not fixed), lgdet 0, the
// orders, dsea and hassd 0.  The title, the model text, dnsea and the
// estimation options are left alone.
void clrarm();

// setarm: build the model (p d q)(bp bd bq)sp into a store emptied by
// clrarm: the model text by mdlstr, then the factors nonseasonal AR,
// differencing, MA, seasonal AR, differencing, MA, each when its order is
// positive, with the orders of their kinds and the likelihood words
// (exarus, exmaus, npresm, nlost).  A limit exceeded is reported on the
// screen and in the error file and clears lok; nmdef counts the model only
// when lok stays true.  Returns at once when runctl.errflg is set.
void setarm(int p, int d, int q, int bp, int bd, int bq, bool& lok);

// addfct: add the factor of kind with nlag slots (coefs, lags, fixed:
// pointers to slot 0) at the end of its kind, with its period and label;
// the later factors move up one place.  ok false (and lok cleared) when
// the slots would exceed PLAG: nothing is stored, and the store must be
// emptied before it is used again.  A tenth factor is fatal (packed list).
void addfct(int kind, const double* coefs, const int* lags, const bool* fixed, int nlag,
            int period, std::string_view label, bool& ok, bool& lok);

// chklag: check one factor of kind with nlag slots against its limit (288
// lags for differencing, 72 otherwise) and against the PLAG slots of the
// model (nused already used), and prepare its slots: lags 1..nlag with
// -999.0, not fixed, for AR and MA; the expanded (1 - B)^order, fixed, for
// differencing (nlag := order).  nused grows by nlag.  A failed check is
// reported ("ERROR: " first, after a blank line, on the screen and in the
// error file), clears ok and lok, and prepares nothing.  The arrays hold at
// least PDIFOR + 1 values.
void chklag(int kind, double* coefs, int* lags, bool* fixed, int& nlag, int order, int& nused,
            bool& ok, bool& lok);

// mdlstr: text := "(p d q)" and, when bp, bd or bq is positive,
// "(bp bd bq)"; len := its length (no period is written).
void mdlstr(int p, int d, int q, int bp, int bd, int bq, std::string& text, int& len);

// fctlbl: the label of a factor of kind and period in a model of seasonal
// period sp: "Nonseasonal", "Seasonal" or "Period <period>", then
// " Difference", " AR" or " MA"; len := its length.
void fctlbl(int kind, int period, int sp, std::string& label, int& len);

// mdlord: the orders of the current model read from its factor labels:
// p, bp, q, bq the slot counts of "Nonseasonal AR", "Seasonal AR",
// "Nonseasonal MA", "Seasonal MA" (0 when absent); d = dnsea, bd = dsea;
// dfull = d + bd sp, pfull = p + bp sp, qfull = q + bq sp; nar = p + bp,
// nma = q + bq, npar = nar + nma.
void mdlord(int& p, int& bp, int& d, int& bd, int& q, int& bq, int& dfull, int& pfull,
            int& qfull, int& nar, int& nma, int& npar);

// fullag: total := the sum over factors f1..f2 of each one's largest lag
// (lags and ptrs: pointers to slot 0; ptrs[0] in use); empty factors and
// an empty range add nothing.
void fullag(const int* lags, const int* ptrs, int f1, int f2, int& total);

// smacof: the coefficient at lag sp of the first MA factor labelled
// "Seasonal MA" that has that lag; 0.0 when there is none.
double smacof();

// armini: 0.1 into every slot that is not fixed and holds -999.0.
void armini();

// armfst: armset := 0 no value given, 1 values given and none fixed,
// 2 some fixed, 3 every slot given and fixed (differencing included).
void armfst();

// dsarma: the title and the model text on the output file: one line
// " title:  text" when oneline, else a blank line, " title" and
// "  text".  The text is "(0 0 0)" before any model was defined.
void dsarma(bool oneline);

}  // namespace hv
