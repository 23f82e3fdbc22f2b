/*
** revhdr: table R 0, the summary of the options the revision history runs
** with (contract in history.h).  It is printed after the options were
** checked, so it shows the estimates, lags, dates and model treatment the
** analysis really uses.
*/
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "stability/history.h"

namespace hv {

namespace {

// One "(5x,5i5)" line of the n values of list (slot 1 on).
template <std::size_t N>
void lag_line(int o, const std::array<int, N>& list, int n) {
  // At most five values fit the one line the format describes, so a longer list is cut after slot
  // 5. Slot 0 of the list is never read.
  FmtItems<5> it;
  for (int i = 1; i <= n && i <= 5; ++i) it.integer(list[static_cast<std::size_t>(i)]);
  wrtitm(o, "(5x,5i5)", it);
}

}  // namespace

// Writes the table top to bottom on the output unit, taking nearly everything from hstopt; the
// arguments supply only what the caller worked out for this run. A date label that sets
// runctl.errflg ends the routine midway, with the earlier sections already written.
void revhdr(bool lprint, bool lyrlags, bool lsadj, bool lmodel, bool lmdl, int sp,
            const Date& mspend, int cmpsta) {
  const Hstopt& h = hstopt;
  if (!lprint) return;
  // hstarm and hsttd are not among these switches: coefficient histories are listed below only
  // when at least one of the other quantities is also requested.
  if (!(h.hstsa || h.hstsf || h.hstsac || h.hsttr || h.hsttrc || h.hstaic || h.hstfc)) return;
  const int o = iounit.outunt;
  const bool aggregate = cmpsta == CMPCMP;
  const bool indirect = cmpst.hcmpst > 0;

  // 1, 2, 3. The heading and the estimates.
  wrtfmt(o, "(//,'  R 0   Summary of options selected for revisions ',             'history analysis.',                                           //,'  History analysis performed for the following:',/,              '  ---------------------------------------------')");
  auto line = [o](std::string_view s) { wrtfmt(o, "(5x,'- ',a)", s); };
  if (h.hstsa)
    line(aggregate ? (indirect ? "Direct and Indirect Seasonally Adjusted Series"
                               : "Direct Seasonally Adjusted Series")
                   : "Final Seasonally Adjusted Series");
  if (h.hstsac) line("Changes in Final Seasonally Adjusted Series");
  if (h.hsttr) line("Final Trend-Cycle Component");
  if (h.hsttrc) line("Changes in Final Trend Cycle Component");
  if (h.hstaic) line("AIC");
  if (h.hstfc) line("Forecast Errors");
  if (h.hstarm) line("ARMA Model Coefficients");
  if (h.hsttd) line("Trading Day Coefficients");
  wrtfmt(o, "(' ')");

  // 4. Why the aggregate has no indirect history.
  if (aggregate && h.hstsa && !indirect) {
    wrtfmt(o, "('  History analysis was not performed on the ',                   'Indirect Seasonally Adjusted Series ',/                          '  for one of the following reasons:')");
    const char* why[][2] = {
        {"Identical starting dates not provided for the history analysis of all", "the components;"},
        {"History analysis of seasonal adjustments not specified for all the", "components;"},
        {"Starting date specified for total series doesn't match starting date for",
         "the component series;"}};
    // Each reason is split by hand over two lines. The bullet line puts its text after five blanks
    // and "- ", so the 7x of the second line aligns the continuation under it.
    for (const auto& w : why) {
      line(w[0]);
      wrtfmt(o, "(7x,a)", w[1]);
    }
    line("Starting date not specified for total series.");
    wrtfmt(o, "(' ')");
    wrtfmt(o, "('  Revise the input specification files for the ',                'components and total series',/,                                  '  accordingly and rerun the metafile to generate ',              'revisions history analysis for',/                                '  the indirect seasonally adjusted series.')");
    wrtfmt(o, "(' ')");
  }

  // 5, 6, 7. The revision lags.
  const char* head = "('  Lags from Concurrent Analyzed for ',a)";
  // The adjusted series and its changes share one lag list, so the heading names whichever is on;
  // the last wording is the fallback whenever hstsa is off.
  if (h.nsalag > 0) {
    wrtfmt(o, head,
           h.hstsa && h.hstsac ? "Seasonally Adjusted Series and Changes:"
           : h.hstsa           ? "Seasonally Adjusted Series:"
                               : "Changes in the Seasonally Adjusted Series:");
    lag_line(o, h.hsalag, h.nsalag);
    // The one-year and two-year lags are not taken from hsalag but computed here, on a line of
    // their own: 12 and 24 for sp = 12. The trend list below gets no such line.
    if (lyrlags) wrtfmt(o, "(5x,5i5)", sp, 2 * sp);
  }
  if (h.ntrlag > 0) {
    wrtfmt(o, head,
           h.hsttr && h.hsttrc ? "Trend-Cycle Component and Changes:"
           : h.hsttr           ? "Trend-Cycle Component:"
                               : "Changes in the Trend Cycle Component:");
    lag_line(o, h.htrlag, h.ntrlag);
  }
  if (h.nsalag > 0 || h.ntrlag > 0) wrtfmt(o, "(' ')");

  // 8. The forecast leads.
  if (h.hstfc && h.nfstep > 0) {
    wrtfmt(o, "('  Forecast Lags Analyzed for Forecast Error History',            ' Analysis:')");
    lag_line(o, h.hfstep, h.nfstep);
    wrtfmt(o, "(' ')");
  }

  // 9, 10. The dates.
  std::string lbl(10, ' ');
  int n = 0;
  // lbl is reused for every date, so only its first n characters belong to the current label; each
  // use cuts it there.
  datlbl(h.hstart, sp, lbl, n);
  if (runctl.errflg) return;
  wrtfmt(o, "('  Starting date for history analysis: ',a)", lbl.substr(0, static_cast<std::size_t>(n)));
  datlbl(h.hendtb, sp, lbl, n);
  if (runctl.errflg) return;
  // This copy must be taken before the next datlbl call, which overwrites lbl with the model's
  // ending date.
  const std::string endl = lbl.substr(0, static_cast<std::size_t>(n));
  // Two ending dates appear only when both histories run and their ends differ, for example period
  // 12 of 2019 against period 3 of 2020. Otherwise one line with the hendtb date serves for both.
  if (lsadj && lmodel && (h.hendtb.year != mspend.year || h.hendtb.period != mspend.period)) {
    datlbl(mspend, sp, lbl, n);
    if (runctl.errflg) return;
    wrtfmt(o, "('  Ending date for ',a,': ',a)", "seasonal adjustment history analysis", endl);
    wrtfmt(o, "('  Ending date for ',a,': ',a)", "regARIMA model history analysis",
           lbl.substr(0, static_cast<std::size_t>(n)));
  } else {
    wrtfmt(o, "('  Ending date for ',a,': ',a)", "history analysis", endl);
  }
  wrtfmt(o, "(' ')");

  // 11. The target.
  if (lsadj) {
    wrtfmt(o, "('  Seasonal Adjustment Revisions Computed Using ',a,              ' as Target.')",
           h.htargt == 1 ? "Concurrent" : "Final");
    wrtfmt(o, "(' ')");
  }

  // 12. The model.
  if (!lmdl) return;
  wrtfmt(o, "('  regARIMA coefficient estimates are ',a,                        ' during the history analysis.')",
         h.hfixmd ? "fixed" : "estimated");
  // Fixed coefficients are not estimated again, so starting values and held regressors have
  // nothing to report. These early returns rely on the model section being last: a section added
  // after it would be skipped.
  if (h.hfixmd) return;
  if (h.hrefsh)
    wrtfmt(o, "('  Starting values are reset to the values estimated for ',       'the full span of data.')");
  if (h.nfxreg > 0) {
    wrtfmt(o, "('  The following regressors are held fixed during the ',          'history analysis:')");
    // The empty entry 0 lets the regressor codes 1 to 4 index the names directly.
    static const char* names[] = {"", "Trading Day", "Holiday", "User-defined", "Outlier"};
    FmtItems<5> it;
    for (int i = 1; i <= h.nfxreg && i <= 4; ++i) {
      const int c = h.hfxreg[static_cast<std::size_t>(i)];
      // A code outside 1 to 4 adds an empty text instead of indexing past the names.
      it.text(c >= 1 && c <= 4 ? names[c] : "");
    }
    // The colons end the output once the items run out, so codes 1 and 4 give "Trading Day
    // Outlier" with no separators trailing.
    wrtitm(o, "(5x,a:,' ',a:,' ',a:,' ',a:,' ',a)", it);
  }
}

}  // namespace hv
