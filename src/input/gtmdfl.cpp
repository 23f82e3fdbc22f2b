/*
** The saved model file of the estimate spec: a regARIMA model written by
** an earlier run as the text of a regression spec and an arima spec, read
** after the specification file with the same lexer and parsers, and the
** estimate spec's fix argument applied to the coefficients it brought.
**
** Only the names regression and arima are specs here, each at most once;
** any other name is reported and its body skipped, as in a specification
** file.  The echo of an error comes from the model file's own lines.
*/
#include <array>
#include <string>

#include "core/filpool.h"
#include "platform/units.h"
#include "output/tblcat.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/txtutl.h"
#include "input/argval.h"
#include "input/gtinpt.h"
#include "input/lexst.h"
#include "input/specs.h"
#include "records/optrec.h"
#include "records/rgmodel.h"

namespace hv {

void gtmdfl(const std::string& mdlfnm, bool& lmodel, bool& inok) {
  enum Spec { REGRESSION = 1, ARIMA };
  static constexpr const Kwtab& names = kwtab<"regression", "arima">;
  Rgmdsc& m = rgmdsc;

  // 1, 2: open the file and start the lexer on it.
  bool ok = true;
  const auto n = static_cast<std::size_t>(lentrm(mdlfnm));
  fopen(std::string_view(mdlfnm).substr(0, n), "saved model file", "OLD", iounit.mdlunt, ok);
  if (!ok) {
    inok = false;
    abend();
    return;
  }
  bgnspc(iounit.mdlunt);
  if (runctl.errflg) return;
  std::array<std::array<int, 2>, 3> spcpos;
  for (auto& p : spcpos) p = {NOTSET, NOTSET};

  // 3: the specs.
  int idx = 0;
  while (gtspnm(names, spcpos.data(), idx, inok)) {
    if (idx == ARIMA) {
      m.armset = 1;
      gtarma(inok);
      rdrsw.arimsp = rdrsw.mdlspc = true;
    } else {
      m.regset = 0;
      getreg(inok);
      rdrsw.regspc = true;
    }
    if (runctl.errflg) return;
    lmodel = true;
  }
  if (runctl.errflg) return;
  fclose(iounit.mdlunt);
  iounit.mdlunt = 0;
  // Saving the model over the file it came from is an update the user
  // asked for, the one output that may replace an input: the model has
  // been read whole.
  if (tblflg.savtab[TBLMDL])
    uupdat(std::string_view(mdlfnm).substr(0, n),
           fnames.outnm.substr(0, static_cast<std::size_t>(lentrm(fnames.outnm))) + ".mdl");

  // 4 .. 7: parameters estimated; the fix argument over the file's marks.
  mdlopt.estprm = true;
  if (m.fixopt == -1) return;
  const bool fixreg = m.fixopt == 2 || m.fixopt == 3;
  const bool fixarm = m.fixopt == 1 || m.fixopt == 3;
  if (m.nb == 0) {
    m.regset = 0;
  } else {
    m.regset = fixreg ? 3 : 1;
    for (int c = 1; c <= m.nb; ++c) m.colfix[static_cast<std::size_t>(c)] = fixreg;
    if (m.regset == 3 && usrrgr.nusr > 0 && !m.usrfix) m.usrfix = true;
  }
  m.armset = fixarm ? 3 : 1;
  // The AR and MA slots: those of the factors of kinds 2 and 3.
  const int f1 = m.kptr[1], f2 = m.kptr[3] - 1;
  for (int f = f1; f <= f2; ++f)
    for (int k = m.fptr[static_cast<std::size_t>(f - 1)]; k < m.fptr[static_cast<std::size_t>(f)];
         ++k)
      m.armfix[static_cast<std::size_t>(k)] = fixarm;
}

}  // namespace hv
