/*
** The module's summary record and outcome counters (see vssum.h).
*/
#include "vorne/vssum.h"

#include "vorne/vrnhost.h"

namespace hv {

Vssum vssum;
Vscnts vscnts;

namespace {

// The lower-case form comes from the letter's offset from 'A', so upper must be a capital letter;
// the digit '0' that some fields start with matches neither case.
bool is(char c, char upper) { return c == upper || c == static_cast<char>(upper - 'A' + 'a'); }

void count(int k) { ++vscnts.cnt[static_cast<std::size_t>(k)]; }

}  // namespace

void vsst18(char c) {
  vssum.mdlapx = c;
  const double v = is(c, 'Y') ? 1.0 : 0.0;
  putres(&v, 1, 1, 1, 0, 1019);
}

int vsfl43(int nsig, int nhigh, int mq) {
  // A single significant period is enough with mq = 4, but with mq = 12 it takes a second one or a
  // nonzero nhigh.
  if (nhigh > 0 || nsig > 1)
    vssum.sigsea = 1;
  else
    vssum.sigsea = (nsig == 1 && mq <= 11) ? 1 : 0;
  return vssum.sigsea;
}

void vsrst1() {
  Vssum& s = vssum;
  s.sda = 0.0;
  s.mcol = s.p = s.d = s.q = s.bp = s.bd = s.bq = 0;
  s.chkacf = s.chkccf = '0';
  s.dettc = s.dets = s.detu = s.dettr = s.detsa = 'N';
  s.pread = s.mdlchg = s.mdlapx = 'N';
  s.spcfac = '0';
}

void vsrst2() {
  Vssum& s = vssum;
  const int sigsea = s.sigsea;
  // Start values come from the member initialisers of Vssum, so cv1sa and cv5sa return to 100, not
  // 0.
  const Vssum fresh{};
  // Fields 20 to 42 take their start values; 1 to 19 and 43 stay.
  s.sdtc = fresh.sdtc;
  s.sds = fresh.sds;
  s.sdtr = fresh.sdtr;
  s.sdu = fresh.sdu;
  s.sdsa = fresh.sdsa;
  s.setc = fresh.setc;
  s.sesa = fresh.sesa;
  s.rvtc = fresh.rvtc;
  s.rvsa = fresh.rvsa;
  s.cv1tc = fresh.cv1tc;
  s.cv1sa = fresh.cv1sa;
  s.cv5tc = fresh.cv5tc;
  s.cv5sa = fresh.cv5sa;
  s.gr1tc = fresh.gr1tc;
  s.gr1sa = fresh.gr1sa;
  s.grytc = fresh.grytc;
  s.grysa = fresh.grysa;
  s.colx = fresh.colx;
  s.daatc = fresh.daatc;
  s.daasa = fresh.daasa;
  s.nsigh = s.nsigp = s.nsigf = 0;
  s.sigsea = sigsea;
}

// Zeroing also lifts the -1 mark from counters 14 to 16, which vscnt itself never does.
void vscnt0() {
  vscnts.cnt.fill(0);
  vscnts.ntest = 0;
}

void vscnt(int mq, int stochtd, int acf, int np, int spec, int skip) {
  const Vssum& s = vssum;
  if (is(s.mdlchg, 'Y')) count(1);
  if (is(s.mdlapx, 'Y')) count(2);
  // Model changes and approximations are counted before this exit, so a skipped series still adds
  // to counters 1 and 2.
  if (skip != 0) return;
  if (s.sds > 0.0) {
    count(3);
    // The comparison is strict: with sda = 0.04 the limit is 0.03, so sds = 0.03 is not counted
    // and 0.031 is.
    const bool unstable = s.sds > 0.75 * s.sda;
    const bool revsa = s.rvsa > 0.8 * s.sda;
    if (unstable) count(9);
    if (s.sesa > 0.95 * s.sda) count(10);
    if (revsa) count(11);
    const double v9 = unstable ? 1.0 : 0.0, v11 = revsa ? 1.0 : 0.0;
    putres(&v9, 1, 1, 1, 0, 1601);
    putres(&v11, 1, 1, 1, 0, 1603);
    if (s.sigsea <= 0) count(12);
  }
  if (s.sdtr > 0.0) count(stochtd == 1 ? 5 : 4);
  if (is(s.spcfac, 'E')) count(6);
  if (is(s.chkacf, 'E')) count(7);
  if (is(s.chkccf, 'E')) count(8);
  if (s.daasa > 1.0) count(13);
  auto& c = vscnts.cnt;
  if (mq == 4 || mq == 12) {
    ++vscnts.ntest;
    const int add[3] = {acf, np, spec};
    // A counter at -1 is passed over because adding 1 would make it 0, which reads as a valid
    // count.
    for (int k = 0; k < 3; ++k)
      if (c[static_cast<std::size_t>(14 + k)] != -1) c[static_cast<std::size_t>(14 + k)] += add[k];
  } else {
    // Totals gathered so far are dropped, but ntest keeps its value.
    c[14] = c[15] = c[16] = -1;
  }
}

}  // namespace hv
