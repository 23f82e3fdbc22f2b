/*
** The composite spec: the aggregate series of a composite run (its name,
** title, decimals, model span, save precision and presentation), and the
** aggregate the components built taken as the series of this run.
**
** Errors of name, title, print, save, savelog and decimals clear iscmpc
** (the aggregate is then not taken over, and the spec fails at its end);
** the other errors clear inptok.  The aggregate's period and dates come
** from the composite state (cmpst), which the components' runs fill.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "input/argval.h"
#include "input/gtdate.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/prtsav.h"
#include "input/specs.h"
#include "output/tblcat.h"
#include "records/cmpst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serdsc.h"

namespace hv {

namespace {

// The savelog keys of the composite spec: 20 after the first 74.
constexpr int CMPLOG = 74, NCMPLG = 20;

}  // namespace

void gtcomp(bool& inok) {
  enum Arg {
    NAME = 1, TITLE, PRINT, SAVE, DECIMALS, MODELSPAN, SAVEPRECISION, SAVELOG, YR2000,
    INDOUTLIER, APPENDFCST, APPENDBCST, TYPE, NARG = TYPE
  };
  static constexpr const Kwtab& names =
      kwtab<"name", "title", "print", "save", "decimals", "modelspan", "saveprecision", "savelog",
            "yr2000", "indoutlier", "appendfcst", "appendbcst", "type">;
  static constexpr const Kwtab& yesno = kwtab<"yes", "no">;
  static constexpr const Kwtab& types = kwtab<"flow", "stock">;
  Rdrsw& r = rdrsw;
  Rgmdsc& m = rgmdsc;
  Estopt& e = estopt;
  bool& cmpok = r.iscmpc;
  cmpok = true;
  Date mdsbeg{}, mdsend{};


  std::array<Argpos, NARG + 1> argpos;
  for (Argpos& p : argpos) p = {NOTSET, NOTSET};
  int idx = 0;
  while (gtargn(names, idx, argpos.data(), inok)) {
    if (runctl.errflg) return;
    const Argpos vpos = lexst.cpos;
    switch (idx) {
      case NAME:
        read_text(PSRNAM, pgtext.sername, pgctl.snmlen, cmpok);
        break;
      case TITLE:
        // A longer title is cut, with a warning, and accepted.
        read_name(PSRTTL, serdsc.sertit, serdsc.sertln, cmpok);
        break;
      case PRINT:
      case SAVE:
        prtsav("composite", idx == PRINT, cmpok);
        break;
      case DECIMALS: {
        constexpr std::string_view msg =
            "Number of output decimals must be between 0 and 5, inclusive.";
        int v = 0;
        if (read_int({0, msg}, {5, msg}, v, cmpok, cmpok) == RNGOK) serdsc.decpl = v;
        break;
      }
      case MODELSPAN: {
        int n = 0;
        Date d1, d2;
        read_span(r.perfix, m.sp, d1, d2, n, inok);
        if (n == 1) {
          inpter(PERROR, vpos, "Need two dates for the model span or use a comma as place holder.");
          inok = false;
        } else if (n == 2) {
          mdsbeg = d1;
          mdsend = d2;
        }
        break;
      }
      case SAVEPRECISION: {
        constexpr std::string_view msg =
            "Value of saveprecision must be greater than zero and less than 15.";
        int v = 0;
        if (read_int({1, msg}, {15, msg}, v, inok, inok) == RNGOK) savfmt.prec = v;
        break;
      }
      case SAVELOG:
        gtsvlg(CMPLOG, NCMPLG, cmpok);
        break;
      case YR2000: {
        const int k = read_choice(yesno, "Available options for yr2000 are yes or no.", inok);
        if (k > 0) serdsc.yr2000 = k == 1 ? 1 : 0;
        break;
      }
      case INDOUTLIER:
        read_yesno(cmpst.cmpiot, "Available options for indoutlier are yes or no.", inok);
        break;
      case APPENDFCST:
        read_yesno(tblflg.appfct, "Available options for appending forecasts are yes or no.", inok);
        break;
      case APPENDBCST:
        read_yesno(tblflg.appbct, "Available options for appending backcasts are yes or no.", inok);
        break;
      case TYPE: {
        const int k = read_choice(types, "Available options for type are flow or stock.", inok);
        if (k > 0) m.sertyp = k;
        break;
      }
      default:
        break;
    }
    if (runctl.errflg) return;
  }
  if (runctl.errflg) return;

  // 1: the aggregate is the series of this run.
  const Cmpst& c = cmpst;
  if (c.cmpbeg.year != NOTSET && c.cmpend.year != NOTSET) {
    m.sp = c.cmpsp;
    r.perfix = true;
    e.sbeg = c.cmpbeg;
    m.mspbeg = c.cmpbeg;
    int n = 0;
    dtdiff(c.cmpend, c.cmpbeg, m.sp, n);
    m.nspobs = n + 1;
    e.nread = m.nspobs;

    // 2: the model span, by the rule of the series spec.
    Date send;
    addate(m.mspbeg, m.sp, m.nspobs - 1, send);
    e.mdlbeg = mdsbeg.year != NOTSET ? mdsbeg : m.mspbeg;
    if (mdsend.year != NOTSET && mdsend.year != 0) {
      e.mdlend = mdsend;
    } else {
      e.mdlend = send;
      if (mdsend.year == 0) {
        const int p = mdsend.period;
        if (p > send.period) --e.mdlend.year;
        e.mdlend.period = p;
      }
    }
    int nm = 0;
    dtdiff(e.mdlend, e.mdlbeg, m.sp, nm);
    ++nm;
    if (!inspan(m.mspbeg, m.nspobs, e.mdlbeg, nm, m.sp)) {
      inpter(PERRNP, lexst.cpos, "Model span is not within the span of available data.");
      cvrerr("span", m.mspbeg, m.nspobs, "model span", e.mdlbeg, nm, m.sp);
      inok = false;
    }

    // 3: the aggregate series.  A composite abandoned by a component
    // keeps its negative state for the run's refusal.
    if (cmpok && cmpst.cmpsta > CMPNON) {
      agrini(serorg.data(), e.nread);
      if (runctl.errflg) return;
    }
  }

  // 4: finish.
  if (m.sertyp == NOTSET) m.sertyp = 0;
  inok = inok && cmpok;
}

}  // namespace hv
