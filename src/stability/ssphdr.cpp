/*
** ssphdr and ssftst: the S 0 summary of the sliding spans and the table
** of the D 8 seasonality tests of each span, with their diagnostics keys
** (contracts in sspans.h).
**
** The tests are computed by each span's run of the moving-average method
** into tstrec's span slots (DNOTST and NOTSET before the run, so a span
** whose test could not be made shows no value of another span).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/frcopt.h"
#include "records/optrec.h"
#include "records/tstrec.h"
#include "stability/sspans.h"

namespace hv {

// Reports the sliding-spans analysis as text in the main output and as keys in the diagnostics
// file. ssphdr describes the options and span layout that it finds in sscom, sspopt and its
// arguments, while ssftst tabulates the seasonality tests that each span's run left in tstrec,
// with ssm7 deriving one more figure per span from them. In both routines lsave governs the keys
// and lprint the text, independently of each other. Nothing here changes those records, so the
// layout must be complete before ssphdr is called and the spans must have run before ssftst.
void ssphdr(std::string_view sername, int cmpsta, int numspans, int length, const int* fixcodes,
            int fixcount, bool lyy, bool liyy, int fixmdl, bool ldiff, bool lnspan, bool llength,
            bool lprint, bool lsave) {
  const Sscom& s = sscom;
  // 1. Keys.
  if (lsave) {
    // The keys come ahead of the lprint test that leaves the routine, so a run that saves without
    // printing still gets them.
    const int u = iounit.udgunt;
    wrtfmt(u, "(a,': ',a)", "sspans", "yes");
    wrtfmt(u, "('ssa: ',4I5)", numspans, length, s.ssper, s.ssyr);
    std::array<double, 5> cut{};
    // sscutt is read from row 1 while cut counts from 0, hence the shift by one; only column 0 of
    // each row is written.
    for (std::size_t k = 1; k <= 5; ++k) cut[k - 1] = sspopt.sscutt[k][0];
    wrtfmt(u, "('sscut: ',5F7.2)", cut[0], cut[1], cut[2], cut[3], cut[4]);
    // The key says yes for state 1 alone: held fixed (-1), span too short (-2) and not compared
    // (0) all come out as no. The notes in step 11 tell the first two apart.
    wrtfmt(u, "(a,': ',a)", "sstd", s.sstd == 1 ? "yes" : "no");
    wrtfmt(u, "(a,': ',a)", "ssdiff", ldiff ? "yes" : "no");
  }
  // 2. The summary itself.
  if (!lprint) return;
  const int o = iounit.outunt;
  // 3. Title.
  if (cmpsta < 5)
    wrtfmt(o, "(//,'  Sliding spans analysis',//,                                 '  S 0.   Summary of options selected for this run',//)");
  else if (cmpsta == 5)
    wrtfmt(o, "(//,'  Sliding spans analysis:Direct seasonal adjustment',         //,'  S 0.   Summary of options selected for this run',//)");
  // 4. Number and length.
  const std::string set = "(set by user)", none(13, ' ');
  // none is 13 blanks, the length of "(set by user)", so the line keeps its width whether or not
  // the user gave the value.
  wrtfmt(o, "('  ',a,' of spans : ',i5,3x,a)", "Number", numspans, lnspan ? set : none);
  wrtfmt(o, "('  ',a,' of spans : ',i5,3x,a)", "Length", length, llength ? set : none);
  // 5. The first observation of span 1 and the first comparison date.
  const bool later = s.ssny + s.ssper < s.ssfrow;
  // Only monthly and quarterly series have a wording for these dates; for any other ssny both
  // dates are left out.
  if (s.ssny == 12) {
    wrtfmt(o, "('  Month of first observation in first span : ',i5,/,             '  Year  of first observation in first span : ',i5)",
           s.ssper, s.ssyr);
    // The first observation lies in store row ssper, so later is true when comparison starts more
    // than one year after it. With ssny 12 and ssper 1, a first comparison row of 13 prints
    // nothing more, while row 25 (25 > 13) adds these two lines.
    if (later)
      wrtfmt(o, "('  Month of first observation used in sliding spans ',            'comparison : ',i5,/,                                             '  Year  of first observation used in sliding spans ',            'comparison : ',i5)",
             s.ssfper, s.ssfyr);
  } else if (s.ssny == 4) {
    wrtfmt(o, "('  Quarter of first observation in first span : ',i5,/,           '  Year    of first observation in first span : ',i5)",
           s.ssper, s.ssyr);
    if (later)
      wrtfmt(o, "('  Quarter of first observation used in sliding spans ',          'comparison : ',i5,/,                                             '  Year    of first observation used in sliding spans ',          'comparison : ',i5)",
             s.ssfper, s.ssfyr);
  }
  // 6. The series name.
  wrtfmt(o, "('  Name of series being adjusted : ',a8)", sername.substr(0, std::min<std::size_t>(8, sername.size())));
  // 7. Trading day and forced totals.
  if (s.sstd == 1) wrtfmt(o, "('  Trading day factors analyzed')");
  if ((s.sstd == 1 || s.sshol == 1 || adjopt.tslmod == 1) && frcopt.frctyp > 0)
    wrtfmt(o, "('  Seasonally adjusted series with revised yearly totals used in this analysis.')");
  // 8. Year-to-year changes.
  if (lyy)
    wrtfmt(o, "('  Year-to-year changes analyzed',a)",
           liyy ? " for direct and indirect seasonal adjustments."
                : (cmpsta == 5 ? " for direct seasonal adjustments only." : "."));
  else if (liyy)
    wrtfmt(o, "('  Year-to-year changes analyzed',a)", " for indirect seasonal adjustments only.");
  // 9. What the spans held fixed.
  if (fixmdl == 1) {
    // A fixed model holds every regression coefficient, so this one line replaces the list of
    // single groups even when fixreg codes are present.
    wrtfmt(o, "('  regARIMA model coefficients held fixed during ',               'sliding spans analysis.')");
  } else if (fixcount > 0) {
    wrtfmt(o, "('  Regressors held fixed during sliding spans analysis:')");
    // Indexed by the fixreg code itself, 1 to 4; slot 0 is a filler so that no shift is needed.
    static constexpr std::array<const char*, 5> what{"", "Trading Day", "Holiday",
                                                     "User-defined regressors", "Outliers"};
    // The codes start in slot 1 of the caller's array, so fixcodes must reach index fixcount. A
    // code outside 1 to 4 is passed over because it has no text in the table.
    for (int i = 1; i <= fixcount; ++i) {
      const int c = fixcodes[i];
      if (c >= 1 && c <= 4) wrtfmt(o, "('    -  ',a)", what[static_cast<std::size_t>(c)]);
    }
  }
  // 10. Fewer than four spans.
  if (numspans < 4)
    wrtfmt(o, "(/,' WARNING: ',a,', fewer than four spans have been used',        /,10x,'to compile the measures generated below.',//,              10x,'In this situation, the threshold values used to ',           'determine',/,                                                    10x,'adjustability (15%, 25%, 40%) which appear with ',           'the summary',/,                                                  10x,'tables should be lowered.')",
           lnspan ? "By choice of the user" : "Due to the series length");
  // 11. Fixed effects and short spans.
  if (s.sstd == -1 && s.sshol > 0) {
    // nothing more
  } else if (s.sstd == -1) {
    // The note goes to the error file as well as the output. It says that the adjusted series has
    // the same statistics as the seasonal factors, which is why the branch above keeps silent when
    // holiday effects are still being compared.
    for (int u : {o, iounit.errunt})
      wrtfmt(u, "(/,' NOTE: Since the trading day coefficients are fixed ',         'in the sliding spans',/,                                         '       analysis, the trading day statistics of the ',            'sliding spans analysis',/,'       are not printed.',          //,'       In addition, the spans statistics for the ',              'seasonally adjusted',/,                                          '       series have the same values as the ',                     'corresponding statistics',/,                                     '       for the seasonal factors.  In this case, the ',           'statistics for the',/,                                           '       seasonally adjusted series are not printed.',/)");
  } else if (s.sstd <= 0 && s.sshol == -1) {
    // State -1 for trading day was taken by the branches above, so sstd is 0 or -2 here (not
    // compared, or span too short) and holiday is the only effect held.
    for (int u : {o, iounit.errunt})
      wrtfmt(u, "(/,' NOTE: Since the holiday coefficients are fixed in ',          'the sliding spans analysis,',/,                                  '       the spans statistics for the seasonally adjusted ',       'series have',/,                                                  '       the same values as the corresponding statistics ',        'for the seasonal',/,                                             '       factors.  In this case, the statistics for the ',         'seasonally adjusted',/,                                          '       series are not printed.',/)");
  }
  // This test stands apart from the chain above, so with sstd -2 and sshol -1 both the holiday
  // note and this message appear. When both states are -2 a single message names both effects. The
  // text only informs: the routine then returns normally.
  if (s.sstd == -2)
    wrtfmt(o, "(/,' ERROR: Length of sliding span is too short for ',               a,' estimation.',                                               /,'        At least five years of data are needed.')",
           s.sshol == -2 ? "trading day and holiday" : "trading day");
  else if (s.sshol == -2)
    wrtfmt(o, "(/,' ERROR: Length of sliding span is too short for ',               a,' estimation.',                                               /,'        At least five years of data are needed.')",
           "holiday");
}

// Each of the two terms is capped at 9, so the result cannot exceed 3. With fs = 7 and fm = 7 the
// terms are 1 and 3, giving the square root of 2, about 1.41; with fs = 0.5 and fm = 2 they would
// be 14 and 12, both become 9, and the result is 3. Writing the first test as a negated comparison
// also turns a NaN fs into DNOTST, and the second test catches the missing-value marker whatever
// its sign.
double ssm7(double fs, double fm) {
  if (!(fs > 0.0) || fpeq(fs, DNOTST)) return DNOTST;
  const double a = std::min(7.0 / fs, 9.0), b = std::min(3.0 * fm / fs, 9.0);
  return std::sqrt((a + b) / 2.0);
}

void ssftst(int numspans, bool lprint, bool lsave) {
  // The bound protects the arrays of PSPAN + 1 slots and also keeps the count to one digit, which
  // the i1 in the formats built below relies on.
  assert(numspans >= 1 && numspans <= PSPAN);
  const Tstrec& t = tstrec;
  const auto n = static_cast<std::size_t>(numspans);
  // 1. Marks and M7 of each span.
  std::array<std::string, PSPAN + 1> mark;
  std::array<double, PSPAN + 1> m7{};
  for (std::size_t j = 1; j <= n; ++j) {
    // Codes 0, 1 and 2 have marks; any other value, such as the NOTSET of a span without a test,
    // gives three blanks so that the a3 column keeps its place.
    const int c = t.spids[j];
    mark[j] = c == 0 ? "yes" : c == 1 ? "???" : c == 2 ? " no" : "   ";
    m7[j] = ssm7(t.spfsd8[j], t.spfmsf[j]);
  }
  // Span values start in slot 1, so the pointer skips the unused slot 0 before numspans values are
  // added.
  auto reals = [&](FmtItems<PSPAN + 1>& it, const std::array<double, PSPAN + 1>& v) {
    it.reals(v.data() + 1, numspans);
  };
  // 2. The table.
  if (lprint) {
    const int o = iounit.outunt;
    wrtfmt(o, "(//,5x,'Summary of tests for stable and moving ',                  'seasonality from table D8 for each span',/)");
    // The repeat count is written into the format at run time: for three spans the result is
    // (28x,3(7x,a6)). Every column is 13 wide in this and the three formats that follow.
    const std::string thd = fmtstr("('(28x,',i1,'(7x,a6))')", numspans);
    const std::string trw = fmtstr("('(5x,a20,6x,',i1,'(2x,f8.2,3x))')", numspans);
    const std::string tm7 = fmtstr("('(5x,a,24x,',i1,'(2x,f8.2,3x))')", numspans);
    // The label of 25 characters plus 5 blanks makes 30, and 8 blanks and the mark end the first
    // column at position 41. The heading (28 + 13) and the number rows (31 + 10) end there too, so
    // changing a label's length shifts its row.
    const std::string tid = fmtstr("('(5x,a,',i1,'(8x,a3,2x))')", numspans);
    static constexpr std::array<const char*, PSPAN + 1> head{"", "Span 1", "Span 2", "Span 3", "Span 4"};
    FmtItems<PSPAN + 1> h;
    for (std::size_t j = 1; j <= n; ++j) h.text(head[j]);
    wrtitm(o, thd, h);
    // Each list takes its label first and then one item per span, in the order the format consumes
    // them; PSPAN + 1 items is therefore exactly enough for four spans.
    FmtItems<PSPAN + 1> fs, fm, mm, id;
    fs.text("Stable seasonality  ");
    reals(fs, t.spfsd8);
    wrtitm(o, trw, fs);
    wrtfmt(o, "(' ')");
    fm.text("Moving seasonality  ");
    reals(fm, t.spfmsf);
    wrtitm(o, trw, fm);
    wrtfmt(o, "(' ')");
    mm.text("m7");
    reals(mm, m7);
    wrtitm(o, tm7, mm);
    wrtfmt(o, "(' ')");
    id.text("Identifiable seasonality?");
    for (std::size_t j = 1; j <= n; ++j) id.text(mark[j]);
    wrtitm(o, tid, id);
    wrtfmt(o, "(' ')");
    wrtfmt(o, "(/,10x,'yes = Identifiable seasonality probably present',/,        10x,'??? = Identifiable seasonality probably not present',        /,10x,' no = Identifiable seasonality not present',//)");
  }
  // 3. Keys.
  if (lsave) {
    const int u = iounit.udgunt;
    const std::string tr = fmtstr("('(a,',i1,'(3x,f8.2))')", numspans);
    // Marks take 8 + 3 positions, the same 11 as the 3 + 8 of the numbers, so the fields have
    // equal width in all four keys.
    const std::string ta = fmtstr("('(a,',i1,'(8x,a3))')", numspans);
    FmtItems<PSPAN + 1> fs, fm, mm, id;
    fs.text("ssfstab:");
    reals(fs, t.spfsd8);
    wrtitm(u, tr, fs);
    fm.text("ssfmov:");
    reals(fm, t.spfmsf);
    wrtitm(u, tr, fm);
    mm.text("ssm7:");
    reals(mm, m7);
    wrtitm(u, tr, mm);
    id.text("ssident:");
    for (std::size_t j = 1; j <= n; ++j) id.text(mark[j]);
    wrtitm(u, ta, id);
  }
}

}  // namespace hv
