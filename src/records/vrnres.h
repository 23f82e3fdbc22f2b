/*
** The signal-extraction module's results as the host keeps them, one slot
** per kept result code (vorne/vrnhost.h: putres stores them; their flags,
** the lengths of the component models and filters and the component
** innovation variances are in records/vrnhst.h).  Series slots are
** indexed like every series of the run (records/serspn.h: extpos), slot 0
** unused; vectors from element 1.
**
** Lifetime: series.  inifac clears the record before every analysis,
** re-runs included, so that a slot the module does not store again reads
** 0 (the model orders: missing); the module's transfer writes it.  The
** clear is skipped while vrnwrt (below) says nothing wrote the record.
*/
#pragma once

#include <array>

#include "hvlimits.h"
#include "records/serarr.h"

namespace hv {

// Capacities of the vector slots.
inline constexpr int PVFCST = PFCST;  // forecasts, filter weights, error-analysis vectors
inline constexpr int PVERR = 13;      // error-analysis vectors (1133-1137, 1139-1143, 1170-1172)

using Vrnvec = std::array<double, PVFCST + 1>;

struct Vrnres {
  // Series.
  Serbuf r1310{};  // trend-cycle
  Serbuf r1201{};  // seasonal component
  Serbuf r1309{};  // seasonally adjusted series
  Serbuf r1312{};  // irregular
  Serbuf r1313{};  // transitory component
  Serbuf r1311{};  // combined adjustment factors
  Serbuf r1203{};  // stochastic seasonally adjusted series
  Serbuf r1204{};  // stochastic irregular
  Serbuf r2021{}, r2022{}, r2023{}, r2024{};  // pseudo-innovations: trend-cycle, seasonal, transitory, SA
  // Made from r1309 by the forcing on this path (composite/vornfr): the
  // adjusted series with forced yearly totals and the rounded one.
  Serbuf safin{}, sarnd{};
  Serbuf r2501{};  // cycle of the Hodrick-Prescott split of the trend-cycle
  Serbuf r2502{};  // its long-term trend
  // Standard errors of the trend-cycle, seasonal, transitory and SA
  // series, each followed by those of its forecasts (1256, 1258, 1259,
  // 1257), with the position of the last value stored.
  Serbuf r2200{}, r2201{}, r2202{}, r2203{};
  int n2200 = 0, n2201 = 0, n2202 = 0, n2203 = 0;
  // Forecasts of the SA series, trend-cycle, seasonal, irregular and
  // transitory component, from element 1, with their counts.
  Vrnvec r1409{}, r1410{}, r1411{}, r1412{}, r1413{};
  int n1409 = 0, n1410 = 0, n1411 = 0, n1412 = 0, n1413 = 0;
  // The differenced series after transformation and prior adjustment,
  // element i at i, with one less than the number of values stored.
  Serbuf r3001{};
  int n3001 = 0;
  // The extended residuals from element 1, with their count.
  Serbuf r2049{};
  int n2049 = 0;
  // Orders of the model the module used: degrees p, q, bp x period,
  // bq x period; differencing orders d, D.  Missing (NOTSET) until the
  // module hands them over, which it does only for a decomposition it
  // accepted: read as 0 they would be a model (0 0 0) the module never
  // used.
  int i1010 = NOTSET, i1011 = NOTSET, i1012 = NOTSET, i1013 = NOTSET, i1016 = NOTSET,
      i1017 = NOTSET;
  // Standard errors of the regular AR, regular MA, seasonal AR and
  // seasonal MA coefficients, element i at i.
  std::array<double, 3 + 1> r1110{}, r1111{}, r1112{}, r1113{};
  // Component models: numerator and denominator polynomials of the
  // trend-cycle, seasonal, transitory and SA series models (their lengths
  // in vrnhst.vrnlen, the innovation variances in vrnhst.vrnsum).
  std::array<double, 8 + 1> r2001{}, r2002{};
  std::array<double, 27 + 1> r2004{}, r2005{};
  std::array<double, 32 + 1> r2007{};
  std::array<double, 17 + 1> r2008{};
  std::array<double, 32 + 1> r2011{};
  std::array<double, 20 + 1> r2012{};
  // Wiener-Kolmogorov filter weights: trend-cycle, SA series, seasonal,
  // transitory, irregular (lengths in vrnhst.vrnlen).
  Vrnvec r2014{}, r2015{}, r2016{}, r2017{}, r2018{};
  // Extended residuals: kurtosis and its standard error, normality test,
  // skewness and its standard error, standard deviation, Durbin-Watson
  // and Friedman statistics of the residual report; Durbin-Watson and
  // Friedman statistics of the decomposition stage.
  double r1042 = 0, r1043 = 0, r1044 = 0, r1045 = 0, r1046 = 0, r1047 = 0, r1048 = 0,
         r1049 = 0, r1950 = 0, r1951 = 0;
  // Total squared errors of the MA factorisation: trend-cycle, seasonal,
  // transitory, SA series model.
  double r1900 = 0, r1901 = 0, r1902 = 0, r1903 = 0;
  // Variances of the component, its theoretical estimator and its
  // empirical estimate: trend-cycle, SA series, irregular, seasonal.
  double r1910 = 0, r1911 = 0, r1912 = 0, r1913 = 0, r1914 = 0, r1915 = 0, r1916 = 0,
         r1108 = 0, r1109 = 0, r1917 = 0, r1918 = 0, r1919 = 0;
  // Percentage reduction of the revision's standard error after 1 to 5
  // more years: trend-cycle, SA series.
  std::array<double, 5 + 1> r1517{}, r1518{};
  // The two scalars and the vectors of the error analysis (vectors in the
  // order of their flag positions, VF1133 on, from element 1).
  double r1103 = 0, r1106 = 0;
  std::array<Vrnvec, PVERR + 1> rerr{};
  // Periods with significant seasonality: historical, concurrent and
  // forecast estimators.
  int i2051 = 0, i2052 = 0, i2053 = 0;
};

extern Vrnres vrnres;

// vrnwrt: set before the signal-extraction path writes its series (the
// analysis sequence as the module's stage starts: every writer of vrnres
// runs inside that stage; the regARIMA stage as it hands the module its
// input series, vrnhst.vrnsrs).  While it is false vrnres and vrnsrs
// hold what their last reset left, so inifac's reset skips them; the
// reset clears the mark.
extern bool vrnwrt;

}  // namespace hv
