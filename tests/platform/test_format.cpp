// Formatted writes and reads through edit-descriptor templates.  Every
// expected text is derived by hand from the edit-descriptor rules (field
// widths counted character by character), never taken from a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/fmtio.h"
#include "platform/format.h"

namespace hv {
namespace {

// One item of a table row: its kind and value.
struct It {
  FmtKind k;
  int i = 0;
  double d = 0;
  bool b = false;
  std::string s;
  It(int v) : k(FmtKind::Int), i(v) {}
  It(double v) : k(FmtKind::Real), d(v) {}
  It(bool v) : k(FmtKind::Logical), b(v) {}
  It(const char* v) : k(FmtKind::Text), s(v) {}
};

FmtArg arg_of(const It& it) {
  switch (it.k) {
    case FmtKind::Int: return {FmtKind::Int, 1, &it.i, 0};
    case FmtKind::Real: return {FmtKind::Real, 1, &it.d, 0};
    case FmtKind::Logical: return {FmtKind::Logical, 1, &it.b, 0};
    case FmtKind::Text: break;
  }
  return {FmtKind::Text, 1, it.s.data(), static_cast<int>(it.s.size())};
}

// Write items through tmpl; the records are returned with their '\n'.
int write(std::string_view tmpl, const std::vector<It>& items, std::string& out) {
  const FmtProg* prog = fmt_compile(tmpl);
  if (!prog) return FMT_BADTMPL;
  std::vector<FmtArg> args;
  for (const It& it : items) args.push_back(arg_of(it));
  return fmt_write(prog, args.data(), static_cast<int>(args.size()), out);
}

struct WCase {
  const char* tmpl;
  std::vector<It> items;
  std::string want;  // records joined, each ending in a line end
};

void run_cases(const std::vector<WCase>& cases) {
  for (const WCase& c : cases) {
    std::string out;
    EXPECT_EQ(write(c.tmpl, c.items, out), FMT_OK) << c.tmpl;
    EXPECT_EQ(out, c.want) << c.tmpl;
  }
}

TEST(FmtWrite, Integers) {
  run_cases({
      {"(i5)", {42}, "   42\n"},
      {"(i5)", {-42}, "  -42\n"},
      {"(i5.3)", {7}, "  007\n"},
      {"(i5.3)", {-7}, " -007\n"},
      {"(i2.2)", {5}, "05\n"},
      {"(i3)", {1234}, "***\n"},
      {"(i3)", {-99}, "-99\n"},
      {"(i2)", {-10}, "**\n"},
      {"(i4.0)", {0}, "    \n"},
      {"(i1)", {0}, "0\n"},
      {"(sp,i4,ss,i4,sp,i3,s,i3)", {5, 5, 0, 0}, "  +5   5 +0  0\n"},
      {"(i12)", {-2147483647 - 1}, " -2147483648\n"},
      {"(i0,'|',i0)", {-123, 7}, "-123|7\n"},
  });
}

TEST(FmtWrite, FixedPoint) {
  run_cases({
      {"(f8.3)", {3.14159}, "   3.142\n"},
      {"(f12.3)", {1234567.891}, " 1234567.891\n"},
      {"(f6.0)", {3.0}, "    3.\n"},
      // The zero before the point is written only when it fits.
      {"(f4.2)", {0.5}, "0.50\n"},
      {"(f3.2)", {0.5}, ".50\n"},
      {"(f4.2)", {-0.5}, "-.50\n"},
      {"(f5.2)", {-0.5}, "-0.50\n"},
      // A negative value rounding to zero keeps its sign.
      {"(f5.2)", {-0.001}, "-0.00\n"},
      {"(f5.1)", {12345.6}, "*****\n"},
      {"(f10.3)", {1e10}, "**********\n"},
      {"(f2.2)", {0.5}, "**\n"},
      // Exact binary ties round away from zero: 0.125, 0.625, 2.5, 0.5 are
      // exact in binary.
      {"(f5.2)", {0.125}, " 0.13\n"},
      {"(f5.2)", {-0.625}, "-0.63\n"},
      {"(f3.0)", {2.5}, " 3.\n"},
      {"(f3.0)", {0.5}, " 1.\n"},
      {"(f4.0)", {-2.5}, " -3.\n"},
      // 1.005 is 1.00499999999999989... in binary: it rounds down.
      {"(f5.2)", {1.005}, " 1.00\n"},
      {"(f6.2)", {99.995}, "100.00\n"},  // 99.99500000000000454... in binary
      {"(sp,f6.2)", {1.5}, " +1.50\n"},
      {"(f0.2,'|',f0.2)", {3.14159, 0.5}, "3.14|0.50\n"},
  });
}

// The F field of minimal width worked out independently: the exact decimal
// expansion of the double (it ends within 1074 decimals, so 1100 of them
// are all of it), rounded half away from zero at d decimals by carrying
// through the digit text.
std::string fixed_by_hand(double x, int d) {
  static char buf[1500];
  const bool neg = std::signbit(x);
  char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 1100).ptr;
  std::string t(buf, end);
  const std::size_t dot = t.find('.');
  std::string ip = t.substr(0, dot);
  std::string fp = t.substr(dot + 1);
  const bool up = fp[static_cast<std::size_t>(d)] >= '5';
  std::string dig = ip + fp.substr(0, static_cast<std::size_t>(d));
  if (up) {
    std::size_t k = dig.size();
    while (k > 0 && dig[k - 1] == '9') dig[--k] = '0';
    if (k == 0) dig.insert(dig.begin(), '1');
    else ++dig[k - 1];
  }
  std::string in = dig.substr(0, dig.size() - static_cast<std::size_t>(d));
  std::size_t nz = 0;
  while (nz + 1 < in.size() && in[nz] == '0') ++nz;
  return (neg ? "-" : "") + in.substr(nz) + "." + dig.substr(dig.size() - static_cast<std::size_t>(d));
}

// Fixed-point digits on every path: values whose scaled form fits 64 bits
// and those beyond it, integers above 2^53 and 2^64, subnormals, exact
// binary ties at the rounding digit, the neighbours of ties, and values
// just under a power of ten that carry into a new digit.
TEST(FmtWrite, FixedPointDigitsExact) {
  std::vector<double> xs = {0.0, -0.0, 0.5, 1.5, 2.5, 0.125, 0.375, 1234.5625, 99.995,
                            0.045, 9.5, 99.5, 999999.5, 0.05, 1e-5, 4.9e-324, 2.2250738585072014e-308,
                            9007199254740993.0, 18446744073709551616.0, 1.8446744073709552e19,
                            1e19, 1e20, 1e22, 1e25, 123456789012.345678, 0.9999999999999999,
                            9.999999999999998, 1e-20, 5e-20, 2.5e-19, 3.0517578125e-5};
  // Ties: k + 1/2 scaled by 10^-d, exact in binary when 5 * 10^-(d+1) is.
  for (int k = 0; k < 40; ++k) {
    xs.push_back(k + 0.5);
    xs.push_back((2 * k + 1) / 8.0);
    xs.push_back((2 * k + 1) / 16.0 + 1000.0 * k);
    xs.push_back(std::nextafter(k + 0.5, 0.0));
    xs.push_back(std::nextafter(k + 0.5, 1e9));
  }
  std::mt19937_64 rng(20261227);
  for (int n = 0; n < 2000; ++n) {
    // Values of every magnitude the tables meet, and far beyond them.
    const double mant = std::uniform_real_distribution<double>(1.0, 10.0)(rng);
    const int e10 = static_cast<int>(rng() % 50) - 25;
    xs.push_back(mant * std::pow(10.0, e10));
    std::uint64_t bits = rng() & 0x7fffffffffffffffULL;
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any) && std::fabs(any) < 1e30) xs.push_back(any);
  }
  std::string out;
  for (std::size_t n = 0; n < xs.size(); ++n) {
    for (int d : {0, 1, 2, 3, 5, 8, 12, 17, 19, 20, 23}) {
      for (double x : {xs[n], -xs[n]}) {
        const std::string tmpl = "(f0." + std::to_string(d) + ")";
        const std::string ref = fixed_by_hand(x, d);
        out.clear();
        ASSERT_EQ(write(tmpl, {x}, out), FMT_OK);
        ASSERT_EQ(out, ref + "\n") << tmpl << " of " << std::hexfloat << x;
        // In a field of width w, with or without a plus sign: blanks in
        // front when it is wider; one narrower fits only by leaving out
        // the zero before the point (never the only digit of "0.").
        for (bool sp : {false, true}) {
          const std::string f = (sp && !std::signbit(x) ? "+" : "") + ref;
          const std::size_t z = f.find("0.");
          const bool lone = z != std::string::npos && z <= 1 && d > 0 && (z == 0 || f[0] == '-' || f[0] == '+');
          for (std::size_t w : {f.size() + 3, f.size(), f.size() - 1}) {
            if (w < 1) continue;
            std::string want;
            if (w >= f.size()) {
              want = std::string(w - f.size(), ' ') + f;
            } else if (lone) {
              want = f.substr(0, z) + f.substr(z + 1);
            } else {
              want = std::string(w, '*');
            }
            const std::string t = std::string(sp ? "(sp," : "(") + "f" + std::to_string(w) + "." + std::to_string(d) + ")";
            out.clear();
            ASSERT_EQ(write(t, {x}, out), FMT_OK);
            ASSERT_EQ(out, want + "\n") << t << " of " << std::hexfloat << x;
          }
        }
      }
    }
  }
}

// Fw.d fields in every place of a record: right after the last
// character, after a gap of positions (folded into the field or a step of
// their own), after gaps and widths that together pass 32 characters,
// over characters already written (a tab back), far past the writer's
// record buffer, and several of them one after the other from one item
// run or from single items, stopping at a colon or at an item of another
// kind.  Each expected field is the hand-rounded text of fixed_by_hand,
// blanks in front, asterisks when it does not fit.
std::string field_by_hand(double x, int w, int d) {
  const std::string f = fixed_by_hand(x, d);
  const auto fw = static_cast<std::size_t>(w);
  if (f.size() <= fw) return std::string(fw - f.size(), ' ') + f;
  const std::size_t z = f.find("0.");
  if (d > 0 && f.size() == fw + 1 && (z == 0 || (z == 1 && f[0] == '-'))) return f.substr(0, z) + f.substr(z + 1);
  return std::string(fw, '*');
}

TEST(FmtWrite, FixedFieldsAnywhereInARecord) {
  struct PCase {
    std::string tmpl;
    std::vector<It> items;
    std::string want;
  };
  const std::vector<double> xs = {0.0, -0.0, 0.5, -0.25, 7.0, 1687.0, -1508.4, 99.95, 123456.789,
                                  4294967295.5, 4294967296.25, 1e15 + 0.5, 0.045, -9.5};
  const std::string xs40(40, 'X');
  for (double x : xs) {
    for (int w : {3, 6, 9, 12, 20, 31, 32, 33}) {
      for (int d : {0, 1, 2, 5}) {
        if (d + 1 > w) continue;
        const std::string fd = "f" + std::to_string(w) + "." + std::to_string(d);
        const std::string f = field_by_hand(x, w, d);
        const std::string g = field_by_hand(-x, w, d);
        const std::vector<PCase> cases = {
            {"(" + fd + ")", {x}, f + "\n"},
            {"(3x," + fd + ")", {x}, "   " + f + "\n"},
            {"(20x,tr5," + fd + ")", {x}, std::string(25, ' ') + f + "\n"},
            {"(a,5x,4x," + fd + ")", {"ab", x}, "ab" + std::string(9, ' ') + f + "\n"},
            {"(a,t2," + fd + ")", {xs40.c_str(), x},
             "X" + f + xs40.substr(std::min<std::size_t>(40, 1 + f.size())) + "\n"},
            {"(a,tl2," + fd + ")", {xs40.c_str(), x}, xs40.substr(0, 38) + f + "\n"},
            {"(1030x," + fd + ")", {x}, std::string(1030, ' ') + f + "\n"},
            {"(3(" + fd + ",:,1x))", {x, x, x, x}, f + " " + f + " " + f + "\n" + f + "\n"},
            {"(2" + fd + ",i3)", {x, x, 3}, f + f + "  3\n"},
        };
        for (const PCase& c : cases) {
          std::string out;
          EXPECT_EQ(write(c.tmpl, c.items, out), FMT_OK) << c.tmpl;
          EXPECT_EQ(out, c.want) << c.tmpl << " of " << x;
        }
        // The same fields from one run of reals, as a table row passes
        // them, and a run met by an item of another kind.
        const double run[4] = {x, -x, x, -x};
        const FmtArg a1[] = {{FmtKind::Real, 4, run, 0}};
        std::string out;
        const std::string t5 = "(2x,3(1x," + fd + "):,/,9x,3(1x," + fd + "))";
        EXPECT_EQ(fmt_write(fmt_compile(t5), a1, 1, out), FMT_OK);
        EXPECT_EQ(out, "   " + f + " " + g + " " + f + "\n" + std::string(10, ' ') + g + "\n") << t5;
        out.clear();
        const int one = 1;
        const FmtArg a2[] = {{FmtKind::Real, 1, run, 0}, {FmtKind::Int, 1, &one, 0}};
        EXPECT_EQ(fmt_write(fmt_compile("(3" + fd + ")"), a2, 2, out), FMT_MISMATCH);
        EXPECT_EQ(out, f + "\n");
      }
    }
  }
}

// A run of reals through one repeated F step is written field by field
// in one call, which finds once for the whole run whether every field
// ends the record within the writer's buffer.  Runs where that holds and
// where it does not (a gap or width past 32 characters, the buffer's end
// reached inside the run, a tab back over written characters, more than
// 19 decimals, decimals that do not fit), with values that take the
// general form inside a run (not finite, beyond the exact 64-bit reach,
// too wide): each must write what the same values as single items write,
// one field per item, and the finite ones the hand-rounded text.
TEST(FmtWrite, FixedRunsAsSingleFields) {
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> vals = {1.25, -7.5, 1687.0, 0.045, 99.95, -0.0, 123456.789, 1e15 + 0.5,
                                    inf, -inf, std::nan(""), 4294967296.25};
  struct RCase {
    std::string tmpl;
    std::size_t lead;  // the length of a text written before the run, 0: none
  };
  const std::vector<RCase> cases = {
      {"(12f9.2)", 0},           {"(2x,12(1x,f8.1))", 0}, {"(12(3x,f30.1))", 0},
      {"(12f32.1)", 0},          {"(1000x,12f6.1)", 0},   {"(1015x,12(1x,f3.0))", 0},
      {"(a,12f6.1)", 1000},      {"(a,12(1x,f6.1))", 950}, {"(a,tl5,12f6.1)", 40},
      {"(a,tl2,12(5x,f28.1))", 40}, {"(a,tl30,12f4.1)", 40}, {"(12f30.20)", 0},
      {"(12f3.3)", 0},           {"(sp,12(1x,f10.3))", 0},
  };
  const std::string xs(1000, 'X');
  for (const RCase& c : cases) {
    const FmtProg* prog = fmt_compile(c.tmpl);
    ASSERT_NE(prog, nullptr) << c.tmpl;
    std::vector<FmtArg> run, single;
    if (c.lead > 0) {
      run.push_back({FmtKind::Text, 1, xs.data(), static_cast<int>(c.lead)});
      single.push_back(run.back());
    }
    run.push_back({FmtKind::Real, static_cast<int>(vals.size()), vals.data(), 0});
    for (const double& v : vals) single.push_back({FmtKind::Real, 1, &v, 0});
    std::string o1, o2;
    EXPECT_EQ(fmt_write(prog, run.data(), static_cast<int>(run.size()), o1), FMT_OK) << c.tmpl;
    EXPECT_EQ(fmt_write(prog, single.data(), static_cast<int>(single.size()), o2), FMT_OK) << c.tmpl;
    EXPECT_EQ(o1, o2) << c.tmpl;
  }
  // The hand-rounded fields of a run that ends the record field by field.
  std::string out;
  const double row[3] = {1.25, -7.5, 0.045};
  const FmtArg a{FmtKind::Real, 3, row, 0};
  EXPECT_EQ(fmt_write(fmt_compile("(2x,3(1x,f8.2))"), &a, 1, out), FMT_OK);
  EXPECT_EQ(out, "   " + field_by_hand(1.25, 8, 2) + " " + field_by_hand(-7.5, 8, 2) + " " +
                     field_by_hand(0.045, 8, 2) + "\n");
}

// Iw fields (values of 32 and 64 bits) in the places of a record the F
// fields are tried in above, against the decimal text of the value from
// std::to_string, blanks in front, asterisks when it does not fit.
TEST(FmtWrite, IntegerFieldsAnywhereInARecord) {
  const std::vector<long long> vs = {0, 7, -42, 1969, 2147483647LL, -2147483647LL - 1, 4294967296LL,
                                     -9223372036854775807LL - 1, 9223372036854775807LL};
  const std::string xs40(40, 'X');
  for (long long v : vs) {
    for (int w : {1, 3, 6, 12, 20, 31, 32, 33}) {
      for (bool sp : {false, true}) {
        const std::string t = (sp && v >= 0 ? "+" : "") + std::to_string(v);
        const auto fw = static_cast<std::size_t>(w);
        const std::string f = t.size() <= fw ? std::string(fw - t.size(), ' ') + t : std::string(fw, '*');
        const std::string id = std::string(sp ? "sp," : "") + "i" + std::to_string(w);
        struct PCase {
          std::string tmpl;
          bool text;  // the text xs40 goes first
          std::string want;
        };
        const std::vector<PCase> cases = {
            {"(" + id + ")", false, f},
            {"(3x," + id + ")", false, "   " + f},
            {"(20x,tr5," + id + ")", false, std::string(25, ' ') + f},
            {"(a,tl2," + id + ")", true, xs40.substr(0, 38) + f + xs40.substr(std::min<std::size_t>(40, 38 + f.size()))},
            {"(a,t2," + id + ")", true, "X" + f + xs40.substr(std::min<std::size_t>(40, 1 + f.size()))},
            {"(1030x," + id + ")", false, std::string(1030, ' ') + f},
        };
        for (const PCase& c : cases) {
          const FmtArg args[] = {{FmtKind::Text, 1, xs40.data(), 40}, {FmtKind::Int, 1, &v, 8}};
          std::string out;
          EXPECT_EQ(fmt_write(fmt_compile(c.tmpl), c.text ? args : args + 1, c.text ? 2 : 1, out), FMT_OK)
              << c.tmpl;
          EXPECT_EQ(out, c.want + "\n") << c.tmpl << " of " << v;
        }
      }
    }
  }
}

// The E field worked out independently: the exact significant digits of
// the double (at most 767 of them, so 780 after the first are all), rounded
// half away from zero at n digits by carrying through the digit text, as
// 0.(n digits) times a power of ten.
std::string exp_by_hand(double x, int n) {
  static char buf[1500];
  const bool neg = std::signbit(x);
  std::string dig(static_cast<std::size_t>(n), '0');
  int expo = 0;
  if (x != 0) {
    char* end = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 780).ptr;
    std::string t(buf, end);
    const std::size_t e = t.find('e');
    std::string all = t.substr(0, 1) + t.substr(2, e - 2);
    int x10 = std::stoi(t.substr(e + 1));
    dig = all.substr(0, static_cast<std::size_t>(n));
    if (all[static_cast<std::size_t>(n)] >= '5') {
      std::size_t k = dig.size();
      while (k > 0 && dig[k - 1] == '9') dig[--k] = '0';
      if (k == 0) {
        dig = "1" + dig.substr(0, dig.size() - 1);
        ++x10;
      } else {
        ++dig[k - 1];
      }
    }
    expo = x10 + 1;
  }
  const int ae = expo < 0 ? -expo : expo;
  std::string ex = std::to_string(ae);
  if (ae <= 99) ex = std::string("E") + (expo < 0 ? "-" : "+") + (ae < 10 ? "0" : "") + ex;
  else ex = (expo < 0 ? "-" : "+") + ex;
  return (neg ? "-" : "") + std::string("0.") + dig + ex;
}

// Exponent-form digits on every path: up to 19 digits from the exact
// scaled integer, more from the general conversion; ties at the rounding
// digit, carries into a new digit (9.9999996 to 7 digits), powers of ten
// and their neighbours, subnormals and the largest values.
TEST(FmtWrite, ExponentDigitsExact) {
  std::vector<double> xs = {0.0, -0.0, 0.125, 2.5, 9.5, 99.5, 0.95, 9.9999996, 0.99999995,
                            1e-5, 1e5, 1e15, 1e16, 1e22, 1e-300, 4.9e-324, 1.7976931348623157e308,
                            123456789012345678.0, 0.1, 1.0 / 3.0, 2.0 / 3.0, 6.02214076e23};
  for (int k = -30; k <= 30; ++k) {
    const double p = std::pow(10.0, k);
    xs.push_back(p);
    xs.push_back(std::nextafter(p, 0.0));
    xs.push_back(std::nextafter(p, 1e308));
  }
  for (int k = 1; k < 40; ++k) xs.push_back((2 * k + 1) / 64.0 * std::pow(2.0, k % 7));
  std::mt19937_64 rng(20261227);
  for (int n = 0; n < 1500; ++n) {
    const double mant = std::uniform_real_distribution<double>(1.0, 10.0)(rng);
    xs.push_back(mant * std::pow(10.0, static_cast<int>(rng() % 80) - 40));
    std::uint64_t bits = rng() & 0x7fffffffffffffffULL;
    double any;
    std::memcpy(&any, &bits, sizeof any);
    if (std::isfinite(any)) xs.push_back(any);
  }
  std::string out;
  for (double v : xs) {
    for (int n : {1, 2, 3, 5, 7, 10, 15, 16, 17, 19, 20, 25}) {
      for (double x : {v, -v}) {
        const std::string tmpl = "(e40." + std::to_string(n) + ")";
        std::string want = exp_by_hand(x, n);
        const bool fits = want.find('E') != std::string::npos || std::abs(std::stoi(want.substr(want.size() - 4))) <= 999;
        want = fits ? std::string(40 - want.size(), ' ') + want : std::string(40, '*');
        out.clear();
        ASSERT_EQ(write(tmpl, {x}, out), FMT_OK);
        ASSERT_EQ(out, want + "\n") << tmpl << " of " << std::hexfloat << x;
      }
    }
  }
}

TEST(FmtWrite, ScaleFactor) {
  run_cases({
      {"(2p,f8.2)", {1.2345}, "  123.45\n"},
      {"(-1p,f8.3)", {12.5}, "   1.250\n"},
      {"(1p,f5.1)", {0.125}, "  1.3\n"},  // 1.25 exactly, a tie
      {"(-3p,f8.1)", {12345.0}, "    12.3\n"},
      {"(1pe12.5)", {1.5}, " 1.50000E+00\n"},
      {"(2p,e12.4)", {12345.678}, "  12.346E+03\n"},
      {"(-1p,e12.4)", {12345.678}, "  0.0123E+06\n"},
      {"(5p,e12.4)", {12345.678}, "  12346.E+00\n"},
      {"(6p,e12.4)", {12345.678}, "************\n"},
      {"(-4p,e12.4)", {12345.678}, "************\n"},
      // The scale factor holds for the rest of the write, also after a
      // record ends, until another P.
      {"(1p,e10.2/e10.2,0p,e10.2)", {1.5, 1.5, 1.5}, "  1.50E+00\n  1.50E+00  0.15E+01\n"},
  });
}

TEST(FmtWrite, Exponential) {
  run_cases({
      {"(e12.5)", {-1.5}, "-0.15000E+01\n"},
      {"(e12.5)", {1.5}, " 0.15000E+01\n"},
      {"(sp,e22.15)", {1.5}, "+0.150000000000000E+01\n"},
      {"(e10.3)", {0.0}, " 0.000E+00\n"},
      {"(e11.4)", {12345.678}, " 0.1235E+05\n"},
      {"(e10.4)", {-12345.678}, "-.1235E+05\n"},
      {"(e9.4)", {-12345.678}, "*********\n"},
      {"(e10.3)", {9.9996}, " 0.100E+02\n"},
      {"(e10.2)", {0.125}, "  0.13E+00\n"},
      {"(e12.4)", {1e100}, "  0.1000+101\n"},
      {"(e12.4)", {1e-100}, "  0.1000E-99\n"},
      {"(e12.4)", {1e-101}, "  0.1000-100\n"},
      {"(e12.4e3)", {1.5}, " 0.1500E+001\n"},
      {"(e10.4e1)", {1.5}, " 0.1500E+1\n"},
      {"(e12.4e1)", {1.5e10}, "************\n"},
      {"(d12.5)", {1.5}, " 0.15000D+01\n"},
      {"(d12.4)", {-1e200}, " -0.1000+201\n"},
  });
}

TEST(FmtWrite, General) {
  run_cases({
      {"(g12.5)", {1.5}, "  1.5000    \n"},
      {"(g12.5)", {123456.0}, " 0.12346E+06\n"},
      {"(g12.5)", {0.05}, " 0.50000E-01\n"},
      {"(g12.5)", {0.1}, " 0.10000    \n"},
      {"(g12.5)", {0.0}, "  0.0000    \n"},
      {"(g12.5)", {99999.4}, "  99999.    \n"},
      {"(g12.5)", {99999.5}, " 0.10000E+06\n"},  // exact tie rounds up to 10^5
      {"(g11.3e3)", {1.5}, "  1.50     \n"},
      {"(g6.2)", {1.5}, "******\n"},
      {"(g5.2)", {123.0}, "*****\n"},
      {"(1p,g12.5)", {1.5}, "  1.5000    \n"},
      {"(1p,g12.5)", {123456.0}, " 1.23456E+05\n"},
      // G edits integers, logicals and texts as I, L and A.
      {"(g10.3,g5.1,g6.1)", {42, true, "ab"}, "        42    T    ab\n"},
  });
}

TEST(FmtWrite, TextLogicalAndPositions) {
  run_cases({
      {"(a)", {"hello"}, "hello\n"},
      {"(a3)", {"hello"}, "hel\n"},
      {"(a7)", {"hello"}, "  hello\n"},
      {"(a,a)", {"ab", "cd"}, "abcd\n"},
      {"(l3,l1)", {true, false}, "  TF\n"},
      {"(1x,a)", {"x"}, " x\n"},
      {"(a,t5,a)", {"ab", "cd"}, "ab  cd\n"},
      {"(a,tl2,a)", {"abcd", "X"}, "abXd\n"},
      {"(a,x,a,5(x,i1))", {"a", "b", 1, 2}, "a b 1 2\n"},
      {"(1x,a5,3x,2(i2,a)))", {"total", 7, "x", 8, "y"}, " total    7x 8y\n"},
      {"(a,tr2,a)", {"ab", "cd"}, "ab  cd\n"},
      {"(t3,a,t1,a)", {"cd", "ab"}, "abcd\n"},
      // Numbers after a gap, and over characters already written.
      {"(i2,3x,i2,t12,f5.1)", {1, 2, 3.25}, " 1    2      3.3\n"},
      {"(i6,tl4,i2)", {123456, 7}, "12 756\n"},
      {"(f8.2,tl6,f4.1)", {1234.5, 9.0}, " 1 9.050\n"},
      // Positioning alone does not lengthen a record.
      {"(a,5x)", {"ab"}, "ab\n"},
      {"(a,t20)", {"ab"}, "ab\n"},
      {"(A1,8X,A,T92,'PAGE',I4,', SERIES ',A)",
       {"1", "TITLE", 3, "ABC"},
       "1        TITLE" + std::string(77, ' ') + "PAGE   3, SERIES ABC\n"},
  });
}

TEST(FmtWrite, RecordsColonAndLiterals) {
  run_cases({
      {"(a,/,a)", {"x", "y"}, "x\ny\n"},
      {"(/,1x,a)", {"x"}, "\n x\n"},
      {"(a,2/,a)", {"x", "y"}, "x\n\ny\n"},
      {"(/)", {}, "\n\n"},
      {"('a'//)", {}, "a\n\n\n"},
      {"()", {}, "\n"},
      {"(a:,a,a)", {"x"}, "x\n"},
      {"(a,' = ',i3:,' and ',i3)", {"n", 5}, "n =   5\n"},
      // Without the colon the literal before the next data descriptor is
      // still written.
      {"(a,' = ',i3,' and ',i3)", {"n", 5}, "n =   5 and \n"},
      {"('abc',i2)", {}, "abc\n"},
      {"('It''s',1x,\"say \"\"hi\"\"\")", {}, "It's say \"hi\"\n"},
      {"(\"'\",'\"')", {}, "'\"\n"},
      {"(3Habc,i2,5H(x,y))", {5}, "abc 5(x,y)\n"},
      {"(1x,5Ha  b )", {}, " a  b \n"},
  });
}

TEST(FmtWrite, GroupsAndReversion) {
  run_cases({
      {"(1x,2(i1,2('-')))", {1, 2}, " 1--2--\n"},
      {"(2(2(i1),'|'))", {1, 2, 3, 4}, "12|34|\n"},
      // No inner group: the whole template again, on a new record.
      {"(i2)", {1, 2, 3}, " 1\n 2\n 3\n"},
      {"(i2,i2)", {1, 2, 3}, " 1 2\n 3\n"},
      {"('x',i2)", {1, 2}, "x 1\nx 2\n"},
      // Reversion to the last top-level group, with its repeat count.
      {"(a,2(i2,'.'))", {"d", 1, 2, 3, 4, 5}, "d 1. 2.\n 3. 4.\n 5.\n"},
      {"(a,(i2),i3)", {"x", 1, 2, 3, 4}, "x 1  2\n 3  4\n"},
      {"(a,2(i1,(i1)),'|')", {"z", 1, 2, 3, 4, 5, 6}, "z1234|\n56\n"},
      // Sign control is kept across reversion.
      {"(sp,i3)", {1, 2}, " +1\n +2\n"},
  });
}

// Records of any length: the writer makes a record in a buffer of 1,024
// characters and moves it into the output when it grows past that, in
// one text or field by field, with a gap or a position moved back.
TEST(FmtWrite, RecordsAroundTheBufferLength) {
  for (int n : {1, 1023, 1024, 1025, 3000}) {
    const std::string t(static_cast<std::size_t>(n), 'x');
    std::vector<WCase> cases = {
        {"(a)", {t.c_str()}, t + "\n"},
        {"(a,i3)", {t.c_str(), 7}, t + "  7\n"},
        {"(i3,a)", {7, t.c_str()}, "  7" + t + "\n"},
        {"(a,2x,a)", {t.c_str(), "y"}, t + "  y\n"},
        {"(a,tl1,a,/,a)", {t.c_str(), "z", "w"}, t.substr(0, t.size() - 1) + "z\nw\n"},
    };
    run_cases(cases);
  }
}

// Positions before a field, repeated fields and groups of one field, in
// every place the compiler folds them or must not: positions before a
// repeated field, before and after a group, summed, at the end of a
// group; a group of one field as the reversion point, nested, beside an
// equal field before it, too large to be one step; reading over them.
TEST(FmtWrite, FoldedPositionsAndGroups) {
  run_cases({
      {"(2x,3i2)", {1, 2, 3, 4}, "   1 2 3\n   4\n"},
      {"(1x,2x,tr1,i1,1x,tr2,i1)", {1, 2}, "    1   2\n"},
      {"(i1,2(1x,i1))", {1, 2, 3, 4, 5}, "1 2 3\n 4 5\n"},
      {"(1x,3(i1))", {1, 2, 3, 4}, " 123\n4\n"},
      {"(i1,3(i1))", {1, 2, 3, 4, 5, 6, 7}, "1234\n567\n"},
      {"(i1,3(2(i1)),'|')", {1, 2, 3, 4, 5, 6, 7, 8, 9}, "1234567|\n89\n"},
      {"(2(1x,2i1),'|')", {1, 2, 3, 4, 5}, " 12 34|\n 5\n"},
      {"(3(i1,1x),'|')", {1, 2, 3}, "1 2 3 |\n"},
      {"(i1,1x,i1,1x,i1)", {1, 2, 3}, "1 2 3\n"},
      {"(2x,i1,3(1x,f4.1):,/,4x,3(1x,f4.1),2x,f5.1)", {1, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 21.0},
       "  1  1.0  2.0  3.0\n      4.0  5.0  6.0   21.0\n"},
      {"(2x,i1,3(1x,f4.1):,/,4x,3(1x,f4.1),2x,f5.1)", {1, 1.0, 2.0}, "  1  1.0  2.0\n"},
      {"(200(200(i1)))", {1, 2, 3}, "123\n"},
      {"(2(1x,a))", {"p", "q", "r"}, " p q\n r\n"},
  });
  int a = 0, b = 0, c = 0;
  EXPECT_EQ(rdint(" 12 34", "(1x,i2,tr1,i2)", a, b), FMT_OK);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  EXPECT_EQ(rdint(" 1 2 3", "(3(1x,i1))", a, b, c), FMT_OK);
  EXPECT_EQ(a * 100 + b * 10 + c, 123);
  EXPECT_EQ(rdint("12 3\n 4", "(i1,i1,(1x,i1))", a, b, c), FMT_OK);
  EXPECT_EQ(a * 100 + b * 10 + c, 123);
  int d = 0;
  EXPECT_EQ(rdint("1 2\n 3", "(i1,(1x,i1))", a, b, d), FMT_OK);
  EXPECT_EQ(a * 100 + b * 10 + d, 123);
  // A template whose work runs out between two items only with its
  // positions counted (838 passes of 20,002 units, then 19,998 more):
  // it is walked as written, positions and all.
  std::string out;
  EXPECT_EQ(write("(i2,838(10000(tl1)),9999x,9999x,i2)", {1, 2}, out), FMT_BADTMPL);
  EXPECT_EQ(out, " 1\n");
}

// Runs of texts (an array of texts as one item, as the rules of dashes
// are written) under A without a width: alone in a repeated group, with a
// repeat count of their own, ending inside a repetition or going past it
// into format reversion, beside other steps in a group, followed by
// further items and moved over by tabs.
TEST(FmtWrite, TextRuns) {
  struct RCase {
    const char* tmpl;
    const char* text;  // the run, `count` texts of `len` characters
    int len;
    int count;
    const char* more;  // a further text item, or null
    int mlen;          // its texts' length, splitting it into a run; 0 whole
    const char* want;
  };
  const RCase cases[] = {
      {"(' ',120(a))", "-----", 1, 5, nullptr, 0, " -----\n"},
      {"(' ',120(a))", "", 1, 0, nullptr, 0, " \n"},
      {"('>',3(a))", "abcdefg", 1, 7, nullptr, 0, ">abc\ndef\ng\n"},
      {"(3a)", "abcdefg", 1, 7, nullptr, 0, "abc\ndef\ng\n"},
      {"(2(3a))", "abcdefg", 1, 7, nullptr, 0, "abcdef\ng\n"},
      {"(2(3a))", "abcdef", 1, 6, nullptr, 0, "abcdef\n"},
      // A run ending inside a repeated step, the next run going on there.
      {"(2(3a))", "ab", 1, 2, "cdefg", 1, "abcdef\ng\n"},
      {"(2(a,'|'))", "abc", 1, 3, nullptr, 0, "a|b|\nc|\n"},
      {"(' ',4(a),'.')", "aabbccdd", 2, 4, nullptr, 0, " aabbccdd.\n"},
      {"(' ',4(a),'.')", "aabbccddee", 2, 5, nullptr, 0, " aabbccdd.\nee\n"},
      {"(' ',5(a))", "ab", 1, 2, "cd", 0, " abcd\n"},
      {"(2(a),'|',a)", "xyz", 1, 3, nullptr, 0, "xy|z\n"},
      {"(3(a,:,'-'))", "ab", 1, 2, nullptr, 0, "a-b\n"},
      {"(t5,3(a),tl2,a)", "abc", 1, 3, "Z", 0, "    aZc\n"},
      {"('<',1(a),'>')", "pq", 1, 2, nullptr, 0, "<p>\nq>\n"},
      // Texts moved apart are written one by one.
      {"(' ',3(1x,a))", "abcd", 1, 4, nullptr, 0, "  a b c\n d\n"},
      {"(2(1x,2a))", "abcde", 1, 5, nullptr, 0, " ab cd\n e\n"},
  };
  for (const RCase& c : cases) {
    std::vector<FmtArg> args = {{FmtKind::Text, c.count, c.text, c.len}};
    if (c.more) {
      const int n = static_cast<int>(std::strlen(c.more));
      args.push_back(c.mlen > 0 ? FmtArg{FmtKind::Text, n / c.mlen, c.more, c.mlen} : FmtArg{FmtKind::Text, 1, c.more, n});
    }
    std::string out;
    EXPECT_EQ(fmt_write(fmt_compile(c.tmpl), args.data(), static_cast<int>(args.size()), out), FMT_OK)
        << c.tmpl;
    EXPECT_EQ(out, c.want) << c.tmpl << " over " << c.text;
  }
}

TEST(FmtWrite, ProgramTemplates) {
  run_cases({
      {"(1x,a3,1x,i2,', ',i4,2x,2(i2.2,'.'),i2.2,1x)",
       {"Wed", 7, 2026, 9, 5, 30},
       " Wed  7, 2026  09.05.30\n"},
      {"(6(i2,1x))", {1, 2, 3, 4, 5, 6}, " 1  2  3  4  5  6\n"},
      {"(4x,a3,4(1x,i2),1x,i4)", {"Mar", 7, 9, 5, 30, 2026}, "    Mar  7  9  5 30 2026\n"},
      {"(/,1x,a,' Seasonal Adjustment Program',/, ' Version Number ',a,' Build ',a,' PSP = ',i2,/, "
       "' Execution began ',a)",
       {"HV", "1.0", "12", 24, "Wed Mar 07 09:05:30 2026"},
       "\n HV Seasonal Adjustment Program\n Version Number 1.0 Build 12 PSP = 24\n"
       " Execution began Wed Mar 07 09:05:30 2026\n"},
      // Blanks between items and in numbers are not significant; case is
      // not either.
      {"(  1X ,  I 4 , 2 x,F 8 . 2 )", {12, 3.14159}, "   12      3.14\n"},
  });
}

TEST(FmtWrite, ArraysAndRunTimeTemplates) {
  int iv[3] = {1, 22, 333};
  char cs[3] = {'a', 'b', 'c'};
  const char txt[] = "aabbcc";
  double xs[2] = {1.5, -2.25};
  EXPECT_EQ(fmtstr("(3i4)", arr(iv, 3)), "   1  22 333");
  EXPECT_EQ(fmtstr("(80A1)", arr(cs, 3)), "abc");
  EXPECT_EQ(fmtstr("(3(a,'|'))", TxtArr{txt, 3, 2}), "aa|bb|cc|");
  EXPECT_EQ(fmtstr("(a,2f7.2)", "x", arr(xs, 2)), "x   1.50  -2.25");
  // Templates assembled at run time.
  std::string t = "(sp,e" + std::to_string(22) + "." + std::to_string(15) + ")";
  EXPECT_EQ(fmtstr(t, 1.5), "+0.150000000000000E+01");
  std::string t2 = "(" + std::to_string(2) + "(f" + std::to_string(6) + ".1))";
  EXPECT_EQ(fmtstr(t2, 1.25, 2.0), "   1.3   2.0");
  // The cache hands back the same program for the same text.
  EXPECT_EQ(fmt_compile(t), fmt_compile(std::string(t)));
}

TEST(FmtWrite, Faults) {
  struct Bad {
    const char* tmpl;
    std::vector<It> items;
    int st;
    const char* want;
  };
  std::vector<Bad> cases = {
      {"(i4)", {1.5}, FMT_MISMATCH, "\n"},
      {"(f4.1)", {1}, FMT_MISMATCH, "\n"},
      {"(i2,a)", {1, 2}, FMT_MISMATCH, " 1\n"},
      {"(l2)", {"T"}, FMT_MISMATCH, "\n"},
      // No data descriptor at all, or none in the part reversion repeats.
      {"('abc')", {1}, FMT_MISMATCH, "abc\n"},
      {"(i2,('x'))", {1, 2}, FMT_MISMATCH, " 1x\n"},
      // A template that runs away without reaching a data descriptor.
      {"(10000(10000(10000(tl1))),i4)", {1}, FMT_BADTMPL, "\n"},
  };
  for (const Bad& c : cases) {
    std::string out;
    EXPECT_EQ(write(c.tmpl, c.items, out), c.st) << c.tmpl;
    EXPECT_EQ(out, c.want) << c.tmpl;
  }
}

// A template is found by its text wherever it lies: a buffer on the
// stack, in static storage or on the heap that is rewritten with another
// template at the same address, of the same length or not, gets the
// program of its new text; a literal gets one program every time.
TEST(FmtCompile, ProgramFollowsTheTextOfAReusedBuffer) {
  static char fixed[8];
  char local[8];
  std::string heap(16, ' ');
  const auto run = [](std::string_view t, int v) {
    std::string out;
    const FmtArg a{FmtKind::Int, 1, &v, 0};
    EXPECT_EQ(fmt_write(fmt_compile(t), &a, 1, out), FMT_OK) << t;
    return out;
  };
  for (char* buf : {fixed, local, heap.data()}) {
    std::memcpy(buf, "(i3)", 4);
    EXPECT_EQ(run(std::string_view(buf, 4), 7), "  7\n");
    std::memcpy(buf, "(i5)", 4);
    EXPECT_EQ(run(std::string_view(buf, 4), 7), "    7\n");
    std::memcpy(buf, "(i2,'|')", 8);
    EXPECT_EQ(run(std::string_view(buf, 8), 7), " 7|\n");
    std::memcpy(buf, "(i2,'#')", 8);
    EXPECT_EQ(run(std::string_view(buf, 8), 7), " 7#\n");
  }
  EXPECT_EQ(fmt_compile("(i3,'-')"), fmt_compile(std::string("(i3,'-')")));
  EXPECT_EQ(run("(i3,'-')", 4), "  4-\n");
}

// A program made from a buffer keeps the characters of its literals:
// rewriting the buffer afterwards changes nothing the program writes, for
// literals taken as they stand in the text (quoted, nH) and one with a
// doubled quote alike.
TEST(FmtCompile, ProgramKeepsItsLiteralsWhenTheBufferChanges) {
  struct Case {
    const char* tmpl;
    const char* want;
  };
  const Case cases[] = {
      {"(i2,'|',\"ab\")", " 7|ab\n"},
      {"(i2,3H<->,1x)", " 7<->\n"},
      {"(i2,'x''y')", " 7x'y\n"},
      {"(2('[',i1,']'))", "[7][\n"},  // the second pass stops at i1
  };
  for (const Case& c : cases) {
    std::string buf(c.tmpl);
    const FmtProg* prog = fmt_compile(buf);
    ASSERT_NE(prog, nullptr) << c.tmpl;
    std::string out;
    const int v = 7;
    const FmtArg a{FmtKind::Int, 1, &v, 0};
    for (char& ch : buf)
      if (ch != '(' && ch != ')' && ch != '\'' && ch != '"') ch = ch == '#' ? '%' : '#';
    EXPECT_EQ(fmt_write(prog, &a, 1, out), FMT_OK) << c.tmpl;
    EXPECT_EQ(out, c.want) << c.tmpl;
  }
}

// Many templates, each at an address of its own in one buffer, met in
// turn again and again: far more addresses than the address table has
// slots, so that many share a slot's set, displace one another and are
// found again.  Each still gets its own program, and after the buffer is
// rewritten in place with other templates of the same lengths each
// address gets the program of its new text, never one a slot kept.
TEST(FmtCompile, TemplatesSharingSlotsKeepTheirPrograms) {
  constexpr int N = 600;
  constexpr std::size_t W = 16;  // room of each template in the buffer
  static std::array<char, N * W> buf;
  const auto text = [](int k, char mark) {
    return "(i" + std::to_string(k % 9 + 1) + ",'" + mark + std::to_string(k % 1000) + "')";
  };
  const auto put = [&](char mark) {
    for (int k = 0; k < N; ++k) {
      const std::string t = text(k, mark);
      std::memcpy(buf.data() + static_cast<std::size_t>(k) * W, t.data(), t.size());
    }
  };
  const auto check = [&](char mark) {
    for (int pass = 0; pass < 3; ++pass) {
      for (int j = 0; j < N; ++j) {
        // A stride prime to N: neighbours in the buffer are not met in turn.
        const int k = (j * 7 + pass) % N;
        const std::string want = text(k, mark);
        const std::string_view v(buf.data() + static_cast<std::size_t>(k) * W, want.size());
        const FmtProg* p = fmt_compile(v);
        ASSERT_NE(p, nullptr) << want;
        EXPECT_EQ(p, fmt_compile(want)) << want;
        const int x = 7;
        const FmtArg a{FmtKind::Int, 1, &x, 0};
        std::string out;
        ASSERT_EQ(fmt_write(p, &a, 1, out), FMT_OK);
        EXPECT_EQ(out, std::string(static_cast<std::size_t>(k % 9), ' ') + "7" + mark +
                           std::to_string(k % 1000) + "\n")
            << want;
      }
    }
  };
  put('#');
  check('#');
  put('%');
  check('%');
}

// Thousands of templates built at run time, each compiled once: the
// cache grows many times over, and every program is found again from a
// copy of its text at another address (so by the text, not the address)
// and still writes its own record, its block untouched by those compiled
// after it.  Now and then a template whose literal makes its block larger
// than the room the blocks are taken from (so a block of its own) lies
// among the others.
TEST(FmtCompile, ManyTemplatesKeepTheirPrograms) {
  const auto lit = [](int k) {
    return "#" + std::to_string(k) + (k % 700 == 350 ? std::string(9000, '=') : std::string());
  };
  const auto text = [&lit](int k) { return "(i" + std::to_string(k % 9 + 1) + ",'" + lit(k) + "')"; };
  constexpr int N = 3000;
  std::vector<const FmtProg*> progs;
  for (int k = 0; k < N; ++k) {
    const std::string t = text(k);
    progs.push_back(fmt_compile(t));
    ASSERT_NE(progs.back(), nullptr) << t;
  }
  for (int k = 0; k < N; ++k) {
    const std::string t = " " + text(k);  // a blank in front: the same template
    const std::string_view v = std::string_view(t).substr(1);
    EXPECT_EQ(fmt_compile(v), progs[static_cast<std::size_t>(k)]) << v;
    const int x = 7;
    const FmtArg a{FmtKind::Int, 1, &x, 0};
    std::string out;
    ASSERT_EQ(fmt_write(progs[static_cast<std::size_t>(k)], &a, 1, out), FMT_OK);
    EXPECT_EQ(out, std::string(static_cast<std::size_t>(k % 9), ' ') + "7" + lit(k) + "\n");
  }
}

TEST(FmtCompile, MalformedTemplatesGiveNull) {
  // 33 groups inside the outer parentheses are too deep; 32 are not.
  std::string deep(34, '(');
  deep += "i1" + std::string(34, ')');
  std::string deep_ok(33, '(');
  deep_ok += "i1" + std::string(33, ')');
  const std::vector<std::string> bad = {
      "", "i4", "(i4", "i4)", "((i4)", "(q4)", "(i)", "(f8)", "(f8.)", "(e12)",
      "(e12.4e0)", "(e12.4e)", "(l)", "(a0)", "(0i4)", "(0(i4))", "(0/)", "(i10001)",
      "(10001i4)", "(f8.10001)", "(i4.5)", "('abc)", "(\"abc)", "(i4,,i4)", "(,i4)", "(i4,)",
      "(i4,", "(i4, )", "(2(i4,))", "(i4, ,i4)", "(0x)", "(t)", "(t0)", "(tl)", "(tr0)", "(5Habc)", "(bq)", "(b)",
      "(2:)", "(2t5)", "(+i4)", "(-x)", "(p)", "(2'ab')", "(e0.3)", "(g0.3)", "(es12.4)",
      "(en12.4)", "(b4)", "(z4)", "(i4i)", std::string("(i4\0)", 5), "(i4\xff)", deep, "(()",
  };
  for (const std::string& t : bad) EXPECT_EQ(fmt_compile(t), nullptr) << t;
  const std::vector<std::string> good = {
      "()", "(1pe12.4)", "(-2p,f8.2)", "(i4:)", "(a1 , 8 x)", "  ( i4 )  ", "(2/)", "(i0)",
      "(f0.2)", "(e12.4e3)", "(g12.4e2)", "(1x'a'i2)", "(BN,BZ,S,SS,SP)", "(TL1,TR1,T1)",
      deep_ok,
      // A bare X is one blank; what follows the closing parenthesis is ignored.
      "(x)", "(a,x,a)", "(i4))", "(i4) junk",
  };
  for (const std::string& t : good) EXPECT_NE(fmt_compile(t), nullptr) << t;
}

// A record source over a list of lines.
struct Lines {
  std::vector<std::string> recs;
  std::size_t next = 0;
};
bool next_line(void* ctx, std::string_view* rec) {
  auto* l = static_cast<Lines*>(ctx);
  if (l->next >= l->recs.size()) return false;
  *rec = l->recs[l->next++];
  return true;
}

TEST(FmtRead, Numbers) {
  int a = -1, b = -1;
  EXPECT_EQ(rdint("  12  -3", "(i4,i4)", a, b), FMT_OK);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  struct ICase {
    const char* tmpl;
    const char* rec;
    int want;
  };
  for (const ICase& c : std::vector<ICase>{
           {"(i4)", " 1 2", 12},        // BN: blanks ignored
           {"(bz,i4)", " 1 2", 102},    // BZ: blanks are zeros...
           {"(bz,i4)", " 12 ", 120},
           {"(bz,i4)", "12", 12},       // ...but not the padding past the record end
           {"(i4)", "", 0},
           {"(i4)", "    ", 0},
           {"(2x,i2)", "1234", 34},
           {"(t3,i2)", "1234", 34},
           {"(t3,tl2,i2)", "1234", 12},
           {"(tr1,i2)", "1234", 23},
           {"(g8.2)", "      42", 42},
       }) {
    int v = -99;
    EXPECT_EQ(rdint(c.rec, c.tmpl, v), FMT_OK) << c.tmpl << " " << c.rec;
    EXPECT_EQ(v, c.want) << c.tmpl << " " << c.rec;
  }
  struct RCase {
    const char* tmpl;
    const char* rec;
    double want;
  };
  for (const RCase& c : std::vector<RCase>{
           {"(f6.2)", "  1234", 12.34},   // no point: two implied decimals
           {"(f6.2)", " 12.5 ", 12.5},
           {"(f6.2)", "123", 1.23},
           {"(f8.2)", "1.5E+01", 15.0},
           {"(f8.2)", "1.5D01", 15.0},
           {"(e8.2)", "  1.5+01", 15.0},
           {"(e8.2)", "  1.5e-1", 0.15},
           {"(f6.2)", "-.5", -0.5},
           {"(f6.0)", "+7", 7.0},
           {"(2p,f6.2)", "  1234", 0.1234},
           {"(2p,f8.2)", "1.5E+01", 15.0},  // an exponent cancels the scale factor
           {"(bz,f6.2)", " 1 2 ", 10.2},     // 1020 with two implied decimals
           {"(f5.0)", "", 0.0},
           {"(g8.2)", "  1234", 12.34},
           {"(f30.0)", "0.1", 0.1},
       }) {
    double v = -99;
    EXPECT_EQ(rdint(c.rec, c.tmpl, v), FMT_OK) << c.tmpl << " " << c.rec;
    EXPECT_EQ(v, c.want) << c.tmpl << " " << c.rec;
  }
}

TEST(FmtRead, TextLogicalRecordsAndReversion) {
  bool l1 = false, l2 = true, l3 = false;
  EXPECT_EQ(rdint(" T.FALSE  .t", "(l2,l6,l4)", l1, l2, l3), FMT_OK);
  EXPECT_TRUE(l1);
  EXPECT_FALSE(l2);
  EXPECT_TRUE(l3);

  struct ACase {
    const char* tmpl;
    const char* rec;
    std::size_t size;  // the fixed length of the target
    const char* want;
  };
  for (const ACase& c : std::vector<ACase>{
           {"(a5)", "abcde", 3, "cde"},        // rightmost of a wider field
           {"(a5)", "abcde", 8, "abcde   "},   // left-justified in a longer target
           {"(a5)", "abcdefg", 0, "abcde"},    // size 0 takes the field
           {"(a)", "hello world", 0, "hello world"},
           {"(a)", "hello world", 3, "hel"},
           {"(a4)", "ab", 2, "  "},            // the padding blanks of a short record
           {"(2x,a)", "a", 0, ""},
       }) {
    std::string s(c.size, '?');
    EXPECT_EQ(rdint(c.rec, c.tmpl, s), FMT_OK) << c.tmpl << " " << c.rec;
    EXPECT_EQ(s, c.want) << c.tmpl << " " << c.rec;
  }
  char cv[4];
  EXPECT_EQ(rdint("xyz", "(4a1)", arr(cv, 4)), FMT_OK);
  EXPECT_EQ(std::string(cv, 4), "xyz ");

  int a = 0, b = 0, c = 0;
  EXPECT_EQ(rdint("12\n34", "(i2,/,i2)", a, b), FMT_OK);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  // Reversion starts a new record.
  EXPECT_EQ(rdint("1 9\n2\n3", "(i1)", a, b, c), FMT_OK);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3);
  int v[6];
  EXPECT_EQ(rdint("10 11 12 13 14 15", "(6(i2,1x))", arr(v, 6)), FMT_OK);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], 10 + i);
}

TEST(FmtRead, Faults) {
  auto read1 = [](const char* tmpl, std::vector<std::string> recs, FmtRef r) {
    Lines l{std::move(recs)};
    return fmt_read(fmt_compile(tmpl), RecSrc{next_line, &l}, &r, 1);
  };
  int i = 0;
  double x = 0;
  bool b = false;
  FmtRef ri{FmtKind::Int, 1, &i, 0, nullptr};
  FmtRef rx{FmtKind::Real, 1, &x, 0, nullptr};
  FmtRef rb{FmtKind::Logical, 1, &b, 0, nullptr};
  EXPECT_EQ(read1("(i4)", {"12a4"}, ri), FMT_BADVALUE);
  EXPECT_EQ(read1("(i4)", {" -  "}, ri), FMT_BADVALUE);
  EXPECT_EQ(read1("(i12)", {"99999999999"}, ri), FMT_BADVALUE);
  EXPECT_EQ(read1("(f6.2)", {"1.2.3"}, rx), FMT_BADVALUE);
  EXPECT_EQ(read1("(e8.2)", {"1.5E"}, rx), FMT_BADVALUE);
  EXPECT_EQ(read1("(f8.2)", {"abc"}, rx), FMT_BADVALUE);
  EXPECT_EQ(read1("(f8.0)", {"1e999"}, rx), FMT_BADVALUE);
  EXPECT_EQ(read1("(l2)", {"xy"}, rb), FMT_BADVALUE);
  EXPECT_EQ(read1("(i4)", {"12"}, rx), FMT_MISMATCH);
  EXPECT_EQ(read1("(a4)", {"12"}, ri), FMT_MISMATCH);
  EXPECT_EQ(read1("(i4)", {}, ri), FMT_EOF);
  EXPECT_EQ(read1("(i2/)", {"12"}, ri), FMT_EOF);  // '/' still reads a record
  EXPECT_EQ(read1("('x')", {"12"}, ri), FMT_MISMATCH);
  int two[2];
  FmtRef r2{FmtKind::Int, 2, two, 0, nullptr};
  EXPECT_EQ(read1("(i2)", {"12"}, r2), FMT_EOF);
  EXPECT_EQ(two[0], 12);
  EXPECT_EQ(read1("(i4)", {"12"}, FmtRef{FmtKind::Int, 1, &i, 0, nullptr}), FMT_OK);
  EXPECT_EQ(i, 12);
}

// A random template built from descriptors (most of them well formed),
// sometimes with one character changed.
int rnum(std::mt19937& rng) {
  switch (rng() % 16) {
    case 0: return 0;
    case 1: return static_cast<int>(rng() % 10002);
    case 2: return 9999 + static_cast<int>(rng() % 3);
    default: return static_cast<int>(rng() % 25);
  }
}

void gen_list(std::mt19937& rng, int depth, std::string& t) {
  int n = 1 + static_cast<int>(rng() % 5);
  for (int k = 0; k < n; ++k) {
    if (k > 0) t += rng() % 6 ? "," : rng() % 2 ? " " : "";
    std::string num = std::to_string(rnum(rng));
    switch (rng() % 12) {
      case 0: case 1: case 2: {
        const char* L = "IFEDGALifedgal";
        if (rng() % 3 == 0) t += std::to_string(1 + rng() % 4);
        t += L[rng() % 14];
        if (rng() % 8) t += num;
        if (rng() % 4) t += "." + std::to_string(rnum(rng));
        if (rng() % 6 == 0) t += "E" + std::to_string(rnum(rng));
        break;
      }
      case 3: t += num + "X"; break;
      case 4: t += std::string(rng() % 2 ? "T" : rng() % 2 ? "TL" : "TR") + num; break;
      case 5: t += rng() % 2 ? "'ab''c'" : "\"q\""; break;
      case 6: t += "3Hx,y"; break;
      case 7: t += rng() % 2 ? "/" : ":"; break;
      case 8: t += std::string(rng() % 3 == 0 ? "-" : "") + std::to_string(rng() % 4) + "P"; break;
      case 9: { const char* m[] = {"SP", "SS", "S", "BN", "BZ"}; t += m[rng() % 5]; break; }
      default:
        if (depth < 6) {
          if (rng() % 2) t += std::to_string(1 + rng() % (rng() % 8 ? 4 : 200));
          t += "(";
          gen_list(rng, depth + 1, t);
          t += ")";
        } else {
          t += "I2";
        }
    }
  }
}

// The generator of a random test: HV_FMT_STRESS sets a larger count than
// iters and HV_FMT_SEED another seed than seed, for a long run.
std::mt19937 stress_rng(unsigned seed, long& iters) {
  if (const char* e = std::getenv("HV_FMT_STRESS")) iters = std::atol(e);
  if (const char* e = std::getenv("HV_FMT_SEED")) seed = static_cast<unsigned>(std::atol(e));
  return std::mt19937(seed);
}

// Random templates must compile to null or to a program that writes and
// reads without fault.  The loop is bounded; HV_FMT_STRESS sets a larger
// count and HV_FMT_SEED another seed for a long run.
TEST(FmtCompile, RandomTemplatesDoNotFault) {
  long iters = 20000;
  std::mt19937 rng = stress_rng(12345, iters);
  const std::string alpha = "()()(),,,,iiffeeddggaallxxttpp''\"\"//::hH0123456789..+-spbnzSPBNZ 1x2";
  int ints[3] = {1, -22, 333};
  double reals[3] = {1.5, -0.001, 1e300};
  bool logs[2] = {true, false};
  const char texts[] = "abcdefgh";
  FmtArg args[] = {
      {FmtKind::Int, 3, ints, 0},
      {FmtKind::Real, 3, reals, 0},
      {FmtKind::Text, 2, texts, 4},
      {FmtKind::Logical, 2, logs, 0},
  };
  long compiled = 0;
  std::string out;
  std::string tmpl;
  for (long n = 0; n < iters; ++n) {
    tmpl.clear();
    switch (rng() % 8) {
      case 0:  // any bytes
        for (int k = 1 + static_cast<int>(rng() % 24); k > 0; --k) tmpl.push_back(static_cast<char>(rng() % 256));
        break;
      case 1:  // characters of templates in any order
        tmpl.push_back('(');
        for (int k = 1 + static_cast<int>(rng() % 24); k > 0; --k) tmpl.push_back(alpha[rng() % alpha.size()]);
        tmpl.push_back(')');
        break;
      default:  // descriptors, now and then with one character changed
        tmpl.push_back('(');
        gen_list(rng, 0, tmpl);
        tmpl.push_back(')');
        if (rng() % 4 == 0) tmpl[rng() % tmpl.size()] = alpha[rng() % alpha.size()];
    }
    const FmtProg* prog = fmt_compile(tmpl);
    if (!prog) continue;
    ++compiled;
    out.clear();
    int st = fmt_write(prog, args, 4, out);
    EXPECT_TRUE(st == FMT_OK || st == FMT_MISMATCH || st == FMT_BADTMPL) << tmpl;
    int ri[3];
    double rx[3];
    bool rb[2];
    std::string rs;
    char rc[8];
    FmtRef refs[] = {
        {FmtKind::Int, 3, ri, 0, nullptr},
        {FmtKind::Real, 3, rx, 0, nullptr},
        {FmtKind::Text, 1, nullptr, 0, &rs},
        {FmtKind::Text, 2, rc, 4, nullptr},
        {FmtKind::Logical, 2, rb, 0, nullptr},
    };
    Lines l{{"  12 1.5e3 T abc", "", "9999999999999 .t", "x"}};
    st = fmt_read(prog, RecSrc{next_line, &l}, refs, 5);
    EXPECT_TRUE(st >= FMT_EOF && st <= FMT_MISMATCH) << tmpl;
  }
  EXPECT_GT(compiled, iters / 4);
}


// The compiler's folding (see FoldedPositionsAndGroups) must leave every
// record and every field read as the template walked group by group makes
// them: random templates, rich in positions, repeats and groups, written
// and read through both programs.
TEST(FmtCompile, FoldedProgramsWriteAndReadAsGrouped) {
  long iters = 20000;
  std::mt19937 rng = stress_rng(2718, iters);
  int ints[4] = {1, -22, 333, 4};
  double reals[3] = {1.5, -0.001, 12.25};
  bool logs[2] = {true, false};
  const char texts[] = "abcdefgh";
  const char rule[] = "----------";
  const FmtArg args[] = {
      {FmtKind::Int, 4, ints, 0},     {FmtKind::Real, 3, reals, 0}, {FmtKind::Text, 10, rule, 1},
      {FmtKind::Text, 2, texts, 4},   {FmtKind::Logical, 2, logs, 0}, {FmtKind::Int, 4, ints, 0},
  };
  const char* pieces[] = {"1x", "2x", "tr3", "t4", "tl1", "i2", "2i1", "f5.1", "a", "3a", "a2", "l1", ":", "/", "'.'", "sp"};
  long compiled = 0;
  std::string tmpl, o1, o2;
  for (long n = 0; n < iters; ++n) {
    tmpl = "(";
    if (n % 2) {
      gen_list(rng, 0, tmpl);
    } else {
      // Groups of few pieces, most of them positions and fields.
      int depth = 0;
      for (int k = 2 + static_cast<int>(rng() % 10); k > 0; --k) {
        if (tmpl.back() != '(') tmpl += ',';
        const unsigned r = rng() % 10;
        if (r < 2 && depth < 4) {
          if (rng() % 2) tmpl += std::to_string(1 + rng() % 5);
          tmpl += '(';
          ++depth;
          tmpl += pieces[rng() % 16];
        } else if (r < 4 && depth > 0) {
          tmpl += pieces[rng() % 16];
          tmpl += ')';
          --depth;
        } else {
          tmpl += pieces[rng() % 16];
        }
      }
      for (; depth > 0; --depth) tmpl += ')';
    }
    tmpl += ')';
    const FmtProg* folded = fmt_compile(tmpl);
    const FmtProg* grouped = fmt_compile_grouped(tmpl);
    ASSERT_EQ(folded == nullptr, grouped == nullptr) << tmpl;
    if (!folded) continue;
    ++compiled;
    o1.clear();
    o2.clear();
    const int a0 = static_cast<int>(rng() % 6);
    const int na = 1 + static_cast<int>(rng() % (6 - a0));
    EXPECT_EQ(fmt_write(folded, args + a0, na, o1), fmt_write(grouped, args + a0, na, o2)) << tmpl;
    EXPECT_EQ(o1, o2) << tmpl;
    struct Got {
      int i[3] = {-7, -7, -7};
      double x[2] = {-7, -7};
      bool b[2] = {false, true};
      char c[8] = {'?', '?', '?', '?', '?', '?', '?', '?'};
      std::string s = "??";
      int st = 0;
    } g1, g2;
    for (Got* g : {&g1, &g2}) {
      FmtRef refs[] = {
          {FmtKind::Int, 3, g->i, 0, nullptr},   {FmtKind::Real, 2, g->x, 0, nullptr},
          {FmtKind::Text, 1, nullptr, 0, &g->s}, {FmtKind::Text, 2, g->c, 4, nullptr},
          {FmtKind::Logical, 2, g->b, 0, nullptr},
      };
      Lines l{{" 12 3 45 6.5 T abcdefgh", "1 2 3 4 5 6 7 8 9", " 7.25  F t", "x"}};
      g->st = fmt_read(g == &g1 ? folded : grouped, RecSrc{next_line, &l}, refs, 5);
    }
    EXPECT_EQ(g1.st, g2.st) << tmpl;
    EXPECT_TRUE(std::equal(g1.i, g1.i + 3, g2.i)) << tmpl;
    EXPECT_TRUE(std::memcmp(g1.x, g2.x, sizeof g1.x) == 0) << tmpl;
    EXPECT_TRUE(std::equal(g1.b, g1.b + 2, g2.b)) << tmpl;
    EXPECT_TRUE(std::equal(g1.c, g1.c + 8, g2.c)) << tmpl;
    EXPECT_EQ(g1.s, g2.s) << tmpl;
  }
  EXPECT_GT(compiled, iters / 2);
}

}  // namespace
}  // namespace hv
