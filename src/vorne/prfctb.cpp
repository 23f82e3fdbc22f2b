/*
** The forecast table of the final components (prfctb) and the one-year
** period row (prprow) of the final decomposition page.
**
** prfctb's table has the paired columns (a forecast with its standard
** error) first, then the single columns; a column is there only when the
** model or its regression effects give the component.  The templates
** carry the number of columns of the line, so they are made for each
** call.  Invariant: nothing of a window is read past element 120 (the
** rows are at most 120, caller's promise).
*/
#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/fmtio.h"
#include "vorne/sxhand.h"
#include "vorne/vrnhost.h"
#include "vorne/vrnstr.h"

namespace hv {

namespace {

constexpr int NCOL = 7;  // columns of the table: three paired, three single

constexpr std::string_view MONTHS[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::string_view ORDS[] = {"1ST", "2ND", "3RD", "4TH",  "5TH",  "6TH",
                                     "7TH", "8TH", "9TH", "10TH", "11TH", "12TH"};

// The label of period per (1..mq): the first three characters.
std::string_view label(int per, int mq) {
  const std::string_view s = mq == 12 ? MONTHS[per - 1] : ORDS[per - 1];
  return s.substr(0, 3);
}

// A header cell: the text in 16 characters, of which the line shows 13.
std::string cell(std::string_view s) {
  std::string c(s.substr(0, 16));
  c.resize(16, ' ');
  return c;
}

struct Column {
  const double* v = nullptr;  // values by horizon (element h)
  const double* e = nullptr;  // paired: its standard errors by horizon
  std::string h1, h2, h3;
};

// The flag of preadjustment row r of vrnreg (VRSEP .. VRBCR).
bool flag(const int* rgflg, int r) { return rgflg[r - VRSEP + 1] == 1; }

// One header line of the cells of cols(0..n-1) from template head + n +
// the cell group.
void heads(int unit, const std::string& tmpl, const Column* cols, int n, int line) {
  FmtItems<NCOL> it;
  for (int k = 0; k < n; ++k) it.text(line == 1 ? cols[k].h1 : line == 2 ? cols[k].h2 : cols[k].h3);
  wrtitm(unit, tmpl, it);
}

}  // namespace

void prfctb(const double* orig, const double* sep, const double* tc, const double* sa,
            const double* seas, const double* tran, const double* irr, const double* sef,
            const double* sertca, const double* sertcm, const double* sersaa,
            const double* sersam, const int* rgflg, int mq, int nouir, int noutr, int npatd,
            int neast, int ntcd, int nsed, int ntrd, int trsw, int additive, int begper,
            int begyr, int nz, int nf, int tdstoc, double vu, bool prt) {
  assert(mq >= 1 && mq <= 12);
  const int unit = vrnstr.prtunt;
  const int rows = std::max({nf, 8, 2 * mq});
  assert(rows <= PVFH);

  // 1. The columns and the hand-over.  The transitory plus irregular
  // values are made here (factors times 100 multiply back to a factor
  // times 100).
  std::array<double, PVFH + 1> ti{};
  for (int h = 1; h <= rows; ++h) ti[h] = additive != 0 ? tran[h] + irr[h] : tran[h] * irr[h] / 100.0;
  const double* sertc = additive != 0 ? sertca : sertcm;
  const double* sersa = additive != 0 ? sersaa : sersam;

  Column pair[3], single[3];
  int z = 0, s = 0;
  pair[z++] = {orig, sef, cell("ORIGINAL"), cell("(UNCORRECTED)"), cell("SERIES")};
  if (ntcd > 1 || noutr == 1 || flag(rgflg, VRTCR) || flag(rgflg, VRBCR)) {
    pair[z++] = {tc, sertc, cell("TREND-CYCLE"), cell(""), cell("")};
    putres(sertc + 1, 1, rows, 1, PVFH, 1256);
    putres(tc + 1, 1, rows, 1, PVFH, 1410);
  }
  const bool seasp = nsed > 1 || neast == 1 || flag(rgflg, VRCAL) || npatd == 1;
  if (seasp || flag(rgflg, VRSEP)) {
    pair[z++] = {sa, sersa, cell("SA SERIES"), cell("SERIES"), cell("")};
    putres(sersa + 1, 1, rows, 1, PVFH, 1257);
    putres(sa + 1, 1, rows, 1, PVFH, 1409);
  }
  if (flag(rgflg, VRSEP)) single[s++] = {sep, nullptr, cell("SEPARATE"), cell("REGRESSION"), cell("EFFECT")};
  if (seasp) {
    single[s++] = {seas, nullptr, cell("SEASONAL"), cell(additive != 0 ? "COMPONENT" : "FACTORS"), cell("")};
    putres(seas + 1, 1, rows, 1, PVFH, 1411);
  }
  if (flag(rgflg, VRIRR) || nouir == 1 || (vu > 1.0e-10 && (trsw == 1 || ntrd > 1)) ||
      flag(rgflg, VRTRR)) {
    single[s++] = {ti.data(), nullptr, cell(tdstoc != 0 ? "TDfinal.-IRREG." : "TRANS.-IRREG."),
                   cell(additive != 0 ? "" : "FACTORS"), cell("")};
    putres(irr + 1, 1, rows, 1, PVFH, 1412);
  }

  if (!prt) return;

  // 2. The first forecast's date.
  const auto first = [&](int& per, int& yr) {
    per = begper;
    yr = begyr;
    for (int k = 0; k < nz; ++k) {
      if (++per > mq) {
        per = 1;
        ++yr;
      }
    }
  };
  const auto next = [&](int& per, int& yr) {
    if (++per > mq) {
      per = 1;
      ++yr;
    }
  };

  // 3 to 6. The paired block.
  wrtfmt(unit, "(//)");
  const std::string zt = std::to_string(z);
  const std::string ph = "(25X," + zt + "(A13,20X))";
  for (int line = 1; line <= 3; ++line) heads(unit, ph, pair, z, line);
  wrtfmt(unit, "()");
  if (z == 1) {
    wrtfmt(unit, "(6X,'DATE',11X,'FORECAST',11X,'SE')");
  } else {
    wrtitm(unit,
           "(6X,'DATE',11X,'FORECAST',11X,'SE',13X," + std::to_string(z - 1) +
               "('FORECAST',11X,'SER',12X))",
           FmtItems<1>{});
  }
  wrtfmt(unit, "()");
  const std::string pr = "(2X,A3,'-',I4,2X," + zt + "(1X,F16.4,1X,F16.4))";
  int per = 1, yr = 0;
  first(per, yr);
  for (int h = 1; h <= rows; ++h) {
    FmtItems<2 + 2 * 3> it;
    it.text(label(per, mq));
    it.integer(yr);
    for (int k = 0; k < z; ++k) {
      it.real(pair[k].v[h]);
      it.real(pair[k].e[h]);
    }
    wrtitm(unit, pr, it);
    next(per, yr);
  }

  // 7. The single block, its dates again from the first forecast.
  if (s > 0) {
    wrtfmt(unit, "(/)");
    const std::string st = std::to_string(s);
    const std::string sh = "(20X," + st + "(5X,A13,10X))";
    for (int line = 1; line <= 3; ++line) heads(unit, sh, single, s, line);
    const std::string sr = "(2X,A3,'-',I4,5X," + st + "(1X,F16.4,14X,F16.4))";
    first(per, yr);
    for (int h = 1; h <= rows; ++h) {
      FmtItems<2 + 3> it;
      it.text(label(per, mq));
      it.integer(yr);
      for (int k = 0; k < s; ++k) it.real(single[k].v[h]);
      wrtitm(unit, sr, it);
      next(per, yr);
    }
  }

  // 8. The notes.
  wrtfmt(unit,
         "(//,2x,'SE  : STANDARD ERROR OF THE OBSERVED ',       'SERIES FORECAST.'/,2x,'SER : "
         "STANDARD ERROR OF THE ',        'REVISION.',//,2x,'Note 1 : SINCE THE COMPONENT IS ',  "
         "       'NEVER OBSERVED,THE FORECAST ERROR IS OF LITTLE',/,2x,          'APPLIED "
         "INTEREST. WHAT IS OF INTEREST ',                       'IS THE SE OF THE REVISION THE "
         "FORECAST',/,2x,                  'OF THE COMPONENT WILL UNDERGO (UNTIL IT BECOMES ',     "
         "        'THE FINAL OR HISTORICAL ESTIMATOR).',/)");
  wrtfmt(unit, "(2x,'Note 2 : SER(Seasonal) = SER (SA Series)',/)");
}

void prprow(int unit, int mq, const double* x, int additive) {
  assert(mq >= 1 && mq <= 12);
  static constexpr std::string_view LMON = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec ";
  static constexpr std::string_view LORD = "1st 2nd 3rd 4th 5th 6th 7th 8th 9th 10th11th12th";
  const std::string_view lab = mq == 12 ? LMON : LORD;
  const std::string n = std::to_string(mq);
  FmtItems<12> l;
  for (int k = 0; k < mq; ++k) l.text(lab.substr(static_cast<std::size_t>(4 * k), 4));
  wrtitm(unit, "(4X," + n + "(6X,A4))", l);
  std::array<double, 12 + 1> v{};
  for (int k = 1; k <= mq; ++k) v[k] = additive == 1 ? x[k] : 100.0 * std::exp(x[k]);
  FmtItems<1> it;
  it.reals(v.data() + 1, mq);
  wrtitm(unit, "(4X," + n + "(1X,F9.3))", it);
}

}  // namespace hv
