/*
** Changes and approximations of a model that has no admissible canonical
** decomposition.  Both routines act on the model description and control
** words they are given and print nothing; the model-state letter carries a
** sequence of changes from one call to the next within a series.
*/
#include <algorithm>
#include <cmath>

#include "core/vecutl.h"
#include "vorne/vrndcm.h"

namespace hv {

int chgmdl(int& p, int& q, int& d, int& bd, int& bp, int& bq, const double* rer,
           const double* imr, int& init, int& noadmiss, int& imean, int& type, const Vcoef& bphi,
           char& st, double* rec5, int mreset) {
  if (mreset != 0) imean = 0;
  auto changed = [&init, &noadmiss]() {
    init = 0;
    noadmiss = 2;
    return 1;
  };
  if (st == 'X') {
    if (q > 0) --q;
    for (int i = 1; i <= 5; ++i) rec5[i] = 0.0;
    st = 'Z';
    return changed();
  }
  if (st == 'G') {
    d = q = bq = bd = 1;
    type = 1;
    st = 'F';
    return changed();
  }
  if (st == 'I') {
    q = 1;
    type = 1;
    st = 'H';
    return changed();
  }

  // Orders above what the decomposition takes come down at once.
  if (p > 3 || q > 3 || d > 2 || bp > 1 || bd > 1 || bq > 1) {
    p = std::min(p, 3);
    q = std::min(q, 3);
    d = std::min(d, 2);
    bp = std::min(bp, 1);
    bd = std::min(bd, 1);
    bq = std::min(bq, 1);
    return changed();
  }

  // One AR root less; a large positive real one becomes a difference.
  if (p > 0) {
    double x = 0.0;
    for (int i = 1; i <= p; ++i) {
      if (rer[i] > 0.0 && fpeq(imr[i], 0.0)) x = std::max(x, rer[i]);
    }
    const int q1 = std::min(q + 1, 3);
    --p;
    if (x > 0.5) {
      const int dold = d;
      d = std::min(d + 1, 2);
      q = std::min(q1, p + d);
      if (d > dold) imean = 0;
    } else {
      q = std::min(q1, p + d);
    }
    return changed();
  }

  const double bphi1 = bphi[1];
  if (bp == 1) {
    type = 1;
    if (bphi1 >= 0.0) {
      bp = 0;
      bd = std::min(bd + 1, 1);
      bq = std::min(bq + 1, 1);
    } else if (bd == 1) {
      bp = 0;
      bq = std::min(bq + 1, 1);
    } else if (d == 1) {
      if (q != 1) {
        d = 1;
        q = 1;
      } else if (bq == 1) {
        bq = 0;
      } else {
        bp = 0;
      }
    } else {
      if (d == 0) imean = 0;
      d = 1;
      q = 1;
    }
    return changed();
  }

  if (bd == 0) {
    if (bq == 1) {
      bq = 0;
      type = 1;
      return changed();
    }
    if (d == 1 || d == 2) {
      q = std::max(q - 1, 1);
      return changed();
    }
    return 0;
  }

  if (d == 0) {
    type = 1;
    if (q <= 1) {
      d = q = bq = bd = 1;
      imean = 0;
    } else {
      --q;
    }
  } else if (d == 1) {
    if (q == 3) {
      type = 1;
      q = 2;
      st = 'G';
    } else {
      q = 1;
    }
  } else {
    type = 1;
    d = 2;
    // An MA order of 0 stays 0: a negative order is no model.
    q = std::max(q - 1, 0);
    bd = 1;
  }
  return changed();
}

namespace {

// 0.95, -0.65 and 0.55 as held in single precision: the thresholds and
// values these rules were fixed with.
constexpr double F095 = static_cast<double>(0.95f);
constexpr double FM065 = static_cast<double>(-0.65f);
constexpr double F055 = static_cast<double>(0.55f);

// The seasonal rule of a model (p 1 or less, d 1, q 0, bq 1): fixed values
// of phi1 and bth1 by the period.  false when the period has no rule.
bool rulea(int& bq, Vcoef& bth, Vcoef& phi, int mq) {
  double& phi1 = phi[1];
  double& bth1 = bth[1];
  auto dropsma = [&bq, &bth1]() {
    bth1 = 0.0;
    bq = 0;
  };
  if (mq == 12) {
    if (phi1 <= 0.15) {
      dropsma();
    } else if (phi1 <= 0.33) {
      if (bth1 < 0.0) {
        dropsma();
      } else {
        phi1 = 0.15;
      }
    } else if (phi1 <= 0.5) {
      phi1 = 0.5;
      if (bth1 < 0.0) dropsma();
    } else {
      bth1 = 2.0 * phi1 - 1.0;
    }
    return true;
  }
  if (mq == 4) {
    if (phi1 <= -0.5) {
      bth1 = -0.35;
    } else if (phi1 <= -0.15) {
      bth1 = -0.4 - phi1;
      if (std::fabs(bth1) < 1e-5) dropsma();
    } else if (phi1 <= 0.15) {
      bth1 = -0.25;
    } else if (phi1 <= 0.33) {
      phi1 = 0.15;
      if (bth1 < -0.2) bth1 = -0.2;
    } else if (phi1 < 0.5) {
      phi1 = 0.5;
      if (bth1 < 0.0) dropsma();
    } else {
      bth1 = -0.3;
    }
    return true;
  }
  return false;
}

}  // namespace

int aprxmd(int& p, int& q, int& d, int& bd, int& bp, int& bq, int& init, int& noadmiss,
           Vcoef& th, Vcoef& bth, Vcoef& phi, Vcoef& bphi, int mq, char& st) {
  Vrndcm& k = vrndcm;
  if (st == 'J') {
    phi = k.cphi;
    th = k.cth;
    bphi = k.cbphi;
    bth = k.cbth;
    p = k.cp;
    q = k.cq;
    bp = k.cbp;
    bd = k.cbd;
    bq = k.cbq;
    k.cd = d;
    noadmiss = -1;
    return 1;
  }
  k.cp = p;
  k.cq = q;
  k.cd = d;
  k.cbd = bd;
  k.cbp = bp;
  k.cbq = bq;
  k.cphi = phi;
  k.cth = th;
  k.cbphi = bphi;
  k.cbth = bth;
  if (bp != 0 || bd != 1) return 0;

  auto fixed = [&init, &noadmiss, &st]() {
    init = 2;
    noadmiss = 2;
    st = 'J';
    return 2;
  };
  auto rule_a = [&]() { return rulea(bq, bth, phi, mq) ? fixed() : 0; };
  auto check_c = [&]() {
    init = std::fabs(th[1]) > 1.0 ? 1 : 2;
    noadmiss = 2;
    if (bth[1] < 0.0) {
      bq = 0;
      return 1;
    }
    return 2;
  };

  if (p == 0 && d == 0) {
    if (q <= 1 && mq == 4) {
      bth[1] = 0.0;
      bq = 0;
      init = 2;
      noadmiss = 2;
      return 2;
    }
    return 0;
  }
  if (p == 0 && d == 1) {
    if (q == 0 && bq == 1) return rule_a();
    if (q == 1 || q == 0) return check_c();
    return 0;
  }
  if (p == 0 && d == 2) {
    if (q != 0 && q != 1) return 0;
    if (mq == 12) {
      if (bth[1] < 0.1) bth[1] = 0.1;
      const double u = -(-0.5555555555555556 * (1.0 - bth[1]));
      if (th[1] < u) {
        th[1] = u;
        q = 1;
      }
    } else if (mq == 4) {
      if (bth[1] < 0.1) bth[1] = 0.1;
      const double c = -0.2727272727272727 * (0.1 - bth[1]);
      if (th[1] < -(0.6 + c)) {
        th[1] = 0.6 - c;
        q = 1;
      }
    }
    return check_c();
  }
  if (p == 1 && d == 0) {
    if (q != 0 || mq != 4) return 0;
    if (bth[1] > 0.95) {
      bth[1] = F095;
    } else if (phi[1] < 0.45 && phi[1] > FM065) {
      bth[1] = 0.0;
      bq = 0;
    } else if (phi[1] < 0.45) {
      bth[1] = -0.15;
    } else {
      bth[1] = -0.3;
    }
    return fixed();
  }
  if (p == 1 && d == 1) {
    if (q == 0 && bq == 0) {
      if (mq != 12) return 0;
      phi[1] = F055;
      init = 2;
      noadmiss = 2;
      return 2;
    }
    if (q == 0 && bq == 1) return rule_a();
    return 0;
  }
  return 0;
}

}  // namespace hv
