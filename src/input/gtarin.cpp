/*
** Coefficient lists of the arima spec: the initial values of the
** differencing, AR or MA coefficients over all factors of their kind, in
** factor order, into the lag slots of the model store.
**
** A value goes into the next slot of the kind and stays there even when
** the list turns out faulty later; an empty place keeps the slot's value.
** A list whose places do not match the kind's slots is reported once at
** its end (or where it first runs past the last slot) and clears inok.
*/
#include <string>

#include "core/runrec.h"
#include "core/txtutl.h"
#include "input/argval.h"
#include "input/arimav.h"
#include "input/inpter.h"
#include "input/lexst.h"
#include "records/rgmodel.h"
#include "regarima/armops.h"

namespace hv {

namespace {


bool is_number(int t) { return t == TINT || t == TDBL; }

// The f (fixed) or e (estimated) after a value, for slot s (0: no slot).
void suffix(int s) {
  bool fix = false;
  bool set = true;
  if (lexst.toktyp == TNAME) {
    const std::string_view w = toktext();
    if (w == "f" || w == "F") {
      fix = true;
      nxttok();
    } else if (w == "e" || w == "E") {
      nxttok();
    }
  } else if (lexst.toktyp != TEOF) {
    set = false;
  }
  if (set && s > 0) rgmdsc.armfix[static_cast<std::size_t>(s)] = fix;
}

}  // namespace

void gtarin(int kind, bool& inok) {
  const Rgmdsc& m = rgmdsc;
  static constexpr const char* names[] = {"", "diff", "ar", "ma"};
  const int f1 = m.kptr[static_cast<std::size_t>(kind - 1)];
  const int f2 = m.kptr[static_cast<std::size_t>(kind)] - 1;
  const int first = m.fptr[static_cast<std::size_t>(f1 - 1)];
  const int last = f2 >= f1 ? m.fptr[static_cast<std::size_t>(f2)] - 1 : first - 1;
  const int nslot = last - first + 1;
  auto count_report = [&] {
    inpter(PERROR, lexst.ppos,
           std::string("Number of initial values must equal sum of all the ") + names[kind] +
               " parameters in all the factors.");
    inok = false;
  };
  auto store = [&](int s, double v) {
    rgmnum.armcof[static_cast<std::size_t>(s)] = v;
    suffix(s);
  };

  const int t0 = lexst.toktyp;
  double v = 0.0;
  if (t0 == TEOF) {
    inok = false;
    return;
  }
  if (is_number(t0) && tokdbl(v)) {
    if (nslot >= 1)
      store(first, v);
    else
      suffix(0);
    if (nslot != 1) count_report();
    return;
  }
  if (t0 != TLPAR) {
    inpter(PERROR, lexst.cpos,
           "Expected a real number or a list of real numbers, not " + tokquo());
    inok = false;
    return;
  }
  nxttok();
  if (lexst.toktyp == TRPAR) {
    nxttok();
    return;
  }
  int s = first;       // the next slot
  bool faulty = false;  // a place past the last slot was reported
  bool comma = true;    // the token before is "(" or a comma
  // One more empty place: its slot keeps its value.
  auto empty_place = [&] {
    if (s > last) {
      count_report();
      faulty = true;
    } else {
      ++s;
    }
  };
  for (;;) {
    const int t = lexst.toktyp;
    if (is_number(t) && tokdbl(v)) {
      if (s > last) {
        count_report();
        skpto(TRPAR);
        return;
      }
      store(s, v);
      ++s;
      comma = false;
      if (lexst.toktyp == TCOMMA) {
        nxttok();
        comma = true;
        if (lexst.toktyp == TRPAR && s > last) {
          // The place after a trailing comma: reported at the bracket.
          nxttok();
          count_report();
          return;
        }
      }
      continue;
    }
    if (t == TRPAR) {
      if (comma) empty_place();
      nxttok();
      if (!faulty && s - first != nslot) count_report();
      if (faulty) inok = false;
      return;
    }
    if (t == TCOMMA && comma) {
      empty_place();
      nxttok();
      continue;
    }
    inpter(PERROR, lexst.cpos, "Expected an real number not " + tokquo());
    skpto(TRPAR);
    inok = false;
    if (s - first < nslot) count_report();
    return;
  }
}

}  // namespace hv
