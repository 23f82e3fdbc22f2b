/*
** The module's summary of one series (vssum) and the run's counts of the
** module's outcomes (vscnts).  The stages of the module write the summary
** field by field; the driver reads it for the summary rows and files of
** the series and counts the outcome with vscnt at the end of the series.
**
** Lifetimes: vssum series (vsrst1 and vsrst2 reset fields 1 to 42 when the
** driver begins a series; field 43, sigsea, keeps its value until vsfl43
** sets it again); vscnts run (vscnt0 once at the start of the run, then
** vscnt once per series and the input validation for counters 17 to 19).
** Invariant: counters 14 to 16 are -1 from the first series whose period is
** neither 4 nor 12 to the end of the run.
*/
#pragma once

#include <array>

namespace hv {

// The summary of the series: fields 1 to 43 of the module's summary rows.
struct Vssum {
  double sda = 0.0;    //  1 SD(a): innovations of the model decomposed
  int mcol = 0;        //  2 the value of column m, ahead of the orders
  int p = 0, d = 0, q = 0, bp = 0, bd = 0, bq = 0;  // 3-8 orders of the model decomposed
  char chkacf = '0';   //  9 check on the autocorrelations of the estimators: 'E' failed
  char chkccf = '0';   // 10 check on their cross-correlations: 'E' failed
  // 11-15 deterministic effect assigned to the trend-cycle, seasonal,
  // irregular, transitory component and SA series: 'Y' or 'N'.
  char dettc = 'N', dets = 'N', detu = 'N', dettr = 'N', detsa = 'N';
  char pread = 'N';    // 16 preadjusted (column Pread.)
  char mdlchg = 'N';   // 17 the module changed the model: 'Y'
  char mdlapx = 'N';   // 18 the model was approximated (no admissible decomposition): 'Y'
  char spcfac = '0';   // 19 spectral factorisation failed: 'E'
  // 20-24 standard deviations of the innovations of the trend-cycle,
  // seasonal (above 0: the series has a seasonal component), transitory
  // (or stochastic trading-day), irregular and SA series.
  double sdtc = 0.0, sds = 0.0, sdtr = 0.0, sdu = 0.0, sdsa = 0.0;
  double setc = 0.0, sesa = 0.0;  // 25-26 standard errors of the concurrent estimates
  double rvtc = 0.0, rvsa = 0.0;  // 27-28 standard errors of their revisions
  // 29-32 convergence of the trend-cycle and SA estimators after one and
  // five years, in percent.
  double cv1tc = 0.0, cv1sa = 100.0, cv5tc = 0.0, cv5sa = 100.0;
  double gr1tc = 0.0, gr1sa = 0.0;  // 33-34 standard errors of the one-period rates of growth
  double grytc = 0.0, grysa = 0.0;  // 35-36 the same of the annual centred rates
  double colx = 0.0;                // 37 the rates-of-growth value of column X
  double daatc = 0.0, daasa = 0.0;  // 38-39 DAA of the trend-cycle and SA series
  // 40-42 periods with significant seasonality (95%): historical,
  // preliminary and next year's forecast estimators.
  int nsigh = 0, nsigp = 0, nsigf = 0;
  int sigsea = 0;      // 43 seasonality detected and significant (vsfl43)
};

// The outcome counters, 1 to 19 (slot 0 unused).
inline constexpr int NVSCNT = 19;
// Counters 17 to 19: series adjusted by the model-based method, by the
// moving-average method, and not adjusted.
inline constexpr int VSCMB = 17, VSCMA = 18, VSCNSA = 19;
struct Vscnts {
  std::array<int, NVSCNT + 1> cnt{};
  // The series tested for residual seasonality (counted with period 4 or
  // 12): with none, counters 14 to 16 hold 0 without meaning a verdict.
  int ntest = 0;
};

extern Vssum vssum;
extern Vscnts vscnts;

// vsst18: field 18 := c; 1.0 ('Y' or 'y') or 0.0 is handed to putres under
// code 1019.
void vsst18(char c);

// vsfl43: field 43 := 1 when nhigh > 0 (periods whose seasonality test
// reaches 3), or nsig > 1 (periods significant at 95% in the historical
// estimator), or nsig = 1 with mq <= 11; else 0.  Returns the value set.
int vsfl43(int nsig, int nhigh, int mq);

// vsrst1, vsrst2: fields 1 to 19, 20 to 42 to their start values.
void vsrst1();
void vsrst2();

// vscnt0: the 19 counters and the tested count := 0.
void vscnt0();

// vscnt: count the series that the summary describes.  Counters 1, 2 by
// fields 17, 18 ('Y' either case); with skip nonzero (a series the module
// did not treat) nothing more.  Otherwise with a seasonal component (field
// 21 > 0) counter 3, counters 9, 10, 11 when fields 21, 26, 28 exceed 0.75,
// 0.95, 0.8 times SD(a) (the outcomes of 9 and 11 also go to putres under
// codes 1601 and 1603), counter 12 when field 43 <= 0; with field 22 > 0
// counter 5 when stochtd is 1 (stochastic trading day modelled), else 4;
// counters 6, 7, 8 by fields 19, 9, 10 ('E' either case); counter 13 when
// field 39 > 1.  acf, np, spec (1 found, 0 not) add to counters 14 to 16
// when mq is 4 or 12 and the counter is not -1 (and the series counts as
// tested); any other mq sets the three to -1.
void vscnt(int mq, int stochtd, int acf, int np, int spec, int skip);

}  // namespace hv
