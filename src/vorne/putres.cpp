/*
** putres and clrdgv: the module's results into the host's result store by
** result code (see vrnhost.h).  Each kept code has one slot; the table of
** slots below is the only place that knows which code goes where, how it
** is stored, its flag and its length word.
*/
#include <cassert>
#include <cmath>

#include "core/runrec.h"
#include "core/vecutl.h"
#include "hvlimits.h"
#include "records/serspn.h"
#include "records/vrndgn.h"
#include "records/vrnhst.h"
#include "records/vrnres.h"
#include "vorne/fsdmat.h"
#include "vorne/fsdgrw.h"
#include "vorne/gphtab.h"
#include "vorne/vrnhost.h"

namespace hv {

namespace {

// The kind settles how putres treats the call. Real, Itrunc and Idiff store one scalar and return
// at once; the other four copy the range first..last and differ only in the offset added to i.
enum class Kind {
  Series,  // host position p1 + i - 1 receives x(i)
  Fcext,   // host position p2 + i receives x(i), after a series slot
  Vector,  // element i - first + 1 receives x(i)
  Inplace, // element i receives x(i)
  Real,    // x(first)
  Itrunc,  // x(first) truncated toward zero
  Idiff,   // last - first
};

// What goes into the length word after a range is stored. Count is a number of values, while the
// two End forms are positions within the host's series buffer, so the two sorts must not be mixed
// by a reader.
enum class Len {
  None,
  Count,  // last - first + 1
  EndP1,  // last + p1 - 1: the position of the last value stored
  EndP2,  // last + p2
};

// A description of one destination, built anew for each call. The pointers refer to the host's
// records and own nothing; a helper below sets just those that its kind uses, so a null pointer
// here means the kind has no such part.
struct Slot {
  Kind kind = Kind::Real;
  bool groupa = false;   // stored in re-runs too
  double* dst = nullptr; // slot 0 of the series or vector
  int cap = 0;           // capacity of a vector
  int flag = 0;          // VF... position, 0 none
  Len len = Len::None;
  int* lenw = nullptr;   // its length word
  int* ival = nullptr;   // integer slot
  double* rval = nullptr;  // real slot
  bool nomiss = false;   // -999.0 does not count for the flag
};

// The capacity is PLEN because values are placed by host position and not from the front of the
// buffer. No length word is set; stderr_ adds one where it is needed.
Slot series(Serbuf& s, int flag, bool a = false) {
  Slot r;
  r.kind = Kind::Series;
  r.dst = s.data();
  r.cap = PLEN;
  r.flag = flag;
  r.groupa = a;
  return r;
}

Slot vec(double* d, int cap, int flag, Len len, int* lenw, bool a = false) {
  Slot r;
  r.kind = Kind::Vector;
  r.dst = d;
  r.cap = cap;
  r.flag = flag;
  r.len = len;
  r.lenw = lenw;
  r.groupa = a;
  return r;
}

// The group flag stays false, so no statistic stored this way is touched in a re-run.
Slot real(double& v) {
  Slot r;
  r.kind = Kind::Real;
  r.rval = &v;
  return r;
}

// Takes the kind from the caller, since an integer result is either a difference of the range ends
// or a truncated value.
Slot integer(int& v, Kind k, bool a) {
  Slot r;
  r.kind = k;
  r.ival = &v;
  r.groupa = a;
  return r;
}

Slot inplace(double* d, int cap, int flag, Len len, int* lenw) {
  Slot r = vec(d, cap, flag, len, lenw);
  r.kind = Kind::Inplace;
  return r;
}

// Two codes share each of these buffers, together with its flag and length word: 2200 fills the
// observed span of r2200 and 1256 the forecasts after it. The in-sample code has to come first,
// because it sets the flag afresh and would reset the length to the end of the observed span.
Slot stderr_(Serbuf& s, int flag, int& lenw, bool fcext) {
  Slot r = series(s, flag);
  r.len = fcext ? Len::EndP2 : Len::EndP1;
  r.lenw = &lenw;
  if (fcext) r.kind = Kind::Fcext;
  return r;
}

// Returns a reference, so that a slot can keep the address of the word; the positions are the VL
// constants, counted from 1 as in clrdgv.
int& lenof(int pos) { return vrnhst.vrnlen[static_cast<std::size_t>(pos)]; }
double& sumof(int pos) { return vrnhst.vrnsum[static_cast<std::size_t>(pos)]; }

// The slot of a kept code; false for a code the host does not keep.
bool slot_of(int code, Slot& s) {
  Vrnres& v = vrnres;
  switch (code) {
    // For these four codes the result lies in the range bounds themselves: first = 3 and last = 10
    // store 7, and x is not read.
    case 1010: s = integer(v.i1010, Kind::Idiff, true); return true;
    case 1011: s = integer(v.i1011, Kind::Idiff, true); return true;
    case 1012: s = integer(v.i1012, Kind::Idiff, true); return true;
    case 1013: s = integer(v.i1013, Kind::Idiff, true); return true;
    case 1016: s = integer(v.i1016, Kind::Itrunc, true); return true;
    case 1017: s = integer(v.i1017, Kind::Itrunc, true); return true;
    case 1310: s = series(v.r1310, VF1310, true); return true;
    // In this series and in 1309 the missing value marker is still stored, but a series holding
    // only markers and zeros leaves its flag at 0.
    case 1201: s = series(v.r1201, VF1201, true); s.nomiss = true; return true;
    case 1309: s = series(v.r1309, VF1309, true); s.nomiss = true; return true;
    case 1410: s = vec(v.r1410.data(), PVFCST, VF1410, Len::Count, &v.n1410, true); return true;
    case 1411: s = vec(v.r1411.data(), PVFCST, VF1411, Len::Count, &v.n1411, true); return true;
    case 1412: s = vec(v.r1412.data(), PVFCST, VF1412, Len::Count, &v.n1412, true); return true;
    case 1409: s = vec(v.r1409.data(), PVFCST, VF1409, Len::Count, &v.n1409, true); return true;
    case 1413: s = vec(v.r1413.data(), PVFCST, VF1413, Len::Count, &v.n1413, true); return true;
    case 1312: s = series(v.r1312, VF1312); return true;
    case 1313: s = series(v.r1313, VF1313); return true;
    case 1311: s = series(v.r1311, VF1311); return true;
    case 1203: s = series(v.r1203, VF1203); return true;
    case 1204: s = series(v.r1204, VF1204); return true;
    case 2021: s = series(v.r2021, VF2021); return true;
    case 2022: s = series(v.r2022, VF2022); return true;
    case 2023: s = series(v.r2023, VF2023); return true;
    case 2024: s = series(v.r2024, VF2024); return true;
    case 2200: s = stderr_(v.r2200, VF2200, v.n2200, false); return true;
    case 2201: s = stderr_(v.r2201, VF2201, v.n2201, false); return true;
    case 2203: s = stderr_(v.r2203, VF2203, v.n2203, false); return true;
    case 2202: s = stderr_(v.r2202, VF2202, v.n2202, false); return true;
    case 1256: s = stderr_(v.r2200, VF2200, v.n2200, true); return true;
    case 1258: s = stderr_(v.r2201, VF2201, v.n2201, true); return true;
    // The forecast codes do not run parallel to the in-sample ones: 1257 belongs to 2203 and 1258
    // to 2201. Keep the pairs as they are when editing this group.
    case 1257: s = stderr_(v.r2203, VF2203, v.n2203, true); return true;
    case 1259: s = stderr_(v.r2202, VF2202, v.n2202, true); return true;
    case 2501: s = series(v.r2501, VF2501); return true;
    case 2502: s = series(v.r2502, VF2502); return true;
    // Stored at the caller's own index, without the shift to element 1 that a Vector gets, so
    // first must be at least 1.
    case 3001: s = inplace(v.r3001.data(), PLEN, VF3001, Len::Count, &v.n3001); return true;
    case 1110: s = inplace(v.r1110.data(), 3, 0, Len::None, nullptr); return true;
    case 1111: s = inplace(v.r1111.data(), 3, 0, Len::None, nullptr); return true;
    case 1112: s = inplace(v.r1112.data(), 3, 0, Len::None, nullptr); return true;
    case 1113: s = inplace(v.r1113.data(), 3, 0, Len::None, nullptr); return true;
    case 2001: s = vec(v.r2001.data(), 8, 0, Len::Count, &lenof(VL2001)); return true;
    case 2002: s = vec(v.r2002.data(), 8, 0, Len::Count, &lenof(VL2002)); return true;
    case 2004: s = vec(v.r2004.data(), 27, 0, Len::Count, &lenof(VL2004)); return true;
    case 2005: s = vec(v.r2005.data(), 27, 0, Len::Count, &lenof(VL2005)); return true;
    case 2007: s = vec(v.r2007.data(), 32, 0, Len::Count, &lenof(VL2007)); return true;
    case 2008: s = vec(v.r2008.data(), 17, 0, Len::Count, &lenof(VL2008)); return true;
    case 2011: s = vec(v.r2011.data(), 32, 0, Len::Count, &lenof(VL2011)); return true;
    case 2012: s = vec(v.r2012.data(), 20, 0, Len::Count, &lenof(VL2012)); return true;
    case 2003: s = real(sumof(VS2003)); return true;
    case 2006: s = real(sumof(VS2006)); return true;
    case 2009: s = real(sumof(VS2009)); return true;
    case 2010: s = real(sumof(VS2010)); return true;
    case 2013: s = real(sumof(VS2013)); return true;
    case 2014: s = vec(v.r2014.data(), PVFCST, 0, Len::Count, &lenof(VL2014)); return true;
    // Codes 2014 to 2017 use four consecutive length words starting at VL2014; a new constant
    // placed between them would collide.
    case 2015: s = vec(v.r2015.data(), PVFCST, 0, Len::Count, &lenof(VL2014 + 1)); return true;
    case 2016: s = vec(v.r2016.data(), PVFCST, 0, Len::Count, &lenof(VL2014 + 2)); return true;
    case 2017: s = vec(v.r2017.data(), PVFCST, 0, Len::Count, &lenof(VL2014 + 3)); return true;
    case 2018: s = vec(v.r2018.data(), PVFCST, 0, Len::Count, &lenof(VL2018)); return true;
    case 2049: s = vec(v.r2049.data(), PLEN, 0, Len::Count, &v.n2049); return true;
    case 1042: s = real(v.r1042); return true;
    case 1043: s = real(v.r1043); return true;
    case 1044: s = real(v.r1044); return true;
    case 1045: s = real(v.r1045); return true;
    case 1046: s = real(v.r1046); return true;
    case 1047: s = real(v.r1047); return true;
    case 1048: s = real(v.r1048); return true;
    case 1049: s = real(v.r1049); return true;
    case 1950: s = real(v.r1950); return true;
    case 1951: s = real(v.r1951); return true;
    case 1900: s = real(v.r1900); return true;
    case 1901: s = real(v.r1901); return true;
    case 1902: s = real(v.r1902); return true;
    case 1903: s = real(v.r1903); return true;
    case 1910: s = real(v.r1910); return true;
    case 1911: s = real(v.r1911); return true;
    case 1912: s = real(v.r1912); return true;
    case 1913: s = real(v.r1913); return true;
    case 1914: s = real(v.r1914); return true;
    case 1915: s = real(v.r1915); return true;
    case 1916: s = real(v.r1916); return true;
    case 1108: s = real(v.r1108); return true;
    case 1109: s = real(v.r1109); return true;
    case 1917: s = real(v.r1917); return true;
    case 1918: s = real(v.r1918); return true;
    case 1919: s = real(v.r1919); return true;
    case 1517: s = vec(v.r1517.data(), 5, 0, Len::None, nullptr); return true;
    case 1518: s = vec(v.r1518.data(), 5, 0, Len::None, nullptr); return true;
    case 1103: s = real(v.r1103); return true;
    case 1106: s = real(v.r1106); return true;
    case 2051: s = integer(v.i2051, Kind::Itrunc, false); return true;
    case 2052: s = integer(v.i2052, Kind::Itrunc, false); return true;
    case 2053: s = integer(v.i2053, Kind::Itrunc, false); return true;
    default: break;
  }
  // The error-analysis vectors.
  int k = 0;
  // Three runs of codes are packed into rows 1 to 13 of rerr: 1133..1137 become 1..5, 1139..1143
  // become 6..10 and 1170..1172 become 11..13. Code 1138 falls in a gap and is not kept. For
  // example 1141 gives row 8, with the flag at VF1133 + 7.
  if (code >= 1133 && code <= 1137) k = code - 1133 + 1;
  else if (code >= 1139 && code <= 1143) k = code - 1139 + 6;
  else if (code >= 1170 && code <= 1172) k = code - 1170 + 11;
  // Row 0 doubles as the sign that no run matched.
  if (k == 0) return false;
  s = vec(v.rerr[static_cast<std::size_t>(k)].data(), PVFCST, VF1133 + k - 1, Len::None, nullptr);
  return true;
}

}  // namespace

// The caller names its values by index: x(i) is x[i - base], so base is the index of the first
// array element. A caller whose array has an unused slot 0 passes base 0, one handing over a
// single value passes first = last = base = 1.
void putres(const double* x, int first, int last, int base, int /*spare*/, int code) {
  Slot s;
  // A code without a slot is dropped silently, so callers may report results that the host does
  // not keep.
  if (!slot_of(code, s)) return;
  // In sliding spans and history re-runs only the group marked groupa is refreshed; the rest must
  // go on holding the results of the main run.
  if (!s.groupa && (runctl.sspst == SSPRUN || runctl.histst == HSTRUN)) return;
  auto xv = [&](int i) { return x[i - base]; };

  switch (s.kind) {
    case Kind::Idiff: *s.ival = last - first; return;
    // Truncation drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    case Kind::Itrunc: *s.ival = static_cast<int>(std::trunc(xv(first))); return;
    case Kind::Real: *s.rval = xv(first); return;
    default: break;
  }

  const int p1 = extpos.fobpos, p2 = extpos.lobpos;
  // The position in the slot that x(i) goes to.
  int off = 0;
  // With p1 = 13 a series puts x(1) in slot 13. With p2 = 132 a forecast x(1) lands in 133,
  // directly after the last observation. A vector with first = 0 moves x(0) to element 1.
  switch (s.kind) {
    case Kind::Series: off = p1 - 1; break;
    case Kind::Fcext: off = p2; break;
    case Kind::Vector: off = 1 - first; break;
    default: break;  // in place
  }
  bool nonzero = false;
  // An empty range copies nothing but still goes on to the flag and the length word, so a call
  // with last = first - 1 marks a Count slot as empty with length 0.
  if (last >= first) {
    // Slot 0 is never written and the far end must stay within the capacity; the copy below has no
    // other bounds check.
    assert(first + off >= 1 && last + off <= s.cap && "putres: range outside its slot");
    for (int i = first; i <= last; ++i) {
      const double v = xv(i);
      s.dst[i + off] = v;
      if (!fpeq(v, 0.0) && !(s.nomiss && fpeq(v, DNOTST))) nonzero = true;
    }
  }
  if (s.flag > 0) {
    int& f = vrnhst.vrnflg[static_cast<std::size_t>(s.flag)];
    // The flag says whether the stored values hold anything but zeros. Forecasts may raise it but
    // not lower it: if the observed span has set it to 1, a stretch of zero forecasts leaves it at
    // 1.
    f = (nonzero || (s.kind == Kind::Fcext && f == 1)) ? 1 : 0;
  }
  if (s.lenw) {
    switch (s.len) {
      case Len::Count: *s.lenw = last - first + 1; break;
      // The bounds become host positions: with p1 = 13 and last = 120 the word receives 132, the
      // slot of the last value written.
      case Len::EndP1: *s.lenw = last + p1 - 1; break;
      case Len::EndP2: *s.lenw = last + p2; break;
      case Len::None: break;
    }
  }
}

// Brings flags, lengths and sums back to "nothing stored" before another series. The series and
// vectors themselves keep their old numbers, so a reader has to consult the flag or length first.
void clrdgv() {
  auto& f = vrnhst.vrnflg;
  for (int p : {VF1310, VF1201, VF1312, VF1309, VF1313, VF1203, VF1204})
    f[static_cast<std::size_t>(p)] = 0;
  // These two loops rely on the flag constants being consecutive, from VF1410 to VF1413 and from
  // VF1133 to VFERRL.
  for (int p = VF1410; p <= VF1413; ++p) f[static_cast<std::size_t>(p)] = 0;
  for (int p = VF1133; p <= VFERRL; ++p) f[static_cast<std::size_t>(p)] = 0;
  // Lengths and sums are set to the not-set markers and not to 0, because 0 is a valid result for
  // both.
  for (int p = 1; p <= NVRNLN; ++p) vrnhst.vrnlen[static_cast<std::size_t>(p)] = NOTSET;
  for (int p = 1; p <= NVRNSM; ++p) vrnhst.vrnsum[static_cast<std::size_t>(p)] = DNOTST;
  // The finite-sample diagnostics run only when asked (and not at all
  // without differencing): what an earlier series left in their stores
  // must not be saved or keyed for this one.  Cleared in place, the gain
  // table being too large to rebuild on the stack.
  momtst = Momtst{};
  fsdres = Fsdres{};
  fsdrev.fill(0.0);
  Gphtab& g = gphtab;
  for (Gphgrd* a : {&g.freq, &g.trngsy, &g.trngcc, &g.trntsy, &g.trntcc, &g.sagsy, &g.sagcc,
                    &g.satsy, &g.satcc})
    a->fill(0.0);
  for (Gphwgt* a : {&g.trnwsy, &g.trnwcc, &g.sawsy, &g.sawcc}) a->fill(0.0);
  g.savan = false;
  g.trnvan = false;
  // The tables were zeroed above, and zero is also a possible gain; the availability marks are
  // what tells a cleared table from a computed one.
  g.avail.fill(false);
  clrgrw();
}

}  // namespace hv
