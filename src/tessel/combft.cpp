/*
** combft: the combined test for the presence of identifiable seasonality,
** which judges the stable-seasonality F, the moving-seasonality F and the
** Kruskal-Wallis level of the same table together.  See tessel/seatst.h.
*/
#include <string>
#include <string_view>

#include "core/runrec.h"
#include "platform/fmtio.h"
#include "records/tstrec.h"
#include "tessel/seatst.h"

namespace hv {

int combft(bool print) {
  tstrec.idseas = 1;
  const double fs = tstrec.fsd8;
  double t1 = 9.0 * fs >= 7.0 ? 7.0 / fs : 9.0;
  double t2 = fs > 0.0 ? 3.0 * tstrec.fmsf / fs : 9.0;
  if (t2 > 9.0) t2 = 9.0;
  tstrec.t1 = t1;
  tstrec.t2 = t2;

  int code;
  if (tstrec.psd8 >= 0.1)
    code = 2;
  else if (tstrec.pmsf <= 5.0 && (t1 + t2) / 2.0 >= 1.0)
    code = 2;
  else if (t1 >= 1.0)
    code = 1;
  else if (tstrec.pkw <= 0.1 && t2 < 1.0)
    code = 0;
  else
    code = 1;
  if (code == 2) tstrec.idseas = 2;
  if (runctl.sspst == SSPRUN && tstrec.spanix >= 1 && tstrec.spanix <= PSPAN)
    tstrec.spids[static_cast<std::size_t>(tstrec.spanix)] = code;

  if (print && !runctl.auxpas) {
    static constexpr std::string_view verdict[] = {"IDENTIFIABLE SEASONALITY PRESENT",
                                                   "IDENTIFIABLE SEASONALITY PROBABLY NOT PRESENT",
                                                   "IDENTIFIABLE SEASONALITY NOT PRESENT"};
    const int u = iounit.outunt;
    const bool w = pgctl.wide;
    if (!pgctl.rflag) wrtfmt(u, "()");
    wrtfmt(u, "(/,a,'COMBINED TEST FOR THE PRESENCE OF IDENTIFIABLE SEASONALITY')",
           std::string(w ? 20 : 2, ' '));
    if (!pgctl.rflag) wrtfmt(u, "()");
    wrtfmt(u, "(/,a,a)", std::string(w ? 30 : 12, ' '), verdict[code]);
  }
  return code;
}

}  // namespace hv
