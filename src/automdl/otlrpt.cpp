/*
** The observations set to zero under an outlier t-value table (see
** otlrpt.h).
*/
#include "automdl/otlrpt.h"

#include <cstddef>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "platform/fmtio.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"

namespace hv {

// Collects the observation numbers of one outlier type, given by ityp (1 AO, 2 LS, 3 TC), and
// prints their dates under a heading. Model columns are scanned first, then the held ones in
// rgmhld, and both go through obs to turn a name into an observation number. Dates therefore
// appear in column order, unsorted, and nothing is printed when no observation qualifies.
void mkotky(int first, int last, int ityp, const double* tval) {
  const Rgmdsc& m = rgmdsc;
  if (m.nb == 0) return;
  static constexpr int user[4] = {0, 13, 14, 39}, autom[4] = {0, 16, 17, 40};
  static constexpr const char* label[4] = {"", "AO", "LS", "TC"};
  std::vector<int> hits;
  std::string name(PCOLCR, ' ');
  // The observation of an outlier name; false (abort) when it cannot be read.
  const auto obs = [&](std::string_view nm, int& h) {
    int kind = 0, h2 = 0;
    bool lok = true;
    rdotlr(nm, m.mspbeg, m.sp, kind, h, h2, lok);
    // An error flag already raised just stops the report; only an unreadable name calls abend.
    if (runctl.errflg) return false;
    if (!lok) {
      abend();
      return false;
    }
    return true;
  };
  for (int j = 1; j <= m.nb; ++j) {
    const int ty = m.coltyp[static_cast<std::size_t>(j)];
    if (ty != user[ityp] && ty != autom[ityp]) continue;
    int h = 0;
    if (!obs(column_name(j), h)) return;
    // The range test comes first because it guards the index into tval; the zero must be exact.
    if (h >= first && h <= last && tval[h] == 0.0) hits.push_back(h);
  }
  if (m.regset >= 2) {
    const Rgmhld& d = rgmhld;
    for (int j = 1; j <= d.nhcol; ++j) {
      const int ty = d.hldtyp[static_cast<std::size_t>(j)];
      if (ty != user[ityp] && ty != autom[ityp]) continue;
      int len = 0;
      strlel(d.hcolch, d.hcolpt.data(), d.nhcol, j, name, len);
      if (runctl.errflg) return;
      int h = 0;
      if (!obs(std::string_view(name.data(), static_cast<std::size_t>(len)), h)) return;
      // Held columns are listed on range alone, without consulting tval.
      if (h >= first && h <= last) hits.push_back(h);
    }
  }
  if (hits.empty()) return;
  const int out = iounit.outunt;
  wrtfmt(out, "(/,5x,a,1x,'Outlier t-values have been set to zero for ','the following observations:')",
         label[ityp]);
  std::string line, lbl(16, ' ');
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const std::size_t k = i % 7;
    if (k == 0) line.assign(7, ' ');
    // Pads to the next ten-wide slot: the third date (k = 2) starts after 27 characters.
    line.resize(7 + 10 * k, ' ');
    Date d{};
    // Observation 1 is mspbeg itself, hence the offset of hits[i] - 1.
    addate(m.mspbeg, m.sp, hits[i] - 1, d);
    int n = 0;
    datlbl(d, m.sp, lbl, n);
    if (runctl.errflg) return;
    line.append(lbl, 0, static_cast<std::size_t>(n));
    // Nine hits give a line of seven and a line of two.
    if (k == 6 || i + 1 == hits.size()) wrtfmt(out, "(a)", line);
  }
}

}  // namespace hv
