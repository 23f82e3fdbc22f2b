/*
** Messages, the error file's sections and the abnormal end.
**
** errhdr keeps the error file divided into one section per sliding span and
** per history run: runctl.errhid remembers which section is open (NOTSET
** when none), so a heading is written only before the first message of a
** section and the closing rule once after the last.
*/
#include "core/messages.h"

#include <cassert>
#include <string>

#include "records/logsw.h"
#include "platform/fmtio.h"
#include "platform/process.h"
#include "core/filpool.h"
#include "core/runrec.h"

namespace hv {

void writln(std::string_view msg, int unit1, int unit2, bool blank) {
  if (iounit.errunt > 0 && (unit1 == iounit.errunt || unit2 == iounit.errunt)) errhdr();
  std::string_view text = msg.substr(0, msg.size() < PMSG ? msg.size() : PMSG);
  for (int u : {unit1, unit2}) {
    if (u <= 0) continue;
    if (blank) wrtfmt(u, "(' ',a)", " ");
    wrtfmt(u, "(' ',a)", text);
  }
}

int wrnunt() { return runctl.quiet ? 0 : filpool.scrunt; }

namespace {

void rule() {
  static const std::string r = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "*-";
    return s;
  }();
  wrtfmt(iounit.errunt, "(80A1)", arr(r.data(), 80));
}

void closing() {
  rule();
  wrtfmt(iounit.errunt, "(A)", " ");
  runctl.errhid = NOTSET;
}

}  // namespace

void errhdr() {
  Runctl& r = runctl;
  if (r.sspst == SSPRUN) {
    if (r.errhid == r.spanno) return;
    rule();
    wrtfmt(iounit.errunt, "('  Error/Warning Messages for sliding span # ',i1,':')", r.spanno);
    r.errhid = r.spanno;
  } else if (r.sspst == SSPAFT) {
    if (r.errhid != NOTSET) closing();
  } else if (r.sspst <= SSPREQ && r.histst == HSTRUN) {
    if (r.errhid == r.hstend) return;
    rule();
    int n = r.hdlen > 0 ? (r.hdlen < static_cast<int>(r.hdlab.size()) ? r.hdlen
                                                                      : static_cast<int>(r.hdlab.size()))
                        : 0;
    wrtfmt(iounit.errunt, "('  Error/Warning Messages for history run ending ',a,':')",
           std::string_view(r.hdlab).substr(0, static_cast<std::size_t>(n)));
    r.errhid = r.hstend;
  } else if (r.sspst <= SSPREQ && r.histst == HSTAFT) {
    if (r.errhid != NOTSET) closing();
  }
}

void inpmsg(int kind, std::string_view msg, bool blank) {
  const int w = pgctl.wide ? 121 : 70;
  const std::string_view label = (kind % 2 != 0) ? "ERROR" : "WARNING";
  for (int u : {filpool.scrunt, iounit.errunt}) {
    if (u <= 0) continue;
    if (u == iounit.errunt) errhdr();
    if (blank) wrtfmt(u, "()");
    if (static_cast<int>(msg.size()) <= w) {
      wrtfmt(u, "(' ',a,':  ',a)", label, msg);
    } else {
      // Split once, at the last blank at or before column w (which ends the
      // first part); a message without such a blank is cut at column w.
      std::size_t cut = static_cast<std::size_t>(w);
      for (std::size_t i = static_cast<std::size_t>(w); i >= 1; --i) {
        if (msg[i - 1] == ' ') {
          cut = i;
          break;
        }
      }
      wrtfmt(u, "(' ',a,':  ',a,/,' ',a,'   ',a)", label, msg.substr(0, cut),
             std::string(label.size(), ' '), msg.substr(cut));
    }
  }
}

void abend() {
  // A re-run holds the diagnostics level at 0; its failure is still keyed.
  const int dglvl = runctl.dglvl > 0 ? runctl.dglvl : runctl.dglsav;
  if (runctl.sspst == SSPRUN) {
    if (dglvl > 0) wrtfmt(iounit.udgunt, "('sspans: ',a)", "failed");
    if (logsw[LSWSSP])
      wrtfmt(iounit.logunt, "(/,' Sliding spans analysis failed : check error file.')");
  } else if (runctl.histst == HSTRUN) {
    if (dglvl > 0) {
      wrtfmt(iounit.udgunt, "('history: ',a)", "failed");
      if (runctl.histsa > 0) wrtfmt(iounit.udgunt, "('historysa: ',a)", "failed");
    }
    bool any = false;
    for (int k = LSWREV1; k <= LSWREV7; ++k) any = any || logsw[k];
    if (any) wrtfmt(iounit.logunt, "(/,' History analysis failed : check error file.')");
  }
  if (dglvl > 0 && runctl.udgopn) wrtfmt(iounit.udgunt, "('errorstop: yes')");
  fstop();
  runctl.errflg = true;
}

void notbld(const std::string_view* what, int n) {
  assert(n >= 1);
  for (int i = 0; i < n; ++i) {
    std::string line = "ERROR: This build cannot yet do ";
    line += what[i];
    line += '.';
    writln(line, filpool.scrunt, iounit.errunt, true);
  }
  writln("       Remove the request and rerun.", filpool.scrunt, iounit.errunt, false);
  abend();
}

void cputky(std::string_view key) {
  if (runctl.timflg)
    wrtfmt(iounit.udgunt, "(a,e15.8)", key, static_cast<double>(static_cast<float>(cpusec())));
}

}  // namespace hv
