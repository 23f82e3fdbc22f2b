/*
** ARIMA model values of the specification language: "(p d q)" groups,
** each with an optional period, and the orders inside them.
**
** A group's three orders are read first, then its period; only then are
** its factors added to the model store, their lags spread by the period.
** An order that was refused adds no factor; the checks of a group report
** and clear the value's switch, and reading goes on with the next group,
** so that one run reports what is wrong with the whole value.  What
** cannot be read at all (a token that starts no order, a missing bracket
** or period) ends the value: the rest is skipped.
*/
#include <algorithm>
#include <array>
#include <string>

#include "core/runrec.h"
#include "hvlimits.h"
#include "input/argval.h"
#include "input/arimav.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "input/rngbuf.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"
#include "regarima/lagply.h"

namespace hv {

namespace {

std::string kind_name(int kind) { return kind == KDIFF ? "DIFF" : kind == KAR ? "AR" : "MA"; }
int lag_limit(int kind) { return kind == KDIFF ? PDIFOR : PORDER; }
void err(std::string_view msg) { inpter(PERROR, lexst.cpos, msg); }

// The user's own text of the value, from its first token to the end of that
// line, into mdltxt (132 characters, blank-padded).
void copy_model_text() {
  const int ln = lexst.cpos[0], col = lexst.cpos[1];
  std::string line;
  int len = 0;
  if (ln == lexst.lnum) {
    line = lexst.linbuf;
    len = lexst.llen;
  } else {
    line.assign(LINLEN, ' ');
    int l = ln;
    if (!rngbuf(RNGGET, l, line, len)) len = 0;
  }
  auto& t = rgmdsc.mdltxt;
  static_assert(decltype(rgmdsc.mdltxt)::size() == static_cast<std::size_t>(PLINE));
  t.assign(static_cast<std::size_t>(PLINE), ' ');
  const int n = std::min(len - col, PLINE);  // the end-of-line character stays out
  if (n > 0)
    t.replace(0, static_cast<std::size_t>(n),
              std::string_view(line).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n)));
}

// The slots of one order as read by gtlags.  The slots are not cleared:
// gtlags writes 1 .. nlag on every path that leaves nlag positive, and
// add_order and addfct read only those.
struct Order {
  std::array<double, PDIFOR + 1> coefs;
  std::array<int, PDIFOR + 1> lags;
  std::array<bool, PDIFOR + 1> fixed;
  int nlag = 0, order = 0;
  bool ok = true;
};

// Add the order of kind to the store with the group's period: its lags
// spread by the period (refused, with the kind's order message, when its
// largest lag would pass the kind's total limit).  false when the value
// must end (too many operators).
bool add_order(int kind, Order& o, int period, int& nop, bool& local) {
  Rgmdsc& m = rgmdsc;
  const long long top = static_cast<long long>(o.lags[static_cast<std::size_t>(o.nlag)]) * period;
  const char* large = kind == KAR    ? "Order of the AR operator is too large."
                      : kind == KMA ? "Order of the MA operator is too large."
                                    : "Order of the full differencing operator is too large.";
  if (++nop > PFCTR) {
    err("Too many operators in specified ARIMA model");
    return false;
  }
  if (top > lag_limit(kind)) {
    // Spread by its period this factor alone passes the limit of its kind.
    err(large);
    local = false;
    return true;
  }
  for (int k = 1; k <= o.nlag; ++k) o.lags[static_cast<std::size_t>(k)] *= period;
  std::string label;
  int llen = 0;
  fctlbl(kind, period, m.sp, label, llen);
  bool ok = true;
  addfct(kind, o.coefs.data(), o.lags.data(), o.fixed.data(), o.nlag, period, label, ok, local);
  if (runctl.errflg) return false;
  int& total = kind == KDIFF ? m.dford : kind == KAR ? m.arord : m.maord;
  fullag(m.armlag.data(), m.fptr.data(), m.kptr[static_cast<std::size_t>(kind - 1)],
         m.kptr[static_cast<std::size_t>(kind)] - 1, total);
  if (total > lag_limit(kind)) {
    err(large);
    local = false;
  }
  return true;
}

}  // namespace

std::string tokquo() {
  std::string q(1, '"');
  q.append(toktext());
  q.push_back('"');
  return q;
}

/*
** gtlags: an integer order or a bracketed lag list.  Errors of a list are
** reported at the offending token and the rest of the list is skipped up
** to its "]".
*/
bool gtlags(int kind, double* coefs, int* lags, bool* fixed, int& nlag, int& order, int& nused,
            bool& local, bool& inok) {
  local = true;
  nlag = 0;
  order = 0;
  const int lim = lag_limit(kind);
  bool read = true;
  const int t0 = lexst.toktyp;
  if (t0 == TEOF) {
    local = false;
    read = false;
  } else if (t0 == TINT) {
    int n = 0;
    tokint(n);
    if (n > lim) {
      inpter(PERROR, lexst.ppos,
             "Maximum number of " + kind_name(kind) + " lags, " + std::to_string(lim) +
                 ", exceeded.");
      local = false;
    } else if (n > 0 && nused + n > PLAG) {
      inpter(PERROR, lexst.ppos,
             "Maximum number of ARIMA coefficients, " + std::to_string(PLAG) +
                 ", exceeded.  Reduce the model order.");
      local = false;
    } else if (n < 0) {
      (kind == KDIFF ? order : nlag) = n;
    } else if (kind == KDIFF) {
      order = n;
      const std::array<double, 2> one{0.0, 1.0};
      const std::array<int, 2> lag1{0, 1};
      for (int i = 1; i <= n; ++i)
        lagmul(one.data(), lag1.data(), 1, coefs, lags, nlag, PDIFOR, coefs, lags, nlag);
    } else {
      nlag = n;
      for (int i = 1; i <= n; ++i) {
        lags[i] = i;
        coefs[i] = DNOTST;
      }
    }
  } else if (t0 == TLBRK) {
    nxttok();
    bool expect = true;  // an element is due: after "[" or a comma
    bool comma = false;  // the token before is a comma
    bool sorted = true;
    for (;;) {
      const int t = lexst.toktyp;
      if (t == TRBRK) {
        if (comma) {
          err("Found a NULL lag; check your commas.");
          local = false;
        }
        nxttok();
        break;
      }
      if (t == TCOMMA) {
        if (expect) {
          err("Found a NULL lag; check your commas.");
          local = false;
          skpto(TRBRK);
          break;
        }
        expect = comma = true;
        nxttok();
        continue;
      }
      const Argpos pos = lexst.cpos;
      int v = 0;
      if (t != TINT || !tokint(v)) {
        err("Expected an integer not " + tokquo());
        local = false;
        skpto(TRBRK);
        break;
      }
      const char* fault = nullptr;
      std::string over;
      if (v < 1) {
        fault = "Lags specified in model must be positive integers.";
      } else if (nlag >= lim) {
        over = kind_name(kind) + " vector exceeds " + std::to_string(lim) + " lag[s].";
        fault = over.c_str();
      } else if (nused + nlag + 1 > PLAG) {
        fault = "No room to add more ARIMA coefficients. Reduce the model order.";
      }
      if (fault != nullptr) {
        inpter(PERROR, pos, fault);
        local = false;
        if (lexst.toktyp != TRBRK) skpto(TRBRK);
        else nxttok();
        break;
      }
      if (nlag > 0 && v < lags[nlag] && sorted) {
        inpter(PWARN, pos, "Lags must be specified from smallest to largest; lags will be sorted.");
        sorted = false;
      }
      lags[++nlag] = v;
      coefs[nlag] = DNOTST;
      expect = comma = false;
    }
    if (!local) nlag = 0;
    if (!sorted) std::sort(lags + 1, lags + nlag + 1);
  } else {
    // The token is passed over, so that the skip after it does not take a
    // name inside the value for the next argument.
    err("Expected an INTEGER or \"[\" not " + tokquo());
    local = false;
    read = false;
    nxttok();
  }
  for (int i = 1; i <= nlag; ++i) fixed[i] = kind == KDIFF;
  if (nlag > 0) nused += nlag;
  inok = inok && local;
  return read;
}

/*
** gtarmd: the groups of a model value, then the factors of each group, in
** the order AR, differencing, MA.  The default period of a group without
** one is 1 for the first group and the seasonal period for the second.
*/
void gtarmd(bool& local, bool& inok, int skflg) {
  Rgmdsc& m = rgmdsc;
  local = true;
  const Argpos start = lexst.cpos;
  copy_model_text();
  m.dsea = 0;
  m.dnsea = 0;
  int nop = 0, nused = 0, ngrp = 0;
  bool fail = false;
  auto set_length = [&](const Argpos& last, int len) {
    if (last[0] == start[0]) m.mstlen = std::min(last[1] + len - start[1], PLINE);
  };
  if (lexst.toktyp != TLPAR) {
    err("Expected \"(\" in  (AR DIFF MA)");
    fail = true;
  }
  static const std::array<int, 3> kinds{KAR, KDIFF, KMA};
  std::array<Order, 3> ord;
  while (!fail && lexst.toktyp == TLPAR) {
    nxttok();
    ++ngrp;
    for (std::size_t i = 0; i < 3 && !fail; ++i) {
      Order& o = ord[i];
      o.nlag = o.order = 0;  // not Order{}, which would clear the slots
      o.ok = true;
      fail = !gtlags(kinds[i], o.coefs.data(), o.lags.data(), o.fixed.data(), o.nlag, o.order,
                     nused, o.ok, inok);
      if (runctl.errflg) return;
      if (!o.ok) local = false;
      if (!fail && lexst.toktyp == TCOMMA) nxttok();
    }
    if (fail) break;
    if (lexst.toktyp != TRPAR) {
      err("Expected \")\" after (AR DIFF MA");
      fail = true;
      break;
    }
    set_length(lexst.cpos, 1);
    nxttok();
    int period = 1;
    if (lexst.toktyp == TINT) {
      const Argpos pos = lexst.cpos;
      const int len = lexst.toklen;
      tokint(period);
      set_length(pos, len);
      if (period < 1) {
        inpter(PERROR, pos, "Period specified in (AR DIFF MA)period must be greater than zero.");
        fail = true;
        break;
      }
    } else if (ngrp == 1) {
      period = 1;
    } else if (ngrp == 2 && m.sp >= 2) {
      period = m.sp;
    } else {
      err("Must explicitly specify the period in (AR DIFF MA)period");
      fail = true;
      break;
    }

    // AR.
    Order& ar = ord[0];
    if (ar.nlag < 0) {
      err("Order of the AR operator cannot be less than zero.");
      local = false;
    } else if (ar.ok && ar.nlag > 0 && !add_order(KAR, ar, period, nop, local)) {
      fail = true;
      break;
    }
    // Differencing.
    Order& df = ord[1];
    if (df.order < 0) {
      err("Order of the differencing operator cannot be less than zero.");
      local = false;
    } else if (df.ok && df.nlag > 0) {
      if (m.sp >= 2 && period == m.sp) {
        m.hassd = true;
        if (m.hassrg) {
          err("Cannot have a seasonal difference with seasonal regression effects.");
          local = false;
        }
        m.dsea += df.order;
      } else if (period == 1) {
        // A difference of another period leaves hassd as it is: a seasonal
        // difference read before stays in the model.
        m.dnsea += df.order;
      }
      if (df.nlag > PDIFOR) {
        err("Order of the differencing operator is too large.");
        local = false;
      } else if (!add_order(KDIFF, df, period, nop, local)) {
        fail = true;
        break;
      }
    }
    // MA.
    Order& ma = ord[2];
    if (ma.nlag > PORDER) {
      err("Order of the MA operator is too large");
      local = false;
    } else if (ma.nlag < 0) {
      err("Order of the MA operator cannot be less than zero.");
      local = false;
    } else if (ma.ok && ma.nlag > 0 && !add_order(KMA, ma, period, nop, local)) {
      fail = true;
      break;
    }
  }
  if (runctl.errflg) return;
  if (fail) {
    local = false;
    skptok((skflg & 1) != 0);
  } else if (local) {
    ++m.nmdef;
  }
  inok = inok && local;
}

}  // namespace hv
