/*
** genqs: the QS table of a run (see qs.h).  Seven series, each over the
** observations and from the spectrum start; fourteen values that start
** as DNOTST on every call.  The printed table, the diagnostics keys and the
** log lines are three independent sections.
*/
#include <array>
#include <string>

#include "core/dates.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "diagnostics/qs.h"
#include "diagnostics/qssrc.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "records/serspn.h"
#include "records/tslcmp.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "util/numlib.h"

namespace hv {

namespace {

// The series in printing order.
enum { QORI = 1, QORIEV, QRSD, QSA, QSAEV, QIRR, QIRREV, NQSER = QIRREV };

// Labels by series: plain, logs taken, indirect plain, indirect logs taken.
constexpr std::array<std::array<std::string_view, 4>, NQSER + 1> qslbl{{
    {},
    {"  Original Series", "  log(Original Series)", "", ""},
    {"  Original Series (EV adj)", "  log(Original Series (EV adj))", "", ""},
    {"  Residuals", "  Residuals", "", ""},
    {"  Seasonally Adjusted Series", "  log(Seasonally Adjusted Series)", "  Indirect SA Series",
     "  log(Indirect SA Series)"},
    {"  Seasonally Adjusted Series (EV adj)", "  log(SA Series (EV adj))",
     "  Indirect SA Series (EV adj)", "  log(Indirect SA Series (EV adj))"},
    {"  Irregular Series", "  Irregular Series", "  Indirect Irregular Series",
     "  Indirect Irregular Series"},
    {"  Irregular Series (EV adj)", "  Irregular Series (EV adj)",
     "  Indirect Irregular Series (EV adj)", "  Indirect Irregular Series (EV adj)"},
}};

// Key stems after "qs" (whole span) or "qss" (starting span).
constexpr std::array<std::string_view, NQSER + 1> qskey{
    "", "ori", "orievadj", "rsd", "sadj", "sadjevadj", "irr", "irrevadj"};
constexpr std::array<std::string_view, NQSER + 1> qsikey{
    "", "", "", "", "indsadj", "indsadjevadj", "indirr", "indirrevadj"};

std::string pad(std::string_view s, std::size_t w) {
  std::string t(s);
  t.resize(w, ' ');
  return t;
}

}  // namespace

void genqs(bool lmodel, bool vrnreq, bool tslreq, bool cmpind, bool psadd, int tslmod, int adjtyp,
           int cmpsta, int speriod, int table, bool logreq, bool sw2) {
  const int s = speriod;
  const int p1 = extpos.fobpos, pl = extpos.lobpos;
  const bool indir = cmpsta == 4;
  std::array<double, NQSER + 1> whole{}, start{};
  whole.fill(DNOTST);
  start.fill(DNOTST);

  int nspc = 0;
  bool lstart = false;
  if (spcopt.spcbgn.year != NOTSET && dtdiff(spcopt.spcbgn, sermap.ybeg, s, nspc))
    lstart = nspc >= p1 && nspc < pl;  // a start past the data gives no span

  const bool logflg = qslogf(tslreq, tslmod);
  // Each test fills work over the observations (qsobs, qsevor, irrqs) and
  // reads only there (fobpos .. lobpos, or from the QS start on), so it is
  // not cleared first.
  Serbuf work;
  // A differenced series (original, adjusted): logs by the rule, QS by qsdiff.
  auto difqs = [&](int k) {
    if (logflg) logvec(work.data(), p1, pl);
    qsdiff(work.data(), p1, pl, lmodel, rgmdsc.dnsea, rgmdsc.dsea, s, whole[k]);
    if (lstart) qsdiff(work.data(), nspc + 1, pl, lmodel, rgmdsc.dnsea, rgmdsc.dsea, s, start[k]);
  };
  // An irregular: the value less 1 unless additive, QS of the span as it is.
  auto irrqs = [&](int k, const double* src, double scale) {
    for (int i = p1; i <= pl; ++i) {
      const double v = src[i] / scale;
      work[static_cast<std::size_t>(i)] = tslmod == 1 ? v : v - 1.0;
    }
    whole[k] = qsstat(work.data(), p1 - 1, pl, s);
    if (lstart) start[k] = qsstat(work.data(), nspc, pl, s);
  };

  if (sw2) {
    qsobs(work, serarr.a1);
    difqs(QORI);
    qsevor(work, tslreq, psadd, adjtyp);
    difqs(QORIEV);
  }

  const Serbuf* sa = nullptr;
  bool irr = false;
  if (vrnreq) {
    if (vrnhas(VF1203)) sa = &vrnres.r1309;
    irr = vrnhas(VF1204);
  } else if (tslreq && adjtyp == 0) {
    sa = &tslcmp.d11;
    irr = true;
  }
  if (indir && !cmpind) irr = false;
  if (sa) {
    qsobs(work, *sa);
    difqs(QSA);
    if (indir)
      qsobs(work, cmpind ? modsa : tslcmp.d11);
    else
      qsobs(work, tslreq ? modsa : vrnres.r1203);
    qsrmtc(work, tslmod);
    difqs(QSAEV);
  }
  if (irr) {
    irrqs(QIRR, tslreq ? tslcmp.d13.data() : vrnres.r1312.data(), 1.0);
    if (tslreq)
      irrqs(QIRREV, modirr.data(), 1.0);
    else
      irrqs(QIRREV, vrnres.r1204.data(), 100.0);
  }
  whole[QRSD] = rsdqs.whole;
  start[QRSD] = rsdqs.start;

  auto has = [](double v) { return !fpeq(v, DNOTST); };
  bool anyw = false, anys = false;
  for (int k = 1; k <= NQSER; ++k) {
    anyw = anyw || has(whole[k]);
    anys = anys || has(start[k]);
  }
  // Lines of the original and residual series only in the direct analysis.
  auto shown = [&](int k) { return !indir || (k != QORI && k != QORIEV && k != QRSD); };
  auto label = [&](int k, bool lg) {
    const bool lk = lg && k != QRSD && k != QIRR && k != QIRREV;
    return pad(qslbl[k][(indir ? 2 : 0) + (lk ? 1 : 0)], 37);
  };
  auto lines = [&](int unit, const std::array<double, NQSER + 1>& v, bool lg) {
    for (int k = 1; k <= NQSER; ++k)
      if (has(v[k]) && shown(k))
        wrtfmt(unit, "(a,5x,f16.2,'  (P-Value = ',f10.4,')')", label(k, lg), v[k], chiprb(v[k], 2));
  };
  std::string dstr(10, ' ');
  int nchr = 0;
  if (anys) datlbl(spcopt.spcbgn, s, dstr, nchr);
  if (runctl.errflg) return;
  const std::string whead =
      sw2 ? "  QS statistic for seasonality:" : "  QS statistic for seasonality (Indirect Adjustment):";
  const std::string shead = std::string(sw2 ? "  QS statistic for seasonality (starting "
                                            : "  QS statistic for seasonality (Indirect Adjustment starting ") +
                            dstr.substr(0, static_cast<std::size_t>(nchr)) + "):";

  if (tblflg.prttab[static_cast<std::size_t>(table)]) {
    const int u = iounit.outunt;
    if (anyw) {
      wrtfmt(u, "(/,a)", whead);
      lines(u, whole, logflg);
    }
    if (anys) {
      wrtfmt(u, "(/,a)", shead);
      lines(u, start, logflg);
    }
  }

  if (tblflg.savtab[static_cast<std::size_t>(table)]) {
    const int u = iounit.udgunt;
    if (anyw && cmpsta <= 3) wrtfmt(u, "(a,': ',a)", "qslog", logflg ? "yes" : "no");
    auto keys = [&](std::string_view pre, const std::array<double, NQSER + 1>& v) {
      for (int k = 1; k <= NQSER; ++k) {
        if (!has(v[k])) continue;
        if (k <= QRSD && cmpsta > 3) continue;
        const std::string_view stem = indir && k > QRSD ? qsikey[k] : qskey[k];
        wrtfmt(u, "(a,':',f16.5,1x,f10.5)", std::string(pre) + std::string(stem), v[k],
               chiprb(v[k], 2));
      }
    };
    keys("qs", whole);
    keys("qss", start);
  }

  if (logreq) {
    const int u = iounit.logunt;
    if (anyw) {
      wrtfmt(u, "(/,a)", whead);
      lines(u, whole, logflg);
    }
    if (anys) {
      wrtfmt(u, "(/,a)", shead);
      lines(u, start, false);
    } else {
      wrtfmt(u, "(/,a)", " ");
    }
  }
}

}  // namespace hv
