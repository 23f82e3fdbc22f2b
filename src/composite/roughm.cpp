/*
** The roughness measures R1 and R2 of a seasonally adjusted series, and
** the comparison of the direct and indirect adjustments of a composite
** aggregate by them: table 296 (composite smoothness diagnostics), its
** diagnostics keys and its lines in the log.
**
** A percentage change is measured against the direct value; a direct
** measure of 0 (a flat direct adjusted series) gives no percentage, and
** -999.0 stands in its place in the table, the keys and the log.
*/
#include <cassert>
#include <cmath>

#include "composite/composite.h"
#include "core/runrec.h"
#include "core/vecutl.h"
#include "output/tblcat.h"
#include "platform/fmtio.h"
#include "records/logsw.h"

namespace hv {

void roughm(const double* x, const double* y, double& r1mse, double& r1rmse, double& r2mse,
            double& r2rmse, int first, int last, int mode, bool dor2) {
  const int m = last - first;
  assert(m >= 1);
  double s = 0.0;
  for (int k = first + 1; k <= last; ++k) s += (x[k] - x[k - 1]) * (x[k] - x[k - 1]);
  r1mse = s / m;
  r1rmse = std::sqrt(r1mse);
  if (!dor2) return;
  auto q = [&](int k) { return mode == 0 ? x[k] / y[k] : x[k] - y[k]; };
  double mean = 0.0;
  for (int k = first; k <= last; ++k) mean += q(k);
  mean /= m + 1;
  s = 0.0;
  for (int k = first; k <= last; ++k) s += (q(k) - mean) * (q(k) - mean);
  r2mse = s / (m + 1);
  r2rmse = std::sqrt(r2mse);
}

Cmprgh cmpcmp(const double* dsa, const double* dtr, const double* isa, const double* itr, int first,
              int last, int sp, int mode, bool dor2) {
  Cmprgh c;
  c.r2 = dor2;
  const int l3 = last - 3 * sp + 1;
  assert(first < l3);
  // Column j of a measure: 0, 1 direct (full, last three years), 2, 3
  // indirect; rows 0 .. 3 R1 MSE, R1 RMSE, R2 MSE, R2 RMSE.
  auto fill = [&](const double* x, const double* y, int i1, int col) {
    roughm(x, y, c.v[0][col], c.v[1][col], c.v[2][col], c.v[3][col], i1, last, mode, dor2);
  };
  fill(dsa, dtr, first, 0);
  fill(dsa, dtr, l3, 1);
  fill(isa, itr, first, 2);
  fill(isa, itr, l3, 3);
  for (int r = 0; r < (dor2 ? 4 : 2); ++r)
    for (int j = 0; j < 2; ++j) {
      const double d = c.v[r][j];
      c.v[r][4 + j] = fpeq(d, 0.0) ? DNOTST : (d - c.v[r][2 + j]) * 100.0 / d;
    }
  return c;
}

namespace {

// A rule of n times "----" with the template's lead.
void rule(int unit, std::string_view tmpl, int n) {
  FmtItems<28> it;
  for (int k = 0; k < n; ++k) it.text("----");
  wrtitm(unit, tmpl, it);
}

// The twelve values of one block of table 296: rows r and r + 1.
void block(int unit, std::string_view tmpl, const Cmprgh& c, int r) {
  FmtItems<12> it;
  for (int row = r; row <= r + 1; ++row) it.reals(c.v[row], 6);
  wrtitm(unit, tmpl, it);
}

}  // namespace

void prtrgh(const Cmprgh& c) {
  const auto t = static_cast<std::size_t>(TBLITT);
  // The log, with the composite spec's savelog indtest.
  if (logsw[LSWITT]) {
    const int lg = iounit.logunt;
    wrtfmt(lg, "(/,35X,'Full Series   Last 3 Years')");
    wrtfmt(lg, "(a,3x,2F15.3)", " R1 (MSE percent change)  :", c.v[0][4], c.v[0][5]);
    wrtfmt(lg, "(a,3x,2F15.3)", " R1 (RMSE percent change) :", c.v[1][4], c.v[1][5]);
    if (c.r2) {
      wrtfmt(lg, "(a,3x,2F15.3)", " R2 (MSE percent change)  :", c.v[2][4], c.v[2][5]);
      wrtfmt(lg, "(a,3x,2F15.3)", " R2 (RMSE percent change) :", c.v[3][4], c.v[3][5]);
    }
    wrtfmt(lg, "(a)", "");
  }
  // Table 296.
  if (tblflg.prttab[t]) {
    const int o = iounit.outunt;
    wrtfmt(o, "(a)", "1");
    rule(o, "(8X,28A4)", 28);
    if (c.r2)
      rule(o, "(/,38X,'MEASURES OF ROUGHNESS R1 AND R2',' FOR SEASONALLY ADJUSTED SERIES',/,37X,16A4//)", 16);
    else
      rule(o, "(/,38X,'MEASURES OF ROUGHNESS R1',' FOR SEASONALLY ADJUSTED SERIES',/,37X,16A4//)", 16);
    wrtfmt(o, "(48X,'DIRECT',22X,'INDIRECT',17X,'PERCENTAGE CHANGE')");
    wrtfmt(o, "(48X,'------',22X,'--------',17X,'-----------------',/)");
    block(o,
          "(/,51X,'  LAST THREE',17X,'  LAST THREE',17X,'  LAST THREE'/,39X,' FULL SERIES',5X,'YEARS',7X,"
          "' FULL SERIES',5X,'YEARS',7X,' FULL SERIES',5X,'YEARS',//,8X,' R1-MEAN SQUARE ERROR     ',"
          "2(5X,2F12.3),5X,2(F11.3,'%'),//,8X,' R1-ROOT MEAN SQUARE ERROR',2(5X,2F12.3),5X,"
          "2(F11.3,'%'),//)",
          c, 0);
    if (c.r2)
      block(o,
            "(8X,' R2-MEAN SQUARE ERROR     ',2(5X,2F12.3),5X,2(F11.3,'%'),//,8X,"
            "' R2-ROOT MEAN SQUARE ERROR',2(5X,2F12.3),5X,2(F11.3,'%'))",
            c, 2);
    rule(o, "(8X,28A4)", 28);
    wrtfmt(o,
           "(/8X,'POSITIVE PERCENTAGE CHANGES INDICATE THAT THE INDI','RECT SEASONALLY ADJUSTED',/,8X,"
           "'COMPOSITE IS SMOOTHER THAN THE DI','RECT SEASONALLY ADJUSTED COMPOSITE.')");
  }
  // The keys.
  if (tblflg.savtab[t]) {
    const int u = iounit.udgunt;
    wrtfmt(u, "(a,3x,2F15.3)", "r1mse: ", c.v[0][4], c.v[0][5]);
    wrtfmt(u, "(a,3x,2F15.3)", "r1rmse:", c.v[1][4], c.v[1][5]);
    if (c.r2) {
      wrtfmt(u, "(a,3x,2F15.3)", "r2mse: ", c.v[2][4], c.v[2][5]);
      wrtfmt(u, "(a,3x,2F15.3)", "r2rmse:", c.v[3][4], c.v[3][5]);
    }
  }
}

}  // namespace hv
