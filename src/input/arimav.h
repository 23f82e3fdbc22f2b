/*
** The ARIMA values of the specification language: a model "(p d q)"
** groups each with an optional period, the orders within them (an integer
** or a bracketed lag list), and the coefficient lists of the arima spec's
** diff, ar and ma arguments.  The readers fill the model store through its
** operations (regarima/armops.h); an input error is reported at its token,
** clears the reader's own switch and the caller's acceptance switch, and
** reading goes on.
*/
#pragma once

#include <string>

namespace hv {

// The current token's text between double quotes, as the value messages
// show it.
std::string tokquo();

// gtarmd: read an ARIMA model value into the model store (one factor per
// operator of positive order), the user's text into mdltxt/mstlen and the
// differencing orders dnsea and dsea; nmdef counts the model when it was
// read without error.  local := the value was read without error;
// inok := inok and local.  After an error the tokens are skipped up to
// the next NAME, QUOTE, "}" or end of file (also "*" when bit 0 of skflg is
// set, for the model list).  Returns at once when runctl.errflg is set.
void gtarmd(bool& local, bool& inok, int skflg);

// gtlags: one order of a model group, of kind (1 differencing, 2 AR, 3 MA):
// an integer n (lags 1..n, or for differencing the expanded (1 - B)^n and
// order := n) or a list "[l1 l2 ...]" of lags (sorted when given out of
// order, with a warning).  coefs, lags, fixed (pointers to slot 0, room
// for PDIFOR values) and nlag receive the slots (coefficients DNOTST
// except an expanded differencing, fixed for differencing); a negative
// integer comes back as nlag (AR, MA) or order (differencing) below zero,
// with no slots.  nused (coefficients of the model value so far) grows by
// nlag.  local := no error; inok := inok and local.  Returns false when
// it is no order at all: the end of the file, or a token that cannot start
// one (reported and passed over).
bool gtlags(int kind, double* coefs, int* lags, bool* fixed, int& nlag, int& order, int& nused,
            bool& local, bool& inok);

// gtarin: the initial values of the coefficients of kind (1 diff, 2 ar,
// 3 ma) over all factors of that kind, in factor order: one number or a
// list with empty places, each value optionally followed by f (fixed) or
// e (estimated).  Values stored before an error stay; a count that does
// not match the kind's slots clears inok.
void gtarin(int kind, bool& inok);

}  // namespace hv
