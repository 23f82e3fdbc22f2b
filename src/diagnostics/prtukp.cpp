/*
** prtukp: the table of the Tukey peak probabilities (see spcdgn.h).  One
** row per registered Tukey spectrum, in the order of registration; a
** probability above 0.99 is marked "**", one above 0.90 "* ".
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "diagnostics/spcdgn.h"
#include "diagnostics/spcnam.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/serspn.h"
#include "records/tukres.h"

namespace hv {

namespace {

// The label and probability slot of the Tukey spectrum of table code.
int row_of(int code, bool rsa, std::string& label) {
  // Several table codes share one slot: 103 and 112 give TKORI, 105, 107 and 110 TKSA, 106, 108
  // and 111 TKIRR. A code not listed returns 0, on which the caller skips the row.
  switch (code) {
    case 94: label = " Model Residuals"; return TKRSD;
    case 99: label = " VORNE Extended Residuals"; return TKEXT;
    case 103:
    case 112: {
      int n = 0, k = 0;
      spcttl(spcopt.spcser, label, n, k, true);
      label.resize(static_cast<std::size_t>(n));
      return TKORI;
    }
    case 105: label = rsa ? " Seasonally adjusted series (E2)" : " Seasonally adjusted series (D11)"; return TKSA;
    case 106: label = rsa ? " Modified Irregular (E3)" : " Irregular (D13)"; return TKIRR;
    case 107: label = " Seasonally adjusted series (VORNE)"; return TKSA;
    case 108: label = rsa ? " Stochastic Irregular (VORNE)" : " Irregular (VORNE)"; return TKIRR;
    case 110:
      label = rsa ? " Ind. Seasonally adj. series (E2)" : " Ind. Seasonally adj. series (D11)";
      return TKSA;
    case 111: label = rsa ? " Indirect Modified Irregular (E3)" : " Indirect Irregular (D13)"; return TKIRR;
    default: return 0;
  }
}

// Both tests are strict, so exactly 0.99 gets "* " and exactly 0.90 gets blanks. The result is two
// characters wide in each case, which keeps the A2 columns aligned.
std::string_view mark(double p) { return p > 0.99 ? "**" : p > 0.90 ? "* " : "  "; }

}  // namespace

void prtukp(int unit, int cmpsta, int /*speriod*/, int inlog) {
  const int sp = sermap.speriod;
  if (pgctl.pgflag && inlog == 0) {
    // The stored lengths are cut to the real string sizes here and raised to 0 below, so substr
    // cannot be given a negative count.
    const int n = std::min(pgtext.pttlen, static_cast<int>(pgtext.pgtitle.size()));
    const int m = std::min(pgctl.snmlen, static_cast<int>(pgtext.sername.size()));
    wrtfmt(unit, pgtext.pgfmt, pgctl.ffchar, pgtext.pgtitle.substr(0, static_cast<std::size_t>(std::max(n, 0))),
           pgctl.pagen, pgtext.sername.substr(0, static_cast<std::size_t>(std::max(m, 0))));
    ++pgctl.pagen;
  }
  wrtfmt(unit, "(/,a)",
         cmpsta == 4 ? "  Peak probabilities for Tukey spectrum estimator: Indirect adjustments"
                     : "  Peak probabilities for Tukey spectrum estimator");
  std::string sl(10, ' '), el(10, ' ');
  int nsl = 0, nel = 0;
  datlbl(spcopt.spcbgn, sp, sl, nsl);
  if (runctl.errflg) return;
  Date edate{};
  // Position 1 is dated ybeg, so position lobpos lies lobpos - 1 periods later: a monthly series
  // from January 2000 with lobpos 24 ends in December 2001.
  addate(sermap.ybeg, sp, extpos.lobpos - 1, edate);
  datlbl(edate, sp, el, nel);
  if (runctl.errflg) return;
  wrtfmt(unit, "('  Spectrum estimated from ',a,' to ',a,'.',/)",
         sl.substr(0, static_cast<std::size_t>(nsl)), el.substr(0, static_cast<std::size_t>(nel)));
  // The 40 blanks cover the row prefix of 1 blank, 36 label characters and 3 blanks. Each column
  // is then 9 wide, both as F6.3,A2,1x and as 3x,a2,4x, so one heading fits both row forms.
  wrtfmt(unit, "(a,a)", std::string(40, ' '), "  S1       S2       S3       S4       S5       S6       TD");
  wrtfmt(unit, "(a,a)", std::string(40, ' '), "------   ------   ------   ------   ------   ------   ------");
  const Tukres& t = tukres;
  const bool rsa = spcopt.spcrsa;
  for (int i = 1; i <= t.count; ++i) {
    std::string label;
    // The codes list is 1-based, and its entry gives the slot under which spcdrv stored the
    // probabilities.
    const int slot = row_of(t.codes[static_cast<std::size_t>(i)], rsa, label);
    if (slot == 0) continue;  // only reportable tables are ever registered
    // Pads a short label and cuts a long one, so the first column starts at the same place in
    // every row.
    label.resize(36, ' ');
    const auto& ps = t.pseas[static_cast<std::size_t>(slot)];
    const double ptd = t.ptd[static_cast<std::size_t>(slot)];
    if (inlog == 0)
      wrtfmt(unit, "(1x,A36,3x,7(F6.3,A2,1x))", label, ps[1], mark(ps[1]), ps[2], mark(ps[2]), ps[3],
             mark(ps[3]), ps[4], mark(ps[4]), ps[5], mark(ps[5]), ps[6], mark(ps[6]), ptd, mark(ptd));
    else
      wrtfmt(unit, "(1x,A36,3x,7(3x,a2,4x))", label, mark(ps[1]), mark(ps[2]), mark(ps[3]),
             mark(ps[4]), mark(ps[5]), mark(ps[6]), mark(ptd));
  }
  wrtfmt(unit, "(a)", "  ----------");
  wrtfmt(unit, "(a,a)", std::string(5, ' '), "** - Peak Probability > 0.99,");
  wrtfmt(unit, "(a,a)", std::string(5, ' '), " * - 0.90 < Peak Probability < 0.99");
  wrtfmt(unit, "(/)");
}

}  // namespace hv
