/*
** The module's parameter texts: fields of a list, the table-code list and
** its flags, date texts against the module's series.
*/
#include <string>

#include <gtest/gtest.h>

#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vrntxt.h"

namespace {

using namespace hv;

std::string list100(const std::string& s) { return s + std::string(100 - s.size(), ' '); }

TEST(Vrntxt, FieldsOfAList) {
  struct Case {
    std::string text;
    int n;
  } cases[] = {{"xo, p", 2},       {",,xo,,\tp", 2}, {std::string(10, ' '), 0}, {"", 0},
               {"a,,b", 2},        {"  xo  ", 1},    {std::string("p\0n", 3), 1},
               {"p,n,s,er,cy", 5}};
  for (const Case& c : cases)
    EXPECT_EQ(nflds(c.text, static_cast<int>(c.text.size())), c.n) << '"' << c.text << '"';
  std::string f;
  getfld(f, 4, "a,,b", 2, 4);
  EXPECT_EQ(f, "b   ");
  getfld(f, 4, "a,,b", 3, 4);
  EXPECT_EQ(f, "    ");
  getfld(f, 2, "  rgsa,p", 1, 8);
  EXPECT_EQ(f, "rg");
  getfld(f, 3, "xo\tp n", 3, 6);
  EXPECT_EQ(f, "n  ");
}

TEST(Vrntxt, KeysStandAsWholeFields) {
  struct Case {
    const char* list;
    const char* key;
    bool found;
  } cases[] = {{"xo p", "p", true},   {"xop", "p", false},   {"pa", "p", false},
               {"P", "p", false},     {"p", "P", false},     {"n,p", "p", true},
               {"rg0\trgsa", "rgsa", true}, {"all", "all", true}, {"xo", "", false},
               {"", "p", false}};
  for (const Case& c : cases) {
    const std::string key = c.key;
    EXPECT_EQ(fndkey(list100(c.list), key, static_cast<int>(key.size())), c.found)
        << c.list << " / " << c.key;
  }
  // A key given with trailing blanks, and a code that ends the whole
  // 100-character list.
  EXPECT_TRUE(fndkey(list100("s,cal"), "cal  ", 5));
  EXPECT_TRUE(fndkey(std::string(97, ' ') + ",er", "er", 2));
}

TEST(Vrntxt, TableCodeLists) {
  struct Case {
    const char* list;
    bool ok;
  } cases[] = {{"all", true},  {"uc", true},     {"", true},        {"p,n,s,er,cy", true},
               {"xo p\tstn", true}, {"u", true},  {"rtp", true},     {"XO", false},
               {"p,rtsa", true},  {"c", true},   {"p,nn", false},   {"rt", false},
               {"u,cc", false},   {"all,x", false}};
  for (const Case& c : cases) EXPECT_EQ(chktab(list100(c.list), 100), c.ok) << c.list;
}

TEST(Vrntxt, TableCodeFlags) {
  auto& f = vrnstr.tabflg;
  f.fill(9);
  tabcod(list100("all"), 100);
  for (int k = 1; k <= NTABFL; ++k) {
    const int want = k == 6 ? 9 : (k <= 16 ? 1 : 0);
    EXPECT_EQ(f[static_cast<std::size_t>(k)], want) << k;
  }
  f.fill(9);
  tabcod(list100("p,cal"), 100);
  for (int k = 1; k <= NTABFL; ++k) {
    const int want = k == 6 ? 9 : (k == TFP || k == TFCAL ? 1 : 0);
    EXPECT_EQ(f[static_cast<std::size_t>(k)], want) << k;
  }
  // The codes of the irregular, transitory and real-time columns.
  tabcod(list100("u c rtp rtsa uc"), 100);
  for (int k : {TFU, TFC, TFRTP, TFRTSA}) EXPECT_EQ(f[static_cast<std::size_t>(k)], 1) << k;
  EXPECT_EQ(f[TFXO], 0);
  vrnrst();
}

class VrnDates : public ::testing::Test {
 protected:
  void SetUp() override { series(1990, 3, 12, 24); }
  void TearDown() override {
    vrnrst();
    vrnpar = Vrnpar{};
  }
  static void series(int year, int period, int mq, int nz) {
    vrnrst();
    vrnstr.nyer = year;
    vrnstr.nper = period;
    vrnstr.nz = nz;
    vrnpar.mq = mq;
  }
};

TEST_F(VrnDates, DateTextsToIndexes) {
  // A monthly series from 1990.3, 24 observations.
  struct Case {
    const char* text;
    int idx;
  } cases[] = {{"03-1990", 1}, {"02-1990", -1}, {"13-1990", -1}, {"12-1990", 10},
               {"01-1991", 11}, {"02-1992", 24}, {"03-1992", -1}, {"00-0000", -1},
               {"ab-1990", -1}, {"03-19x0", -1}, {"03/1990", 1},  {" 3-1990", 1}};
  for (const Case& c : cases) EXPECT_EQ(dtidx(c.text, 7), c.idx) << c.text;
  vrnstr.nz = 0;
  EXPECT_EQ(dtidx("03-1990", 7), -1);
}

TEST_F(VrnDates, IndexesToDateTexts) {
  std::string t;
  idxdt(t, 7, 1);
  EXPECT_EQ(t, "03-1990");
  idxdt(t, 7, 11);
  EXPECT_EQ(t, "01-1991");
  idxdt(t, 7, 24);
  EXPECT_EQ(t, "02-1992");
  idxdt(t, 7, 25);
  EXPECT_EQ(t, "00-0000");
  // A quarterly series from 0999.4: leading zeros in both parts.
  series(999, 4, 4, 8);
  idxdt(t, 7, 2);
  EXPECT_EQ(t, "01-1000");
  // Round trip over the series.
  for (int i = 1; i <= 8; ++i) {
    idxdt(t, 7, i);
    EXPECT_EQ(dtidx(t, 7), i) << t;
  }
}

TEST_F(VrnDates, ObservationsCutFromTheUncutSeries) {
  // A quarterly series from 1992.2 of 10 observations.
  series(1992, 2, 4, 10);
  struct Case {
    const char* odate;
    int olen;
    int first, last;
  } cases[] = {
      {"02-1990", 24, 8, 6},  // two years earlier; uncut end 1995.4, module end 1994.3
      {"02-1992", 10, 0, 0},  // the same span
      {"03-1992", 1, 0, 0},   // odate after the start; olen 1: the end is odate itself
      {"04-1994", 1, 0, 1},   // end one period after the module's
      {"00-0000", 30, 0, 0},  // not set
      {"xx-1990", 30, 0, 0},  // not a date
  };
  for (const Case& c : cases) {
    vrnpar.odate = c.odate;
    vrnpar.olen = c.olen;
    EXPECT_EQ(nfirst(), c.first) << c.odate;
    EXPECT_EQ(nlast(), c.last) << c.odate << ' ' << c.olen;
  }
  // The module's start not set.
  series(0, 0, 4, 10);
  vrnpar.odate = "01-1990";
  vrnpar.olen = 40;
  EXPECT_EQ(nfirst(), 0);
  EXPECT_EQ(nlast(), 0);
}

TEST(Vrntxt, IntegerTexts) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {{"12", true}, {"  ", true}, {"-3", true}, {"1a", false}, {"ab", false},
               {"+7", true}, {"1.5", false}};
  for (const Case& c : cases) {
    const std::string t = c.text;
    EXPECT_EQ(isint(t, static_cast<int>(t.size())), c.ok) << '"' << t << '"';
  }
}

}  // namespace
