/*
** Outlier names: the kind and the observations of an outlier regressor,
** and of an outlier sequence, read back from the name that is all the
** model keeps of it.  A name that cannot be read is reported as an input
** error without the echo of a line; the caller decides what follows.
*/
#include <string>

#include "core/dates.h"
#include "core/messages.h"
#include "core/strlst.h"
#include "regarima/rgvars.h"

namespace hv {

namespace {

// The kind letters in kind order, as a packed list for fndnam.
constexpr std::string_view kKinds = "aolstcrpmvtlsoqiqd";
constexpr int kKindPtr[10] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19};

std::string quoted(std::string_view name) {
  std::string q;
  q.reserve(name.size() + 2);
  q += '"';
  q += name;
  q += '"';
  return q;
}

void report(std::string_view first, std::string_view name, std::string_view second) {
  inpmsg(PERRNP, std::string(first) + " " + quoted(name) + " " + std::string(second), true);
}

int obsno(const Date& d, const Date& begdat, int sp) {
  int n = 0;
  dtdiff(d, begdat, sp, n);
  return n + 1;
}

}  // namespace

void rdotlr(std::string_view name, const Date& begdat, int sp, int& itype, int& iobs, int& iobs2,
            bool& lok) {
  iobs2 = 0;
  lok = true;
  const int len = static_cast<int>(name.size());
  itype = len >= 2 ? fndnam(false, kKinds, kKindPtr, 1, 9, name.substr(0, 2)) : 0;
  if (itype == 0) {
    report("Outlier type,", name, "is not an AO, LS, RP, SO, TL, TC, MV, QI or QD.");
    lok = false;
    return;
  }
  int ipos = 3;
  Date d;
  bool dok = false;
  ctodat(name, sp, ipos, d, dok, len);
  if (!dok) {
    report("Outlier", name, "does not occur on a valid date.");
    lok = false;
    return;
  }
  iobs = obsno(d, begdat, sp);
  if (itype != OTLRP && itype != OTLTL && itype != OTLQI && itype != OTLQD) return;

  const bool ramp = itype == OTLRP, tl = itype == OTLTL;
  if (ipos <= len && name[static_cast<std::size_t>(ipos - 1)] == '-') {
    ++ipos;
    Date e;
    ctodat(name, sp, ipos, e, dok, len);
    if (!dok) {
      report(ramp ? "Ramp outlier" : tl ? "TL outlier" : "Quadratic Ramp outlier", name,
             "does not have a valid end date.");
      lok = false;
      return;
    }
    iobs2 = obsno(e, begdat, sp);
  } else {
    inpmsg(PERRNP,
           quoted(name) + " " +
               (ramp ? "is an invalid ramp outlier."
                : tl ? "is an invalid temporary level shift outlier."
                     : "is an invalid quadratic ramp outlier."),
           true);
    lok = false;
  }
}

void rdotsq(std::string_view name, const Date& begdat, const Date& enddat, int sp, int& itype,
            int& iobs, int& iobs2, bool& lok) {
  static constexpr int kSeqPtr[3] = {1, 4, 7};
  iobs2 = 0;
  lok = true;
  const int len = static_cast<int>(name.size());
  itype = len >= 3 ? fndnam(false, "aoslss", kSeqPtr, 1, 2, name.substr(0, 3)) : 0;
  if (itype == 0) {
    report("Outlier sequence type,", name, "is not an AOS or LSS.");
    lok = false;
    return;
  }
  int ipos = 4;
  Date d;
  bool dok = false;
  ctodat(name, sp, ipos, d, dok, len);
  if (!dok) {
    report("Outlier", name, "does not occur on a valid date.");
    lok = false;
    return;
  }
  iobs = obsno(d, begdat, sp);
  if (ipos <= len && name[static_cast<std::size_t>(ipos - 1)] == '-') {
    ++ipos;
    // No year after the "-": the sequence runs to the given end date.
    const char c = ipos <= len ? name[static_cast<std::size_t>(ipos - 1)] : ' ';
    if (c < '0' || c > '9') {
      iobs2 = obsno(enddat, begdat, sp);
      return;
    }
    Date e;
    ctodat(name, sp, ipos, e, dok, len);
    if (!dok) {
      report(itype == 1 ? "AO sequence variable" : "LS sequence variable", name,
             "does not have a valid end date.");
      lok = false;
      return;
    }
    iobs2 = obsno(e, begdat, sp);
  } else {
    inpmsg(PERRNP,
           quoted(name) + " " +
               (itype == 1 ? "is an invalid AO sequence variable."
                           : "is an invalid level shift sequence variable."),
           true);
    lok = false;
  }
}

}  // namespace hv
