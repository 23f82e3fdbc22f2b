// The saved model file read back: a model read from a specification,
// given coefficients (some fixed) as an estimation would, is written by
// savmdl and read again through the estimate spec's file argument into a
// store cleared by the reader; the same columns, groups, types,
// coefficients, fixed marks, user regressors, settings, ARIMA orders and
// coefficients come back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/filpool.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "records/optrec.h"
#include "records/rgmodel.h"
#include "regarima/rgvars.h"
#include "results/savmdl.h"
#include "output/prtfix.h"
#include "specfix.h"

namespace {

using namespace hv;
namespace fs = std::filesystem;

// What the reader leaves in the store of a regARIMA model.
struct Snap {
  // Columns and groups are held by their titles and everything is held by value, so a Snap stays
  // as it was when the next read overwrites the global stores it came from.
  std::vector<std::string> cols, grps;
  std::vector<int> types;
  std::vector<double> coef;
  std::vector<bool> fix;
  std::vector<int> kptr, fptr, lags, per;
  std::vector<double> arm;
  std::vector<bool> armfix;
  std::string model;
  int arord = 0, dford = 0, maord = 0;
  // Keyed by name, so the order in which the user regressors come back does not matter to the
  // comparison. Two regressors of one name would share an entry, the later replacing the earlier.
  std::map<std::string, std::pair<int, std::vector<double>>> users;  // type, values by name
  int nusrob = 0;
  Date usrbeg{};
  std::vector<int> kind;
  double tcrate = 0.0;
  bool eastmn = true, tdlpyr = false;
};

// Reads the global stores as they stand, so it must be called before another specification is
// read. The stores count from 1 and the vectors of the Snap from 0: column c lands at c - 1.
Snap snap() {
  const Rgmdsc& m = rgmdsc;
  Snap s;
  for (int c = 1; c <= m.nb; ++c) {
    const auto k = static_cast<std::size_t>(c);
    s.cols.emplace_back(column_name(c));
    s.types.push_back(m.coltyp[k]);
    s.coef.push_back(rgmnum.regcof[k]);
    s.fix.push_back(m.colfix[k]);
  }
  for (int g = 1; g <= m.ngrp; ++g) s.grps.emplace_back(group_title(g));
  s.kptr.assign(m.kptr.begin(), m.kptr.end());
  // Starts at 0 because factor f owns the slots from fptr[f-1] up to but not including fptr[f].
  // Entries beyond nfct are left out, so leftovers there cannot fail the comparison.
  for (int f = 0; f <= m.nfct; ++f) s.fptr.push_back(m.fptr[static_cast<std::size_t>(f)]);
  for (int f = 1; f <= m.nfct; ++f) s.per.push_back(m.fctper[static_cast<std::size_t>(f)]);
  // fptr[nfct] is one past the last slot in use, which makes it the open end of the loop over
  // lags, coefficients and fixed marks.
  for (int k = 1; k < m.fptr[static_cast<std::size_t>(m.nfct)]; ++k) {
    const auto i = static_cast<std::size_t>(k);
    s.lags.push_back(m.armlag[i]);
    s.arm.push_back(rgmnum.armcof[i]);
    s.armfix.push_back(m.armfix[i]);
  }
  // Only the first mstlen characters belong to the model text; what follows them in the store is
  // not compared.
  s.model = m.mdltxt.substr(0, static_cast<std::size_t>(m.mstlen));
  s.arord = m.arord;
  s.dford = m.dford;
  s.maord = m.maord;
  const Usrrgr& u = usrrgr;
  for (int i = 1; i <= u.nusr; ++i) {
    // A blank buffer for strlel to put the name in. Only its first len characters become the key,
    // so padding never enters the lookup by name.
    std::string nm(64, ' ');
    int len = 0;
    strlel(u.usrchr, u.usrptr.data(), u.nusr, i, nm, len);
    std::vector<double> v;
    // usrdat holds one row of nusr values for each observation, counted from 1. With two
    // regressors, the first one's value at t = 3 stands at (3 - 1) * 2 + 1 = 5.
    for (int t = 1; t <= estopt.nusrob; ++t)
      v.push_back(u.usrdat[static_cast<std::size_t>((t - 1) * u.nusr + i)]);
    s.users[nm.substr(0, static_cast<std::size_t>(len))] = {u.usrtyp[static_cast<std::size_t>(i)], v};
  }
  s.nusrob = estopt.nusrob;
  s.usrbeg = estopt.usrbeg;
  s.kind.assign(rgefkd.kind.begin(), rgefkd.kind.end());
  s.tcrate = m.tcrate;
  s.eastmn = mdlopt.eastmn;
  s.tdlpyr = priadj.tdlpyr;
  return s;
}

// The size check is an ASSERT because the loop indexes b by the length of a. It leaves only this
// function: the caller goes on with its remaining comparisons.
void expect_near(const std::vector<double>& a, const std::vector<double>& b, double tol) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tol) << "at " << i;
}

void expect_same(const Snap& a, const Snap& b) {
  EXPECT_EQ(a.cols, b.cols);
  EXPECT_EQ(a.grps, b.grps);
  EXPECT_EQ(a.types, b.types);
  expect_near(a.coef, b.coef, 1e-12);
  EXPECT_EQ(a.fix, b.fix);
  EXPECT_EQ(a.kptr, b.kptr);
  EXPECT_EQ(a.fptr, b.fptr);
  EXPECT_EQ(a.per, b.per);
  EXPECT_EQ(a.lags, b.lags);
  expect_near(a.arm, b.arm, 1e-12);
  EXPECT_EQ(a.armfix, b.armfix);
  EXPECT_EQ(a.model, b.model);
  EXPECT_EQ(a.arord, b.arord);
  EXPECT_EQ(a.dford, b.dford);
  EXPECT_EQ(a.maord, b.maord);
  // Equal sizes together with every name of a being found in b mean that the two sets of names are
  // the same, so no second loop over b is needed.
  ASSERT_EQ(a.users.size(), b.users.size());
  for (const auto& [name, tv] : a.users) {
    const auto it = b.users.find(name);
    // Has to stop here on a missing name, since the next lines dereference the iterator.
    ASSERT_NE(it, b.users.end()) << name;
    EXPECT_EQ(tv.first, it->second.first) << name;
    expect_near(tv.second, it->second.second, 1e-12);
  }
  EXPECT_EQ(a.nusrob, b.nusrob);
  EXPECT_EQ(a.usrbeg.year, b.usrbeg.year);
  EXPECT_EQ(a.usrbeg.period, b.usrbeg.period);
  EXPECT_EQ(a.kind, b.kind);
  // A wider tolerance than the 1e-12 asked of the coefficients and the user data.
  EXPECT_NEAR(a.tcrate, b.tcrate, 1e-6);
  EXPECT_EQ(a.eastmn, b.eastmn);
  EXPECT_EQ(a.tdlpyr, b.tdlpyr);
}

// Values of n user regressors over the 60 months of the series.
std::string user_data(int n) {
  std::string s = "\n  data=(";
  // Written month by month, the n values of a month side by side, with a line break after every
  // sixth month. The number before ".25" runs from -5 to 5: t = 1, i = 1 gives 10 % 11 - 5 = 5, so
  // 5.25, and i = 2 gives 13 % 11 - 5 = -3, so -3.25. Quarters are exact in binary, and the shift
  // by i keeps the regressors different from one another.
  for (int t = 1; t <= 60; ++t)
    for (int i = 1; i <= n; ++i)
      s += std::to_string((t * 7 + i * 3) % 11 - 5) + ".25" + (t % 6 == 0 && i == n ? "\n" : " ");
  return s + ")";
}

// The text in before is read twice, the text in model only the first time. What the model needs
// from outside the regression and arima specs, such as type=stock or the transformation, therefore
// belongs in before.
struct TripCase {
  const char* what;
  std::string before;  // the specs read with the model and with its file
  std::string model;   // the regression and arima specs
  bool leap_one = false;  // the reader puts 1.0 in for the leap year
};

class SavedModel : public hvtest::SpecRead, public ::testing::WithParamInterface<TripCase> {
 protected:
  void SetUp() override {
    SpecRead::SetUp();
    // The process id keeps test processes running at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("halvo_savmdl_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fclose(-1);
    std::error_code ec;
    // With the error code argument remove_all reports a failure there instead of throwing, so a
    // directory that cannot be removed does not fail the case.
    fs::remove_all(dir_, ec);
    SpecRead::TearDown();
  }
  // Coefficients as an estimation leaves them: every column and ARMA slot
  // a value of its own, every third column and every second slot fixed.
  static void estimate(bool leap_one) {
    Rgmdsc& m = rgmdsc;
    for (int c = 1; c <= m.nb; ++c) {
      const auto k = static_cast<std::size_t>(c);
      // Steps of 1/16, exact in binary: column 1 gets -0.4375, column 8 gets 0 and column 9 gets
      // 0.0625. Distinct values show up any coefficient that comes back in the wrong column.
      rgmnum.regcof[k] = 0.0625 * c - 0.5;
      m.colfix[k] = c % 3 == 0;
      // The wanted model must hold the same 1.0, not fixed, that the reader will put in, or the
      // two snapshots would differ in this column.
      if (leap_one && column_name(c) == "Leap Year") {
        rgmnum.regcof[k] = 1.0;
        m.colfix[k] = false;
      }
    }
    // Only the factors from kptr[1] up to kptr[3] get values; those before kptr[1] stay as the
    // reader set them. The slot number k runs on through the factors and does not restart in each.
    for (int f = m.kptr[1]; f < m.kptr[3]; ++f)
      for (int k = m.fptr[static_cast<std::size_t>(f - 1)]; k < m.fptr[static_cast<std::size_t>(f)]; ++k) {
        // Slot 1 gets -0.175, slot 2 gets -0.05 and is fixed, slot 3 gets 0.075 and is free.
        rgmnum.armcof[static_cast<std::size_t>(k)] = 0.125 * k - 0.3;
        m.armfix[static_cast<std::size_t>(k)] = k % 2 == 0;
      }
  }
  // The regression matrix as the model stage builds it, here only the
  // user columns: their data from the first user observation on.
  static void user_matrix(Date& begxy, int& nrxy) {
    const Rgmdsc& m = rgmdsc;
    const Usrrgr& u = usrrgr;
    // Both results come from estopt whether or not the model has a user column, replacing what the
    // caller put in.
    begxy = estopt.usrbeg;
    nrxy = estopt.nusrob;
    for (int c = 1; c <= m.nb; ++c) {
      if (!isusrt(m.coltyp[static_cast<std::size_t>(c)])) continue;
      // The place of a regressor among the user data need not be its column in the model, so it is
      // looked up by the column's name.
      const int i = fndnam(false, u.usrchr, u.usrptr.data(), 1, u.nusr, column_name(c));
      ASSERT_GT(i, 0);
      // The two arrays have rows of different width, ncxy in regmat and nusr in usrdat, so each
      // side needs its own index.
      for (int t = 1; t <= nrxy; ++t)
        rgmnum.regmat[static_cast<std::size_t>((t - 1) * m.ncxy + c)] =
            u.usrdat[static_cast<std::size_t>((t - 1) * u.nusr + i)];
    }
  }
  // The output base dir/out; the saved model is dir/out.mdl.
  std::string base() {
    const std::string p = (dir_ / "out").string();
    // Padded with blanks to the full PFILNM characters. The path must not be longer than that, as
    // the count of blanks is an unsigned difference.
    fnames.outnm = p + std::string(PFILNM - p.size(), ' ');
    filpool.nout = static_cast<int>(p.size());
    return p + ".mdl";
  }
  fs::path dir_;
};

// The order matters: the snapshot is taken after the coefficients are set and before the second
// read replaces them, and base() comes before savmdl, which is passed no file name.
TEST_P(SavedModel, ReadsBackToTheSameModel) {
  const TripCase& c = GetParam();
  ASSERT_TRUE(read_text(c.before + c.model)) << scr_since();
  estimate(c.leap_one);
  Date begxy{1990, 1};
  int nrxy = 0;
  user_matrix(begxy, nrxy);
  const Snap want = snap();
  const std::string file = base();
  savmdl(begxy, nrxy, mdlopt.eastmn);
  ASSERT_FALSE(runctl.errflg) << err_since() << scr_since();
  // Closes the written file before it is read again, so that its whole content is there for the
  // reader.
  fclose(-1);

  // This text has no regression or arima spec, so the model can come only from the file.
  ASSERT_TRUE(read_text(c.before + "estimate{ file=\"" + file + "\" fix=nochange }\n"))
      << c.what << "\n" << scr_since() << prtfix::read_file(file);
  SCOPED_TRACE(prtfix::read_file(file));
  expect_same(want, snap());
}

const std::string& SER = hvtest::SERIES;
// Swaps the first eight characters of SERIES for an opening with type=stock. It works only as long
// as SERIES begins with "series{ ", which is eight characters with the blank.
const std::string STOCK = "series{ type=stock " + hvtest::SERIES.substr(8);
const std::string AIRLINE = "arima{ model=(0 1 1)(0 1 1) }\n";
// Without a seasonal part, for the cases with seasonal regressors: a seasonal difference turns a
// fixed seasonal pattern into zeros.
const std::string MA = "arima{ model=(0 1 1) }\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedModel,
    ::testing::Values(
        TripCase{"calendar and outliers, airline model", SER,
                 "regression{ variables=(td easter[8] ao1991.mar ls1992.jun tc1993.feb) }\n" + AIRLINE},
        TripCase{"log: the leap year goes to the prior adjustment", SER + "transform{ function=log }\n",
                 "regression{ variables=(td easter[1] easter[15]) }\n" + AIRLINE},
        TripCase{"power: the reader puts the leap year in", SER + "transform{ power=0.5 }\n",
                 "regression{ variables=(td ao1992.jan) }\n" + AIRLINE, true},
        TripCase{"length of month and leap year", SER,
                 "regression{ variables=(tdnolpyear lpyear const) }\n"
                 "arima{ model=([1 3] 1 0)(0 1 1) }\n"},
        TripCase{"td one coefficient, lom", SER,
                 "regression{ variables=(td1nolpyear lom) }\n" + AIRLINE},
        TripCase{"regime /D: plain and change for before", SER,
                 "regression{ variables=(td/1992.jan) }\n" + AIRLINE},
        TripCase{"regime /D/: before", SER, "regression{ variables=(td/1992.jan/) }\n" + AIRLINE},
        TripCase{"regime //D: starting", SER, "regression{ variables=(td//1992.jan) }\n" + AIRLINE},
        TripCase{"regime //D/: before and starting", SER,
                 "regression{ variables=(tdnolpyear//1992.jan/) }\n" + AIRLINE},
        TripCase{"change for after beside a plain one", SER,
                 "regression{ variables=(tdnolpyear tdnolpyear//1992.jan) }\n" + AIRLINE},
        TripCase{"a leap year between a regressor and its change for before", SER,
                 "regression{ variables=(tdnolpyear/1992.jan lpyear) }\n" + AIRLINE},
        TripCase{"one coefficient with a regime", SER,
                 "regression{ variables=(td1coef/1992.jan) }\n" + AIRLINE},
        TripCase{"seasonal, leap year regimes", SER,
                 "regression{ variables=(seasonal/1992.jan lpyear/1991.jan/) }\n" + MA},
        TripCase{"sine-cosine pairs out of frequency order", SER,
                 "regression{ variables=(sincos[6,1,3]) }\n" + MA},
        TripCase{"stock trading day and stock Easter", STOCK,
                 "regression{ variables=(tdstock[31] easterstock[8] lomstock) }\n" + AIRLINE},
        TripCase{"one-coefficient stock trading day with a regime", STOCK,
                 "regression{ variables=(tdstock1coef[15]/1992.jan) }\n" + AIRLINE},
        TripCase{"holidays", SER,
                 "regression{ variables=(const labor[8] thank[3] sceaster[5]) }\n" + AIRLINE},
        TripCase{"outliers of every kind", SER,
                 "regression{ variables=(so1991.feb ao1990.mar rp1990.jun-1990.dec "
                 "tl1991.mar-1991.jun qi1992.jun-1992.dec qd1993.jan-1993.jun) }\n" + AIRLINE},
        TripCase{"outlier sequences", SER,
                 "regression{ variables=(lss1992.jan-1992.apr aos1991.jan-1991.mar) }\n" + AIRLINE},
        TripCase{"user regressors only, a quoted name", SER,
                 "regression{ user=(x1 \"x 2\") " + user_data(2) + " start=1990.1 }\n" + AIRLINE},
        TripCase{"user types mixed", SER,
                 "regression{ variables=(td) user=(a b c) usertype=(user seasonal user) " +
                     user_data(3) + " }\n" + MA},
        TripCase{"one usertype for all", SER,
                 "regression{ variables=(ao1992.mar) user=(h1 h2) usertype=holiday " + user_data(2) +
                     " }\n" + AIRLINE},
        TripCase{"regressors of many kinds together", SER,
                 "regression{ variables=(ls1993.jun td/1991.jan/ easter[8] const ao1990.feb\n"
                 "  aos1992.jan-1992.feb) user=(u1 u2) usertype=(ls user) noapply=(ls)" +
                     user_data(2) + " }\narima{ model=(1 1 0)(0 1 1) }\n"},
        TripCase{"settings", SER,
                 "regression{ variables=(ao1991.mar easter[8]) noapply=(td ao ls holiday user) "
                 "eastermeans=no tcrate=0.5 }\n" + AIRLINE}));

}  // namespace
