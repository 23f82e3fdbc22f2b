/*
** f3gen: table F 3, the monitoring and quality assessment statistics,
** from mqrec (see f2stat.h), in the normal, the compact (-r) and the
** 132-column (-w) layouts.
**
** Invariant: the statistics printed are the first nmstat of mqrec, M6
** left out for the trend type; every value is printed as mqrec holds it
** (clipped to [0, 3] by mstats).
*/
#include <string>
#include <string_view>

#include "output/ttlwrd.h"
#include "platform/fmtio.h"
#include "records/mqrec.h"
#include "tessel/f2stat.h"

namespace hv {

namespace {

// Works by shrinking the view from the right, so nothing is copied and the result stays valid only
// as long as the characters it was made from. Leading blanks are kept, and a text of blanks alone
// ends as an empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The verdict of q in the four bands: 0 accepted .. 3 rejected.
int band(double q) {
  // The comparisons are strict, so a value on a limit falls in the worse band: 0.8 gives 1, 1.0
  // gives 2 and 1.2 gives 3. A q that is not a number fails all three tests and comes out as 3,
  // rejected.
  if (q < 0.8) return 0;
  if (q < 1.0) return 1;
  if (q < 1.2) return 2;
  return 3;
}

}  // namespace

// Makes one pass over the statistics and then writes the verdict lines, computing nothing itself,
// so mstats must have filled mqrec first. When wide and cmpct are both set, the heading and the
// statistics take the wide form, while the verdicts take the compact indent and drop their blank
// lines, because cmpct is tested first there.
void f3gen(int unit, int sp, int type, bool wide, bool cmpct) {
  const auto& m = mqrec.mstat;
  // The trailing blanks must go because the word is set inside running text, and the M5 sentence
  // puts an 's' directly after it.
  const std::string_view per = trim(ttlwrd.perwrd);
  // w1 and w2 complete the M1 sentence: "one quarter span" when sp is 4, "three months span" for
  // any other sp.
  const std::string_view w1 = sp == 4 ? "one" : "three";
  const std::string_view w2 = sp == 4 ? "quarter" : "months";
  // Separate spacing lines belong to the normal layout alone: the wide formats carry their blank
  // lines as trailing slashes, and the compact layout runs the statistics together.
  const bool gaps = !wide && !cmpct;

  // Heading.
  if (wide)
    wrtfmt(unit, "(7X,'All the measures below are in the range from 0 to 3 with an acceptance region from 0 to 1.')");
  else if (cmpct)
    wrtfmt(unit, "(6X,'The measures below are between 0 and 3; acceptance region from 0 to 1.',/)");
  else
    wrtfmt(unit, "(7X,'All the measures below are in the range from 0 to 3 with an ',/,7x,'acceptance region from 0 to 1.',/)");

  // The statistics, each followed in the normal layout by its own blank
  // lines: two after M1, M4, M7, M8, M9, one after M2, M3, M5, M6, three
  // after M10.
  auto gap = [&](int i) {
    // A format of n slashes ends n + 1 lines, so "()" leaves one blank line, "(/)" two and "(//)"
    // three. Nothing follows M11, since the verdict part brings its own spacing.
    if (!gaps) return;
    if (i == 1 || i == 4 || i == 7 || i == 8 || i == 9)
      wrtfmt(unit, "(/)");
    else if (i == 10)
      wrtfmt(unit, "(//)");
    else if (i != 11)
      wrtfmt(unit, "()");
  };
  // The index is both the slot in mstat, whose slot 0 is not read, and the number of the statistic
  // that selects its text below.
  for (int i = 1; i <= mqrec.nmstat; ++i) {
    // The continue also skips the gap of M6, so no stray blank line is left. The others keep their
    // numbers: the list then runs from 5 straight to 7.
    if (i == 6 && type >= 2) continue;
    const double v = m[static_cast<std::size_t>(i)];
    switch (i) {
      case 1:
        // The arguments must follow the order of the edit descriptors, which differs between the
        // layouts. The wide line has both words before the value, hence w1, w2, v; the narrow one
        // breaks the sentence after w1 to put the value at column 68, hence w1, v, w2.
        if (wide)
          wrtfmt(unit, "(4X,'1. The relative contribution of the irregular over ',a,       ' ',a,' span (from Table F 2.B).',T99,'M1  = ',F6.3,//)", w1, w2, v);
        else
          wrtfmt(unit, "(4X,                                                               '1. The relative contribution of the irregular over ',a,          T68,'M1  = ',F6.3,/,7x,a,' span (from Table F 2.B).')", w1, v, w2);
        break;
      case 2:
        if (wide)
          wrtfmt(unit, "(4X,'2. The relative contribution of the irregular component to the stationary portion of',t99,'M2  = ',f6.3,/,8x,             'the variance (from Table F 2.F).',//)", v);
        else
          wrtfmt(unit, "(4X,                                                               '2. The relative contribution of the irregular component',        t68,'M2  = ',f6.3,/,7x,'to the stationary portion of ',           'the variance (from Table ',/,7x,'F 2.F).')", v);
        break;
      case 3:
        // The period word appears twice before the value and twice after it in both layouts, so
        // per is passed four times around v.
        if (wide)
          wrtfmt(unit, "(4X,'3. The amount of ',a,' to ',a,' change in the ',              'irregular component as compared to the',T99,'M3  = ',            F6.3,/,8X,'amount of ',a,' to ',a,' change in the trend-',        'cycle (from Table F2.H).',/)", per, per, v, per, per);
        else
          wrtfmt(unit, "(4X,'3. The amount of ',a,' to ',a,' change in the ',              'irregular',t68,'M3  = ',F6.3,/,7x,                               'component as compared to the amount of ',a,' to ',a,/,7x,        'change in the trend-cycle (from Table F2.H).')", per, per, v, per, per);
        break;
      case 4:
        if (wide)
          wrtfmt(unit, "(4X,'4. The amount of autocorrelation in the irregular as described by the average duration',T99,'M4  = ',F6.3,/,8X,          'of run (Table F 2.D).',/)", v);
        else
          wrtfmt(unit, "(4X,'4. The amount of autocorrelation in the irregular as',        t68,'M4  = ',F6.3,/,7x,'described by the average duration',       ' of run (Table F 2.D).')", v);
        break;
      case 5:
        if (wide)
          wrtfmt(unit, "(4X,'5. The number of ',a,'s it takes the change in the trend-cycle to surpass the amount',T99,'M5  = ',F6.3,/,8X,               ' of change in the irregular (from Table F 2.E).',/)", per, v);
        else
          wrtfmt(unit, "(4X,'5. The number of ',a,'s it takes the change in the ',         'trend-',t68,'M5  = ',F6.3,/,7x,'cycle to surpass the ',          'amount of change in the irregular',/,7x,                         '(from Table F 2.E).')", per, v);
        break;
      case 6:
        if (wide)
          wrtfmt(unit, "(4X,'6. The amount of year to year change in the irregular as compared to the amount of year',T99,'M6  = ',F6.3,/,8X,         'to year change in the seasonal (from Table F 2.H).',/)", v);
        else
          wrtfmt(unit, "(4X,                                                               '6. The amount of year to year change in the irregular as',       t68,'M6  = ',F6.3,/,7x,'compared to the amount of year to',       ' year change in the',/,7x,'seasonal (from Table F 2.H).')", v);
        break;
      case 7:
        if (wide)
          wrtfmt(unit, "(4X,'7. The amount of moving seasonality present relative to the amount of stable',T99,'M7  = ',F6.3,/,8X,                    'seasonality (from Table F 2.I).',/)", v);
        else
          wrtfmt(unit, "(4X,                                                               '7. The amount of moving seasonality present relative to',        t68,'M7  = ',F6.3,/,7x,'the amount of stable seasonality ',       '(from Table F 2.I).')", v);
        break;
      case 8:
        if (wide)
          wrtfmt(unit, "(4X,'8. The size of the fluctuations in the seasonal component throughout the whole series.',T99,'M8  = ',F6.3,//)", v);
        else
          wrtfmt(unit, "(4X,                                                              '8. The size of the fluctuations in the seasonal component',       t68,'M8  = ',F6.3,/,7x,'throughout the whole series.')", v);
        break;
      case 9:
        if (wide)
          wrtfmt(unit, "(4X,'9. The average linear movement in the seasonal component throughout the whole series.',T99,'M9  = ',F6.3,//)", v);
        else
          wrtfmt(unit, "(4X,                                                               '9. The average linear movement in the seasonal component',       t68,'M9  = ',F6.3,/,7x,'throughout the whole series.')", v);
        break;
      case 10:
        if (wide)
          wrtfmt(unit, "(3X,'10. Same as 8, calculated for recent years only.',t99,        'M10 = ',F6.3,//)", v);
        else
          wrtfmt(unit, "(3X,'10. Same as 8, calculated for recent years only.',t68,        'M10 = ',F6.3)", v);
        break;
      // Stands for M11, the last text there is. It relies on nmstat being at most 11: a higher
      // index would be printed under the M11 label.
      default:
        if (wide)
          wrtfmt(unit, "(3X,'11. Same as 9, calculated for recent years only.',T99,        'M11 = ',F6.3)", v);
        else
          wrtfmt(unit, "(3X,'11. Same as 9, calculated for recent years only.',t68,        'M11 = ',F6.3)", v);
        break;
    }
    gap(i);
  }

  // The verdicts.
  const std::string ind(cmpct ? 2 : wide ? 30 : 10, ' ');
  // Spacing for the verdict lines: unlike gap it also writes in the wide layout, and only cmpct
  // turns it off.
  auto blank = [&] {
    if (!cmpct) wrtfmt(unit, "()");
  };
  blank();
  const double q = mqrec.qstat;
  // The band is chosen from the full value but F5.2 prints it rounded, so the two can seem to
  // disagree at a limit: 0.996 is below 1.0 and is conditionally accepted, yet it is printed as
  // 1.00.
  switch (band(q)) {
    // This format alone opens with a slash, so an accepted Q gets one more line break above it
    // than the other verdicts, in the compact layout as well.
    case 0: wrtfmt(unit, "(/,a,'*** ACCEPTED *** at the level  ',F5.2)", ind, q); break;
    case 1: wrtfmt(unit, "(a,'*** CONDITIONALLY ACCEPTED *** at the level ',F5.2)", ind, q); break;
    case 2: wrtfmt(unit, "(a,'*** CONDITIONALLY REJECTED *** at the level ',F5.2)", ind, q); break;
    default: wrtfmt(unit, "(a,'*** REJECTED *** at the level ',F5.2)", ind, q); break;
  }
  // The blank line is written inside the test, so a run without failures does not leave two blank
  // lines between the verdicts.
  if (mqrec.nmfail > 0) {
    blank();
    wrtfmt(unit, "(a,'*** Check the ',i2,' above measures which failed.')", ind, mqrec.nmfail);
  }
  blank();
  const double q2 = mqrec.q2stat;
  // Graded by the same limits as Q but independently of it, so the two verdicts may differ: a Q of
  // 1.05 is conditionally rejected while a Q without M2 of 0.95 is conditionally accepted.
  switch (band(q2)) {
    case 0: wrtfmt(unit, "(a,'*** Q (without M2) = ',f5.2,'  ACCEPTED.')", ind, q2); break;
    case 1: wrtfmt(unit, "(a,'*** Q (without M2) = ',f5.2,'  CONDITIONALLY ACCEPTED.')", ind, q2); break;
    case 2: wrtfmt(unit, "(a,'*** Q (without M2) = ',f5.2,'  CONDITIONALLY REJECTED.')", ind, q2); break;
    default: wrtfmt(unit, "(a,'*** Q (without M2) = ',f5.2,'  REJECTED.')", ind, q2); break;
  }
  if (!cmpct) wrtfmt(unit, "(/)");
}

}  // namespace hv
