/*
** The table writer, heading page and key switch the two indirect
** adjustments of a composite share (indtab.h).
*/
#include "composite/indtab.h"

#include <algorithm>
#include <string>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "output/savtbl.h"
#include "output/tblcat.h"
#include "output/tblprt.h"
#include "platform/fmtio.h"
#include "records/adjopt.h"
#include "records/cmpst.h"

namespace hv {

namespace {

bool prt(int t) { return tblflg.prttab[static_cast<std::size_t>(t)]; }
bool sav(int t) { return tblflg.savtab[static_cast<std::size_t>(t)]; }

}  // namespace

// The twin has no printout of its own: its print flag alone is enough to print table t, and when
// both flags are set the table still appears once.
bool indtab(const double* x, int i1, int i2, int a, int b, int c, int t, int tp, int s1, int s2,
            bool lgraf) {
  // A silent pass counts as success, so the caller carries on; the abort flag is not looked at
  // here.
  if (runctl.auxpas) return true;
  if (prt(t) || (tp > 0 && prt(tp))) {
    table(x, i1, i2, a, b, c, nullptr, t);
    // The flag is tested after each writer, so a failed write stops the ones that follow.
    if (runctl.errflg) return false;
  }
  if (sav(t)) savser(x, s1, s2, t, false, false);
  if (runctl.errflg) return false;
  // The last argument asks for percent and is false when tslmod is 1, the additive mode.
  if (tp > 0 && sav(tp)) savser(x, s1, s2, tp, false, adjopt.tslmod != 1);
  if (runctl.errflg) return false;
  // The graphics copy depends on lgraf alone, not on the save flag of t.
  if (lgraf) savser(x, s1, s2, t, true, false);
  return !runctl.errflg;
}

void indhdr(const std::string& stamp, int nb, int nbw, const char* title) {
  const int o = iounit.outunt;
  const bool w = pgctl.wide;
  wrtfmt(o, "(a)", "1");
  wrtfmt(o, "(/,/)");
  // Neither indent may be negative, since the cast to size_t would turn it into a huge length.
  wrtfmt(o, "(a,a)", std::string(static_cast<std::size_t>(w ? nbw : nb), ' '), "Halvorix-Vornes");
  wrtfmt(o, "(a)", "");
  wrtfmt(o, "(a,a)", std::string(w ? 42 : 16, ' '), "Indirect Seasonal Adjustment of Composite Series");
  wrtfmt(o, "(a)", "");
  wrtfmt(o, "(a,a,a,a,a)", std::string(w ? 42 : 15, ' '), "Version Number ", VERNUM, " Build ", BUILDN);
  wrtfmt(o, "(/,/)");
  // A negative snmlen is raised to 0 before the cast, which gives an empty series name.
  wrtfmt(o, "(6X,A,A80,/,6X,'Series No. ',A)", title, pgtext.pgtitle,
         pgtext.sername.substr(0, static_cast<std::size_t>(std::max(pgctl.snmlen, 0))));
  wrtfmt(o, "(6x,a)", stamp.substr(0, static_cast<std::size_t>(lentrm(stamp))));
  const Date& b = cmpst.cmpbeg;
  const Date& e = cmpst.cmpend;
  wrtfmt(o, "(/,a,'Period Covered- ',I2,'/',I4,' to ',I2,'/',I4,'.')", std::string(w ? 48 : 21, ' '),
         b.period, b.year, e.period, e.year);
  wrtfmt(o, "('0',//,a,'There are ',I5,' components in the composite.')", std::string(w ? 44 : 18, ' '),
         cmpst.ncomp);
  wrtfmt(o,
         "(//,'    Summary of component series:',//,                         '    Composite     "
         "Composite',/,                                  '      Type         Weight        Spec file "
         "for series',/,        '    ---------     ---------      ',                              "
         "'-----------------------------------------------')");
  // Indexed by the operation code that agrcmb takes, so code 2 prints "mult"; the blanks pad each
  // word to the a4 column.
  static constexpr const char* ops[] = {"add ", "sub ", "mult", "div "};
  for (const Cmpent& c : cmpst.cmplst) {
    // A code outside 0 to 3 prints as blanks, and agrcmb leaves the accumulator unchanged for it.
    const char* op = c.op >= 0 && c.op <= 3 ? ops[c.op] : "    ";
    wrtfmt(o, "(6x,a4,9x,f7.3,7x,a)", op, c.wt, c.spf.substr(0, static_cast<std::size_t>(lentrm(c.spf))));
  }
}

bool indkey(int sspmax) {
  // The sliding-spans limit is inclusive, while a history state equal to HSTRUN already turns the
  // keys off.
  return runctl.udgopn && runctl.dglvl > 0 && runctl.sspst <= sspmax && runctl.histst < HSTRUN;
}

}  // namespace hv
