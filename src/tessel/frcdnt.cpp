/*
** frcdnt: Denton-type forcing of yearly totals by fixed weights, and the
** table of those weights.
**
** Invariants: only the positions of complete forcing years are written;
** the yearly discrepancies live in a local table bounded by the years an
** adjusted series may span; a year outside the complete ones counts a
** discrepancy of 0, so that four complete years (a start other than
** January on five calendar years) still meet their totals.
*/
#include <cassert>
#include <string>

#include "core/messages.h"
#include "core/runrec.h"
#include "hvlimits.h"
#include "tessel/force.h"

namespace hv {

// Each row sums to 1/sp: the weights of one period on the discrepancies
// of its own year and the four around it (end years), or of the two years
// before and after (middle years).
const std::array<std::array<double, 6>, NDNTRW + 1> dntcof = {{
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.3101014, -0.0745478, 0.0179083, -0.0042489, 0.0007868},
    {0.0, 0.2860609, -0.0447286, 0.010745, -0.0025492, 0.0004721},
    {0.0, 0.2379797, 0.0149095, -0.0035817, 0.0008498, -0.0001575},
    {0.0, 0.165858, 0.1043667, -0.0250716, 0.0059485, -0.0011016},
    {0.0, 0.0696957, 0.223643, -0.0537249, 0.0127467, -0.0023605},
    {0.0, 0.0033526, 0.2818963, -0.0436963, 0.0103673, -0.0019199},
    {0.0, -0.0331716, 0.2791267, 0.0050143, -0.0011897, 0.0002203},
    {0.0, -0.0398767, 0.215334, 0.0924069, -0.0219243, 0.0040601},
    {0.0, -0.0167627, 0.0905184, 0.2184814, -0.0518365, 0.0095994},
    {0.0, -0.000812, 0.0043849, 0.2815186, -0.0430668, 0.0079753},
    {0.0, 0.105395, -0.0279005, 0.0073776, -0.0019194, 0.0003807},
    {0.0, 0.1044693, -0.0267298, 0.007068, -0.0018389, 0.0003647},
    {0.0, 0.102618, -0.0243885, 0.0064489, -0.0016778, 0.0003327},
    {0.0, 0.099841, -0.0208766, 0.0055203, -0.0014362, 0.0002849},
    {0.0, 0.0961383, -0.016194, 0.0042821, -0.0011141, 0.000221},
    {0.0, 0.09151, -0.0103407, 0.0027344, -0.0007114, 0.000141},
    {0.0, 0.085956, -0.0033168, 0.0008771, -0.0002282, 0.0000453},
    {0.0, 0.0794764, 0.0048777, -0.0012898, 0.0003356, -0.0000666},
    {0.0, 0.0720711, 0.0142429, -0.0037662, 0.0009799, -0.0001943},
    {0.0, 0.0637402, 0.0247787, -0.0065521, 0.0017046, -0.0003381},
    {0.0, 0.0544835, 0.0364852, -0.0096476, 0.00251, -0.0004978},
    {0.0, 0.0443012, 0.0493624, -0.0130527, 0.0033959, -0.0006735},
    {0.0, 0.0331933, 0.0634102, -0.0167673, 0.0043624, -0.0008652},
    {0.0, 0.023256, 0.0750521, -0.0189211, 0.0049227, -0.0009764},
    {0.0, 0.0144893, 0.0842882, -0.0195142, 0.005077, -0.001007},
    {0.0, 0.0068933, 0.0911184, -0.0185466, 0.0048253, -0.000957},
    {0.0, 0.0004679, 0.0955427, -0.0160183, 0.0041675, -0.0008267},
    {0.0, -0.0047868, 0.0975612, -0.0119292, 0.0031037, -0.0006156},
    {0.0, -0.0088708, 0.0971739, -0.0062794, 0.0016337, -0.000324},
    {0.0, -0.0117842, 0.0943806, 0.0009312, -0.0002423, 0.000048},
    {0.0, -0.013527, 0.0891815, 0.0097025, -0.0025243, 0.0005007},
    {0.0, -0.0140991, 0.0815765, 0.0200345, -0.0052124, 0.0010338},
    {0.0, -0.0135006, 0.0715657, 0.0319272, -0.0083065, 0.0016475},
    {0.0, -0.0117315, 0.059149, 0.0453807, -0.0118068, 0.0023417},
    {0.0, -0.0087915, 0.0443265, 0.0603949, -0.015713, 0.0031165},
    {0.0, -0.0061612, 0.0310647, 0.0729068, -0.0180586, 0.0035816},
    {0.0, -0.0038405, 0.0193636, 0.0829163, -0.0188434, 0.0037373},
    {0.0, -0.0018293, 0.0092233, 0.0904234, -0.0180674, 0.0035834},
    {0.0, -0.0001277, 0.0006437, 0.0954281, -0.0157308, 0.00312},
    {0.0, 0.0012644, -0.0063752, 0.0979305, -0.0118334, 0.002347},
}};

namespace {

// Room for the yearly discrepancies by forcing-year number counted from
// position 1: more than the years an adjusted series may span.
constexpr int PDNTYR = 186;

void frcerr(const std::string& line1, const std::string& line2) {
  errhdr();
  writln(line1, filpool.scrunt, iounit.errunt, true);
  if (!line2.empty()) writln(line2, filpool.scrunt, iounit.errunt, false);
  abend();
}

}  // namespace

/*
** frcdnt: see force.h.  The discrepancies are kept by forcing-year
** number j (year j begins at position j*sp + start), with zeros around the
** complete years so that the five-year windows of the end rows read 0
** where a year is missing.
*/
bool frcdnt(const double* target, const double* x, double* out, int first, int last, int sp,
            int& fy1, int& fy2, int start) {
  assert(first >= 1 && last <= PLEN && first <= last);
  assert(start >= 1 && start <= sp);
  fy1 = 0;
  fy2 = -1;
  if (sp != 4 && sp != 12) {
    frcerr("ERROR: Denton forcing (force type=denton) is not available for a series of " +
               std::to_string(sp),
           "       periods a year; use type=regress to force its yearly totals.");
    return false;
  }
  // 1-2. The first and last positions of the complete forcing years.
  int e = (first - 1) - ((first - 1) % sp) + start;
  if (e < first) e += sp;
  fy1 = e;
  const int f = start == 1 ? 0 : sp - start + 1;
  const int r = last % sp;
  fy2 = last - r - f;
  if (r + f >= sp) fy2 += sp;
  // 3. Forcing-year numbers: i the first, g one past the last.
  const int i = (fy1 - 1) / sp;
  const int g = fy2 / sp;
  if (g - i < 4) {
    frcerr("ERROR: The series must have at least four complete forcing years to force",
           "       the yearly totals of the seasonally adjusted series.");
    return false;
  }
  assert(g <= PDNTYR);
  // 4. The discrepancies of the complete years.
  std::array<double, PDNTYR> d{};
  for (int j = i; j < g; ++j) {
    double s = 0.0;
    const int k0 = j * sp + start;
    for (int k = k0; k < k0 + sp; ++k) s = (s + target[k]) - x[k];
    d[static_cast<std::size_t>(j)] = s;
  }
  // 5. The rows: the end block and the middle block.
  const int end0 = sp == 12 ? 11 : 1;
  const int mid0 = end0 + 2 * sp;
  auto wsum = [&](int row, double d1, double d2, double d3, double d4, double d5) {
    const auto& c = dntcof[static_cast<std::size_t>(row)];
    return c[1] * d1 + c[2] * d2 + c[3] * d3 + c[4] * d4 + c[5] * d5;
  };
  auto dj = [&](int j) { return j >= i && j < g ? d[static_cast<std::size_t>(j)] : 0.0; };
  // 6. The two first and the two last years.
  for (int rr = 0; rr < 2 * sp; ++rr) {
    const int row = end0 + rr;
    out[fy1 + rr] = x[fy1 + rr] + wsum(row, dj(i), dj(i + 1), dj(i + 2), dj(i + 3), dj(i + 4));
    out[fy2 - rr] = x[fy2 - rr] + wsum(row, dj(g - 1), dj(g - 2), dj(g - 3), dj(g - 4), dj(g - 5));
  }
  // 7. The middle years, each half from its own rows (the second half
  // mirrored).
  for (int y = i + 2; y <= g - 3; ++y) {
    const int s = y * sp + start;
    const int l = s + sp - 1;
    for (int rr = 0; rr < sp / 2; ++rr) {
      const int row = mid0 + rr;
      out[s + rr] = x[s + rr] + wsum(row, dj(y - 2), dj(y - 1), dj(y), dj(y + 1), dj(y + 2));
      out[l - rr] = x[l - rr] + wsum(row, dj(y + 2), dj(y + 1), dj(y), dj(y - 1), dj(y - 2));
    }
  }
  return true;
}

bool frcdnx(const double* target, const double* x, double* out, int first, int last, int sp, int start) {
  int fy1 = 0, fy2 = -1;
  if (!frcdnt(target, x, out, first, last, sp, fy1, fy2, start)) return false;
  for (int t = fy2 + 1; t <= last; ++t) out[t] = x[t] + (out[fy2] - x[fy2]);
  for (int t = first; t < fy1; ++t) out[t] = x[t] + (out[fy1] - x[fy1]);
  return true;
}

}  // namespace hv
