// Component models and series of the finite-sample tests, read from
// tests/fixtures/vorne (fsdq.*: quarterly, fsdm.*: monthly; mkfsd.R wrote
// the series).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vorne/fsdmat.h"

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

}  // namespace fsdfix
