/*
** The results of the AIC tests of the regression effects on the
** diagnostics file and in the log (see tstkey.h): which effect each test
** left in the model, the AICC difference it found and the critical value
** it used.  The tests leave their results in aicopt; the model store says
** what was kept.
*/
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "core/strlst.h"
#include "platform/fmtio.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "results/aicnam.h"
#include "results/tstkey.h"

namespace hv {

namespace {

// The first of the group titles (or title beginnings, a regime part may
// follow) found in the model; 0 when none.
int group(std::initializer_list<std::string_view> titles) {
  const Rgmdsc& m = rgmdsc;
  if (m.ngttl <= 0) return 0;
  for (std::string_view t : titles) {
    const int g = fndnam(true, m.gttchr, m.gttptr.data(), 1, m.ngttl, t);
    if (g > 0) return g;
  }
  return 0;
}

struct Out {
  bool llog, ludg;
  void log(const std::string& line) const {
    if (llog) wrtfmt(iounit.logunt, "(a,/)", line);
  }
  void key(const std::string& k, std::string_view v) const {
    if (ludg) wrtfmt(iounit.udgunt, "(a:,a)", k, v);
  }
  void num(const std::string& k, double v) const {
    if (ludg) wrtfmt(iounit.udgunt, "(a,': ',e20.10)", k, v);
  }
  // The difference and, when one was used, the critical value.
  void diff(const std::string& k, double d, double cv) const {
    num("aictest.diff." + k, d);
    if (cv > 0.0) num("aictest.cvaic." + k, cv);
  }
};

}  // namespace

void svaict(bool ltd, bool llom, bool leas, bool lusr, bool llog, bool lok, bool ludg,
            std::string_view status) {
  const Out o{llog, ludg};
  const Aicopt& a = aicopt;
  const int sp = rgmdsc.sp;
  const std::string notok = "ARIMA model not " + std::string(status);

  if (ltd) {
    if (!lok) {
      o.log("   AICtd : " + notok);
      o.key("aictest.td: ", "nomodel");
    } else {
      if (group({"Trading Day", "1-Coefficient Trading Day", "Stock Trading Day",
                 "1-Coefficient Stock Trading Day"}) > 0) {
        const std::string name = tdnam(a.aictdc, a.aicstk, priadj.tdrgdt, priadj.tdrgkd, sp);
        o.log("   AICtd : " + name);
        o.key("aictest.td: ", name);
      } else {
        o.log("   AICtd : none");
        o.key("aictest.td: ", "no");
      }
      o.diff("td", a.aidltd, a.aicdif[1]);
    }
  }

  if (llom) {
    std::string name, k;
    lomnam(a.aiclom, priadj.lprgdt, priadj.lprgkd, sp, name, k);
    o.key("aictest." + k + ".reg: ", name);
    if (!lok) {
      o.log("   AIC" + k + " : " + notok);
      o.key("aictest." + k + ": ", "nomodel");
    } else {
      const bool found = group({"Length-of-Month", "Length-of-Quarter", "Leap Year"}) > 0;
      o.log("   AIC" + k + (found ? " : accepted" : " : rejected"));
      o.key("aictest." + k + ": ", found ? "yes" : "no");
      o.diff(k, a.aidllm, a.aicdif[2]);
    }
  }

  if (leas) {
    const std::string name = easnam(a.aicekd, rgmdsc.holknd == 1, 0, true);
    o.key("aictest.easter.reg: ", name);
    const int udg = iounit.udgunt;
    if (!lok) {
      o.log("   AICeaster : " + notok);
      o.key("aictest.e: ", "nomodel");
      if (ludg) wrtfmt(udg, "(a,i6)", "aictest.e.window: ", -99999);
    } else {
      if (group({"Easter", "RaviDuzOrezad", "StockEaster"}) > 0) {
        if (llog && a.aiearz != 99)
          wrtfmt(iounit.logunt, "(3x,a,' : ',a,'[',i2,']',/)", "AICeaster", name, a.aiearz);
        o.key("aictest.e: ", "yes");
        if (ludg) {
          if (a.aiearz == 99) {
            FmtItems<6> it;
            it.text("aictest.e.window: ");
            for (int j = 2; j <= a.naiceas - 1 && j <= 6; ++j) it.integer(a.aiceaw[static_cast<std::size_t>(j)]);
            wrtitm(udg, "(a,5i6)", it);
          } else {
            wrtfmt(udg, "(a,i6)", "aictest.e.window: ", a.aiearz);
          }
        }
      } else {
        o.log("   AICeaster : rejected");
        o.key("aictest.e: ", "no");
        if (ludg) wrtfmt(udg, "(a,i6)", "aictest.e.window: ", -99999);
      }
      o.diff("e", a.aidlea, a.aicdif[3]);
    }
  }

  if (lusr) {
    if (!lok) {
      o.log("   AICuser : " + notok);
      o.key("aictest.u: ", "nomodel");
    } else {
      const bool found = group({"User-defined"}) > 0;
      o.log(found ? "   AICuser : accepted" : "   AICuser : rejected");
      o.key("aictest.u: ", found ? "yes" : "no");
      o.diff("u", a.aidlus, a.aicdif[4]);
    }
  }
}

}  // namespace hv
