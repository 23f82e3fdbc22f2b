/*
** nmlmdl: the regARIMA store's model as the signal-extraction module's
** orders and coefficients (see mdltrn.h).
*/
#include <array>
#include <cassert>
#include <string>

#include "core/filpool.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "vorne/mdltrn.h"

namespace hv {

namespace {

constexpr int NW = 64;  // length of the coefficient and parameter vectors

// The refusal of a model the module cannot take: an ERROR, since it ends
// the run, on the output file, the error file and the screen.
void note(bool terms, int limit, const std::string& label) {
  errhdr();
  for (int unit : {iounit.outunt, iounit.errunt, filpool.scrunt}) {
    if (terms)
      wrtfmt(unit,
             "(' ERROR: The VORNE signal extraction routines cannot',            ' process more than ',i3,/,'        ',a,' terms.',/,              '        The program will stop executing; try ',                  'specifying another ARIMA model.',/)",
             limit, label);
    else
      wrtfmt(unit,
             "(' ERROR: The VORNE signal extraction routines cannot',            ' process missing lag models.',/,                                 '        The program will stop executing; try ',                  'specifying another ARIMA model.',/)");
  }
}

}  // namespace

bool mdlfct(int f, std::string& label, int& s, int& n, int& step) {
  const Rgmdsc& m = rgmdsc;
  std::string buf(PFCLBL, ' ');
  int len = 0;
  strlel(m.lblchr, m.lblptr.data(), m.nlbl, f, buf, len);
  if (runctl.errflg) return false;
  label = buf.substr(0, static_cast<std::size_t>(len));
  // The slots through the factor pointers: a factor of another period
  // before this one does not shift them.
  s = m.fptr[static_cast<std::size_t>(f - 1)];
  n = m.fptr[static_cast<std::size_t>(f)] - s;
  if (label == "Nonseasonal AR" || label == "Nonseasonal MA")
    step = 1;
  else if (label == "Seasonal AR" || label == "Seasonal MA")
    step = m.sp;
  else
    step = 0;
  return true;
}

void nmlmdl(int limit, int& p, int& bp, int& d, int& bd, int& q, int& bq, Vcoef& th, Vcoef& bth,
            Vcoef& phi, Vcoef& bphi, double xl, int& nfixed) {
  assert(limit <= PVCOEF);
  const Rgmdsc& m = rgmdsc;
  d = m.dnsea;
  bd = m.dsea;
  p = bp = q = bq = nfixed = 0;
  std::string lab;
  for (int f = m.kptr[1]; f <= m.kptr[3] - 1; ++f) {
    int s = 0, n = 0, step = 0;
    if (!mdlfct(f, lab, s, n, step)) return;
    if (n > limit) {
      note(true, limit, lab);
      abend();
      return;
    }
    int* order = nullptr;
    Vcoef* cof = nullptr;
    if (lab == "Nonseasonal AR") {
      order = &p, cof = &phi;
    } else if (lab == "Seasonal AR") {
      order = &bp, cof = &bphi;
    } else if (lab == "Nonseasonal MA") {
      order = &q, cof = &th;
    } else if (lab == "Seasonal MA") {
      order = &bq, cof = &bth;
    } else {
      continue;  // another period: neither tested nor transferred
    }
    *order = n;
    for (int j = 1; j <= n; ++j) {
      const auto k = static_cast<std::size_t>(s + j - 1);
      (*cof)[static_cast<std::size_t>(j)] = -rgmnum.armcof[k];
      if (m.armlag[k] != j * step) {
        note(false, limit, lab);
        abend();
        return;
      }
      if (m.armfix[k]) ++nfixed;
    }
  }

  // The transferred coefficients in the order of the constrained
  // parameterisation: regular AR, seasonal AR, regular MA, seasonal MA.
  std::array<double, NW + 1> w{};
  std::array<double, NW + 1> par{};
  const int i3 = p + bp;
  for (int j = 1; j <= p; ++j) w[static_cast<std::size_t>(j)] = phi[static_cast<std::size_t>(j)];
  for (int j = 1; j <= bp; ++j) w[static_cast<std::size_t>(p + j)] = bphi[static_cast<std::size_t>(j)];
  for (int j = 1; j <= q; ++j) w[static_cast<std::size_t>(i3 + j)] = th[static_cast<std::size_t>(j)];
  for (int j = 1; j <= bq; ++j) w[static_cast<std::size_t>(i3 + q + j)] = bth[static_cast<std::size_t>(j)];
  struct Part {
    int i0, n;
    Vcoef* cof;
  } parts[] = {{0, p, &phi}, {p, bp, &bphi}, {i3, q, &th}, {i3 + q, bq, &bth}};
  for (const Part& pt : parts) {
    if (pt.n <= 0) continue;
    untrnc(w.data(), NW, par.data(), pt.i0 + 1, pt.i0 + pt.n, i3, 1.0, xl);
    transc(w.data(), NW, par.data(), pt.i0, pt.i0 + pt.n);
    for (int j = 1; j <= pt.n; ++j)
      (*pt.cof)[static_cast<std::size_t>(j)] = w[static_cast<std::size_t>(pt.i0 + j)];
  }
}

}  // namespace hv
