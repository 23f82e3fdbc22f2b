/*
** Tests of groups of regression coefficients after an estimation: the
** Wald chi-square of a set of columns (wldchi), the t-value of a group's
** derived coefficient (grpchi), the tests of combined groups (chigrp) and
** the printed line of an F test of a group (prtft).  The one-group
** chi-square line is prtchi (results/tstkey.h), its key line savchi.
**
** Every routine reads the regression of the model store (rgmdsc, rgmnum)
** and changes nothing in it.  cov is always the packed upper triangle,
** by columns, of (X'X)^-1 over the estimated coefficients (element (i,j),
** i <= j, at i + j(j-1)/2, slot 0 unused); colmap gives each column's
** index among the estimated coefficients, NOTSET for a fixed or
** left-out column.
*/
#pragma once

#include <string_view>

namespace hv {

// wldchi: the Wald statistic chi2 = b'V^-1 b / sigsq of the coefficients
// of columns i1 .. i2 whose colmap is set, V their block of cov, and its
// upper-tail chi-square p-value pval with as many degrees of freedom.
// info is non-zero (chi2, pval untouched) when V is not positive definite.
// lall does not change the result.
void wldchi(const double* cov, int i1, int i2, double& chi2, double& pval, const int* colmap,
            bool lall, int& info);

// grpchi: the t-value of minus the sum of the coefficients of group g; 0
// when the variance is not above twice the machine precision or nothing
// of the group is estimated.
double grpchi(int g);

// chigrp: the tests of combined groups (user holiday, trading day with
// its regimes, user trading day, all trading day, seasonal, user), each
// with its key line when lsav and its printed line when lprt (the heading
// first while lhdr, which the first printed line clears); rules of
// nwidth dashes; lxrg takes the user-defined kinds of the irregular
// regression instead of the regARIMA model's.
void chigrp(const double* cov, const int* colmap, bool lsav, bool lprt, bool& lhdr, int nwidth,
            bool lxrg);

// prtft: one F test of a group of regressors: the heading ("F Tests for "
// kind " Regressors") first while lhdr and -n is off (then lhdr is
// cleared), the key "ftest$" label when lsav and idf is set, the line
// when lprt; each again in the log when llog.  info non-zero: "Not
// tested"; idf NOTSET: "All coefficients fixed".
void prtft(bool lprt, bool& lhdr, int nwidth, bool lsav, bool llog, int idf, std::string_view label,
           std::string_view kind, int info, int df1, int df2, double f, double pval);

}  // namespace hv
