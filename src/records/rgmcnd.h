/*
** The candidate store of the model-list selection: one model of the
** pickmdl list kept while later candidates are estimated (rstcn2 writes
** it, rstcnd brings it back into the model store).  Its fields are copies
** of the model store's of the same names and types: the ARIMA part (slots,
** factors, labels, the model definition count, the differencing words and
** the length of the model text, whose characters the caller keeps) and the
** regression part (coefficients, names, titles, pointers, type codes).
**
** Lifetime: file (set_defaults).  Between a store and the next it holds
** the last model stored.
*/
#pragma once

#include "records/rgmodel.h"

namespace hv {

struct Rgmcnd {
  // The ARIMA part.
  decltype(Rgmdsc::armfix) armfix{};
  decltype(Rgmdsc::armlag) armlag{};
  decltype(Rgmnum::armcof) armcof{};
  decltype(Rgmdsc::fptr) fptr{};
  decltype(Rgmdsc::lblptr) lblptr{};
  decltype(Rgmdsc::fctper) fctper{};
  decltype(Rgmdsc::kptr) kptr{};
  decltype(Rgmdsc::lblchr) lblchr;
  int nfct = 0, nlbl = 0, nmdef = 0;
  bool hassd = false;
  int dnsea = 0, dsea = 0;
  int mstlen = 0;
  // The regression part.
  decltype(Rgmnum::regcof) regcof{};
  int nb = 0, ncolnm = 0, ncxy = 1, ngrp = 0, ngttl = 0;
  decltype(Rgmdsc::colchr) colchr;
  decltype(Rgmdsc::gttchr) gttchr;
  decltype(Rgmdsc::colptr) colptr{};
  decltype(Rgmdsc::grpptr) grpptr{};
  decltype(Rgmdsc::gttptr) gttptr{};
  decltype(Rgmdsc::coltyp) coltyp{};
  // Set by its writer (rstcn2): while it is false the record is as its
  // reset left it, and the reader's reset skips its 14 KB.
  bool wrt = false;
};

extern Rgmcnd rgmcnd;

}  // namespace hv
