// Component models and series of the finite-sample tests, read from
// tests/fixtures/vorne (fsdq.*: quarterly, fsdm.*: monthly; mkfsd.R wrote
// the series).
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fsdref.h"
#include "util/numlib.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdmom.h"

namespace fsdfix {

struct Case {
  hv::Fsdmdl mdl;
  int s = 0, n = 0, ds = 0, dn = 0;
  std::vector<double> y{0.0};  // y[1..n]
};

// A polynomial line's values after slot 0.
inline std::vector<double> poly(std::istringstream& in) {
  std::vector<double> p{0.0};
  double v = 0.0;
  while (in >> v) p.push_back(v);
  return p;
}

inline Case load(const std::string& stem) {
  Case c;
  const std::string dir = std::string(HV_FIXTURES) + "/vorne/";
  std::ifstream mf(dir + stem + ".mdl");
  std::string line;
  while (std::getline(mf, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "s") in >> c.s;
    else if (key == "dels") c.mdl.dels = poly(in);
    else if (key == "deln") c.mdl.deln = poly(in);
    else if (key == "phis") c.mdl.sea.ar = poly(in);
    else if (key == "ths") c.mdl.sea.ma = poly(in);
    else if (key == "vs") in >> c.mdl.sea.var;
    else if (key == "phit") c.mdl.trn.ar = poly(in);
    else if (key == "tht") c.mdl.trn.ma = poly(in);
    else if (key == "vt") in >> c.mdl.trn.var;
    else if (key == "phic") c.mdl.trs.ar = poly(in);
    else if (key == "thc") c.mdl.trs.ma = poly(in);
    else if (key == "vc") in >> c.mdl.trs.var;
    else if (key == "vi") in >> c.mdl.vi;
  }
  std::ifstream df(dir + stem + ".dat");
  double v = 0.0;
  while (df >> v) c.y.push_back(v);
  c.n = static_cast<int>(c.y.size()) - 1;
  c.ds = hv::fsdeg(c.mdl.dels);
  c.dn = hv::fsdeg(c.mdl.deln);
  return c;
}

// The full matrix of a band.
inline hv::Fsmat full(const hv::Fsband& b) {
  hv::Fsmat m;
  const int r = b.dim[1], c = b.dim[2];
  hv::fsfit(m, r, c);
  m.dim = {0, r, c};
  for (int j = 1; j <= c; ++j)
    for (int i = 1; i <= r; ++i) {
      const int k = j - i + 1;
      hv::fsat(m, i, j) = k >= 1 && k <= c - r + 1 ? b.f[static_cast<std::size_t>(k)] : 0.0;
    }
  return m;
}

inline double maxabs(const hv::Fsmat& a) {
  double x = 0.0;
  for (int j = 1; j <= a.dim[2]; ++j)
    for (int i = 1; i <= a.dim[1]; ++i) x = std::max(x, std::fabs(hv::fsat(a, i, j)));
  return x;
}

// Largest difference of two matrices of one shape, relative to the largest
// element of b; 1e300 when the shapes differ.
inline double reldif(const hv::Fsmat& a, const hv::Fsmat& b) {
  if (a.dim[1] != b.dim[1] || a.dim[2] != b.dim[2] || hv::fsempty(a)) return 1e300;
  double x = 0.0;
  for (int j = 1; j <= a.dim[2]; ++j)
    for (int i = 1; i <= a.dim[1]; ++i) x = std::max(x, std::fabs(hv::fsat(a, i, j) - hv::fsat(b, i, j)));
  return x / maxabs(b);
}

// The module's matrices with the full error covariance matrices MS^-1
// and MT^-1 beside them (the program never forms them).
struct Mats : hv::Fsdmat {
  hv::Fsmat msi, mti;
};

// The whole computation for one case, as the diagnostics driver runs it,
// and the full error covariances by their dense definition.
inline void build(const Case& c, Mats& m, bool seasonal = true) {
  hv::fsdcov(c.ds, c.dn, c.n, c.mdl.dels.data(), c.mdl.deln.data(), m.dif);
  hv::fsdsig(c.n, c.ds, c.dn, c.s, seasonal, true, hv::Fsdwant{}, c.mdl, m.dif, m.cov);
  hv::fsderr(c.n, c.ds, c.dn, seasonal, c.y.data(), c.mdl, m.dif, m.cov, m.est, m.ers, m.ert);
  hv::fsdvcv(c.n, c.ds, c.dn, c.mdl, m.dif, m.cov, m.est);
  fsdref::fsdprd(c.n, c.ds, c.dn, seasonal, m.dif, m.cov, true, m.msi, m.mti);
}

// The maps from y to the estimates of C + I, S and T (n x n), built from
// the matrices anew: Sigma_CI Delta' Sigma_W^-1 Delta, MS^-1 DeltaN'
// Sigma_vSA^-1 DeltaN, MT^-1 DeltaS' Sigma_uR^-1 DeltaS.
inline void ymaps(const Mats& m, hv::Fsmat& mci, hv::Fsmat& ms, hv::Fsmat& mt) {
  hv::Fsmat t1, t2;
  hv::mul_ftb(m.dif.dl, m.cov.swi, t1);
  hv::mul_af(t1, m.dif.dl, t2);
  hv::mul_ab(m.cov.sci, t2, mci);
  hv::mul_ftb(m.dif.dn, m.cov.svsai, t1);
  hv::mul_af(t1, m.dif.dn, t2);
  hv::mul_ab(m.msi, t2, ms);
  hv::mul_ftb(m.dif.ds, m.cov.suri, t1);
  hv::mul_af(t1, m.dif.ds, t2);
  hv::mul_ab(m.mti, t2, mt);
}

// pinv(Delta), the right pseudo-inverse of the full differencing matrix.
inline hv::Fsmat dpinv(const hv::Fsdmat& m) {
  const hv::Fsmat dl = full(m.dif.dl);
  hv::Fsmat p;
  hv::fsfit(p, dl.dim[2], dl.dim[1]);
  hv::mxpinv(dl.a.data(), dl.dim.data(), p.a.data(), p.dim.data());
  return p;
}

}  // namespace fsdfix
