// The analysis sequence with recording stages (recstg.h): which stages run,
// in which order, with which arguments, and what the sequence itself
// prints in the log, for the model choice, the history re-runs, the
// diagnostics, the composite steps and the peak summaries.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "input/gtinpt.h"
#include "input/prtsav.h"
#include "output/tblcat.h"
#include "recstg.h"
#include "records/adjopt.h"
#include "records/mastat.h"
#include "records/cmpst.h"
#include "records/hstopt.h"
#include "records/logsw.h"
#include "records/optrec.h"
#include "records/serdsc.h"
#include "records/serspn.h"
#include "records/tukres.h"
#include "records/vornsum.h"
#include "run/runloop.h"

namespace {

using namespace hv;
using recstg::calls;
using recstg::find;
using recstg::names;
using recstg::script;

// The records as a specification starts (the reader's reset of file
// lifetime), no composite, and no table asked for unless a case asks.
void clear_records() {
  set_defaults();
  cmpst = Cmpst{};
  tblflg = Tblflg{};
  vornsum = Vornsum{};
  recstg::reset();
}

class Sequence : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    clear_records();
    iounit.logunt = log.unit();
    iounit.outunt = OUT;
  }
  void TearDown() override {
    clear_records();
    MessageTest::TearDown();
  }
  // Run the sequence; returns lmodel as the sequence leaves it.
  bool run(bool lmodel, bool tslreq, bool vrnreq = false, bool cmpind = true, bool lcomp = false) {
    tesselari(lmodel, tslreq, cmpind, vrnreq, lcomp, false);
    return lmodel;
  }
  static void period(int sp) {
    sermap.speriod = sp;
    rgmdsc.sp = sp;
  }
  static void print(int t) { tblflg.prttab[static_cast<std::size_t>(t)] = true; }
  static void save(int t) { tblflg.savtab[static_cast<std::size_t>(t)] = true; }
  static void key(int k) { logsw[static_cast<std::size_t>(k)] = true; }
  static constexpr int OUT = 47;  // the output unit the stages are handed
  hvtest::Capture log{46};
};

// The moving-average adjustment of a monthly series, without a model: the
// stages of the adjustment before the diagnostics.
constexpr const char* ADJ = "tesselpt1 tesselpt2 tesselpt3 tesselef";

std::string after_adj(const std::string& rest) {
  return rest.empty() ? ADJ : std::string(ADJ) + " " + rest;
}

// The savelog switches the sequence reads by number are the keys of the
// spectrum spec they stand for.
TEST(SequenceKeys, SavelogNumbersNameTheirKeys) {
  const std::pair<int, const char*> keys[] = {
      {LSWPK, "peaks"}, {LSWDPK, "dirpeaks"}, {LSWIPK, "indpeaks"}, {LSWTPK, "tukeypeaks"},
      {LSWDTP, "dirtukeypeaks"}, {LSWITP, "indtukeypeaks"}, {LSWQS, "qs"}, {LSWDQS, "dirqs"},
      {LSWIQS, "indqs"}, {LSWQCH, "qcheck"}, {LSWNP, "npsa"}, {LSWDNP, "dirnpsa"},
      {LSWINP, "indnpsa"}, {LSWITT, "indtest"}, {LSWSSP, "percent"}, {LSWREV1, "aveabsrevsa"},
      {LSWREV7, "aveabsrevsfproj"}};
  for (const auto& [k, name] : keys) EXPECT_EQ(logkey(k), name) << k;
}

// The model is given to the modelling stage only when no automatic
// selection (automdl, pickmdl) is to choose it; when the modelling stage
// does not give one, the model is dropped before the adjustment.
TEST_F(Sequence, ModelGivenOnlyWithoutAutomaticSelection) {
  struct Case {
    bool lmodel, amd, pck, gives;
    bool arima;     // the modelling stage runs
    bool mdlgvn;    // what it is handed
    bool lmodel2;   // the model kept for the adjustment stages
  } cases[] = {
      {false, false, false, false, false, false, false},
      {false, true, true, false, false, false, false},
      {true, false, false, false, true, true, true},
      {true, true, false, false, true, false, false},
      {true, false, true, false, true, false, false},
      {true, true, true, false, true, false, false},
      {true, true, false, true, true, false, true},  // the selection found a model
      {true, false, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lmodel " << c.lmodel << " automdl " << c.amd
                                    << " pickmdl " << c.pck << " chosen " << c.gives);
    clear_records();
    amdopt.amdon = c.amd;
    pckopt.pckon = c.pck;
    script.arima_gives = c.gives;
    bool kept = run(c.lmodel, true);
    const recstg::Call* a = find("arima");
    ASSERT_EQ(a != nullptr, c.arima);
    if (a) {
      EXPECT_EQ(a->arg("mdlgvn"), c.mdlgvn);
      EXPECT_EQ(a->arg("extok"), 1);
    }
    EXPECT_EQ(find("tesselpt2")->arg("lmodel"), c.lmodel2);
    EXPECT_EQ(kept, c.lmodel2);
  }
}

// A history re-run goes on past the model only when it collects one of
// the adjustment estimates (seasonally adjusted series, seasonal factors,
// their changes, trend) and an adjustment is done; it then ends after the
// final adjustment tables.
TEST_F(Sequence, HistoryRerunNeedsAdjustmentEstimates) {
  struct Case {
    int histst;
    bool Hstopt::*est;  // the one estimate collected, or none
    bool tslreq, vrnreq;
    const char* calls;
  } cases[] = {
      {4, &Hstopt::hstsa, true, false, "tesselpt1 tesselpt2 tesselpt3"},
      {4, &Hstopt::hstsf, true, false, "tesselpt1 tesselpt2 tesselpt3"},
      {4, &Hstopt::hstsac, true, false, "tesselpt1 tesselpt2 tesselpt3"},
      {4, &Hstopt::hsttr, true, false, "tesselpt1 tesselpt2 tesselpt3"},
      // The changes of the trend alone are collected from the D iteration
      // too (the trend is stored with them).
      {4, &Hstopt::hsttrc, true, false, "tesselpt1 tesselpt2 tesselpt3"},
      {4, &Hstopt::hstaic, true, false, "tesselpt1"},
      {4, &Hstopt::hstfc, true, false, "tesselpt1"},
      {4, nullptr, true, false, "tesselpt1"},
      {4, &Hstopt::hstsa, false, false, "tesselpt1"},
      {4, &Hstopt::hstsa, false, true, "tesselpt1 tesselpt2 chkvmd analts0 vornsc vorndg vorntb"},
      {4, &Hstopt::hsttrc, false, true, "tesselpt1 tesselpt2 chkvmd analts0 vornsc vorndg vorntb"},
      // Outside the history re-runs the estimates are not looked at.
      {0, nullptr, true, false, "tesselpt1 tesselpt2 tesselpt3 tesselef spcdrv"},
      {5, nullptr, true, false, "tesselpt1 tesselpt2 tesselpt3 tesselef spcdrv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    clear_records();
    runctl.histst = c.histst;
    if (c.est) hstopt.*c.est = true;
    run(false, c.tslreq, c.vrnreq);
    EXPECT_EQ(names(), c.calls);
  }
  runctl.histst = 0;
}

// QS and the NP test run when their table is printed or saved or their
// log is asked for; the spectra of a monthly series always run, those of
// other periods never; a constant series has no diagnostics.
TEST_F(Sequence, DirectDiagnostics) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* calls;
    int logreq;  // what the first genqs or gennpsa is handed, -1 none
  } cases[] = {
      {"nothing", [] {}, "spcdrv", -1},
      {"qs printed", [] { print(TBLQS); }, "genqs spcdrv", 0},
      {"qs saved", [] { save(TBLQS); }, "genqs spcdrv", 0},
      {"qs logged", [] { key(LSWQS); }, "genqs spcdrv", 1},
      {"dirqs logged", [] { key(LSWDQS); }, "genqs spcdrv", 1},
      {"indqs only", [] { key(LSWIQS); }, "spcdrv", -1},
      {"qsind printed only", [] { print(TBLQSI); }, "spcdrv", -1},
      {"npsa printed", [] { print(TBLNP); }, "spcdrv gennpsa", 0},
      {"npsa saved", [] { save(TBLNP); }, "spcdrv gennpsa", 0},
      {"npsa logged", [] { key(LSWNP); }, "spcdrv gennpsa", 1},
      {"dirnpsa logged", [] { key(LSWDNP); }, "spcdrv gennpsa", 1},
      {"indnpsa only", [] { key(LSWINP); }, "spcdrv", -1},
      {"quarterly", [] { period(4); print(TBLQS); print(TBLNP); }, "genqs gennpsa", 0},
      {"period 6", [] { period(6); key(LSWQS); }, "genqs", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_records();
    period(12);
    c.set();
    run(false, true);
    EXPECT_EQ(names(), after_adj(c.calls));
    const recstg::Call* q = find("genqs");
    if (!q) q = find("gennpsa");
    ASSERT_EQ(q != nullptr, c.logreq >= 0);
    if (q) {
      EXPECT_EQ(q->arg("logreq"), c.logreq);
      EXPECT_EQ(q->arg("table"), q->name == "genqs" ? TBLQS : TBLNP);
      if (q->name == "genqs") {
        EXPECT_EQ(q->arg("sw2"), 1);
      }
    }
  }

  // A constant series gets no diagnostics, whatever is asked for.
  clear_records();
  hv::sermap.cnstsr = true;  // the validation found the series constant
  print(TBLQS);
  print(TBLNP);
  key(LSWQCH);
  spcopt.spcqck = true;
  run(false, false, true);
  EXPECT_EQ(names(), "tesselpt1 tesselpt2 chkvmd analts0 vornsc vorndg vorntb");
}

// A history that keeps only the estimates needing no module clears the
// model-based switch for its runs (the caller's switch); the main run's
// own diagnostics still see the model-based adjustment it made.
TEST_F(Sequence, ModuleDiagnosticsClearTheModelBasedSwitchForTheHistory) {
  for (bool off : {false, true}) {
    clear_records();
    recstg::script.vrnoff = off;
    print(TBLQS);
    bool lmodel = false, vrnreq = true;
    tesselari(lmodel, false, true, vrnreq, false, false);
    EXPECT_EQ(vrnreq, !off);
    const recstg::Call* q = find("genqs");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->arg("vrnreq"), 1);
  }
}

// Under -r the signal-extraction path skips the A tables, but still makes
// the calendar factors its forcing reads; the moving-average path keeps
// its iterations.
TEST_F(Sequence, OutputSwitchKeepsTheCalendarFactorsOfTheModulePath) {
  struct Case {
    bool rflag, tslreq, vrnreq;
    const char* calls;
  } cases[] = {
      {true, false, true, "tesselpt1 tslcal chkvmd analts0 vornsc vorndg vorntb"},
      {false, false, true, "tesselpt1 tesselpt2 chkvmd analts0 vornsc vorndg vorntb"},
      {true, false, false, "tesselpt1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    clear_records();
    pgctl.rflag = c.rflag;
    run(false, c.tslreq, c.vrnreq);
    const std::string n = names();
    EXPECT_EQ(n.substr(0, std::string(c.calls).size()), c.calls);
    pgctl.rflag = false;
  }
}

// The stages are handed the series' settings as they stand.
TEST_F(Sequence, DiagnosticStagesSeeTheSeriesSettings) {
  adjopt.tslmod = 0;
  adjopt.psadd = true;
  adjopt.adjtyp = 1;
  adjopt.pritd = 2;
  cmpst.cmpsta = 2;
  print(TBLQS);
  print(TBLNP);
  run(true, true, false, false);
  const recstg::Call* q = find("genqs");
  const recstg::Call* s = find("spcdrv");
  const recstg::Call* n = find("gennpsa");
  ASSERT_TRUE(q && s && n);
  for (const recstg::Call* c : {q, s, n}) {
    SCOPED_TRACE(c->name);
    EXPECT_EQ(c->arg("tslmod"), 0);
    EXPECT_EQ(c->arg("adjtyp"), 1);
    EXPECT_EQ(c->arg("cmpsta"), 2);
    EXPECT_EQ(c->arg("speriod"), 12);
    EXPECT_EQ(c->arg("tslreq"), 1);
    EXPECT_EQ(c->arg("vrnreq"), 0);
    EXPECT_EQ(c->arg("lmodel"), 1);
  }
  EXPECT_EQ(q->arg("psadd"), 1);
  EXPECT_EQ(q->arg("cmpind"), 0);
  EXPECT_EQ(s->arg("psadd"), 1);
  EXPECT_EQ(s->arg("pritd"), 2);
  EXPECT_EQ(n->arg("cmpind"), 0);
}

// The quarterly seasonality check of a monthly series follows the
// spectrum spec's qcheck option, with the table's print flag and the
// key's savelog switch.
TEST_F(Sequence, QuarterlyCheckOfAMonthlySeries) {
  struct Case {
    bool qck, prt, log;
    const char* calls;
  } cases[] = {
      {false, true, true, "spcdrv"},
      {true, false, false, "spcdrv chqsea"},
      {true, true, false, "spcdrv chqsea"},
      {true, false, true, "spcdrv chqsea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    clear_records();
    spcopt.spcqck = c.qck;
    if (c.prt) print(TBLQCH);
    if (c.log) key(LSWQCH);
    runctl.dglvl = 0;
    run(false, true);
    EXPECT_EQ(names(), after_adj(c.calls));
    if (const recstg::Call* q = find("chqsea")) {
      EXPECT_EQ(q->arg("prtflag"), c.prt);
      EXPECT_EQ(q->arg("logsw"), c.log);
    }
  }
}

// The Tukey peak probabilities of the spectra: printed in the output file
// with the tukeypeaks table, in the log and saved with the tukeypeaks or
// dirtukeypeaks key, saved also at any diagnostics level; nothing when
// no Tukey spectrum was registered.  The Tukey peak summary follows.
TEST_F(Sequence, TukeyPeaksOfTheDirectAnalysis) {
  struct Case {
    const char* what;
    int peaks, dglvl;
    std::function<void()> set;
    const char* calls;
  } cases[] = {
      {"printed", 1, 0, [] { print(TBLTPK); }, "spcdrv prtukp(out)"},
      {"printed, none found", 0, 0, [] { print(TBLTPK); }, "spcdrv"},
      {"tukeypeaks", 1, 0, [] { key(LSWTPK); }, "spcdrv prtukp(log) svtukp savtpk"},
      {"tukeypeaks, none found", 0, 0, [] { key(LSWTPK); }, "spcdrv"},
      {"dirtukeypeaks", 1, 0, [] { key(LSWDTP); }, "spcdrv prtukp(log) svtukp"},
      {"indtukeypeaks", 1, 0, [] { key(LSWITP); }, "spcdrv"},
      {"diagnostics", 1, 1, [] {}, "spcdrv svtukp savpk savtpk"},
      {"diagnostics, none found", 0, 1, [] {}, "spcdrv savpk"},
      {"all", 2, 2, [] { print(TBLTPK); key(LSWTPK); },
       "spcdrv prtukp(out) prtukp(log) svtukp savpk savtpk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_records();
    runctl.dglvl = c.dglvl;
    script.tukey = c.peaks;
    c.set();
    run(false, true);
    std::string got;
    for (const recstg::Call& k : calls) {
      if (k.name.rfind("tessel", 0) == 0) continue;
      got += (got.empty() ? "" : " ") + k.name;
      if (k.name == "prtukp") {
        got += k.arg("inlog") ? "(log)" : "(out)";
        EXPECT_EQ(k.arg("unit"), k.arg("inlog") ? iounit.logunt : OUT);
        EXPECT_EQ(k.arg("speriod"), 12);
      }
    }
    EXPECT_EQ(got, c.calls);
    EXPECT_EQ(tukres.count, c.peaks);  // only the aggregate's direct pass clears it
  }
  runctl.dglvl = 0;
}

// The peak summaries of a monthly series: the log heading when a peak
// summary is asked for by its key, the spectral peak summary with the two
// peak offsets (one less than the spectrum's peak words when positive),
// the Tukey summary when Tukey spectra were registered.
TEST_F(Sequence, PeakSummaries) {
  struct Case {
    const char* what;
    int sp, cmpsta, dglvl, wk1, wk2;
    std::function<void()> set;
    const char* calls;
    bool heading;
    int pk1, pk2;
  } cases[] = {
      {"none", 12, 0, 0, 3, 4, [] {}, "", false, 0, 0},
      {"peaks", 12, 0, 0, 3, 4, [] { key(LSWPK); }, "savpk", true, 2, 3},
      {"peaks, offsets not positive", 12, 0, 0, 1, -2, [] { key(LSWPK); }, "savpk", true, 0, 0},
      {"diagnostics", 12, 0, 1, 3, 4, [] {}, "savpk", false, 2, 3},
      {"dirpeaks of a component", 12, 1, 0, 3, 4, [] { key(LSWDPK); }, "", false, 0, 0},
      {"quarterly", 4, 0, 1, 3, 4, [] { key(LSWPK); key(LSWTPK); }, "", false, 0, 0},
      {"indirect state", 12, 4, 0, 3, 4, [] { key(LSWPK); key(LSWTPK); }, "", false, 0, 0},
      {"indirect state, diagnostics", 12, 4, 1, 3, 4, [] { key(LSWPK); }, "savpk", false, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_records();
    hvtest::Capture lg(48);
    iounit.logunt = lg.unit();
    period(c.sp);
    cmpst.cmpsta = c.cmpsta;
    runctl.dglvl = c.dglvl;
    script.wk1 = c.wk1;
    script.wk2 = c.wk2;
    c.set();
    run(false, true);
    std::string got;
    for (const recstg::Call& k : calls)
      if (k.name == "savpk" || k.name == "savtpk") got += (got.empty() ? "" : " ") + k.name;
    EXPECT_EQ(got, c.calls);
    EXPECT_EQ(lg.text(), c.heading ? "\n Spectral Peak Summary:\n" : "");
    EXPECT_EQ(spcopt.spksw, find("savpk") != nullptr);
    if (const recstg::Call* s = find("savpk")) {
      EXPECT_EQ(s->arg("pk1"), c.pk1);
      EXPECT_EQ(s->arg("pk2"), c.pk2);
      EXPECT_EQ(s->arg("dglvl"), c.dglvl);
    }
  }
  runctl.dglvl = 0;
}

// The aggregate of a composite: the direct diagnostics, the indirect
// adjustment with its own diagnostics under the indirect tables, and the
// comparison; the prior trading-day and irregular-regression states are
// cleared for the indirect analysis and restored.
TEST_F(Sequence, AggregateOfAComposite) {
  for (bool cmpind : {true, false}) {
    SCOPED_TRACE(cmpind ? "moving-average indirect" : "model-based indirect");
    clear_records();
    cmpst.cmpsta = 3;
    adjopt.pritd = 2;
    xrgopt.xregst = 3;
    rgmdsc.mspbeg = Date{1987, 1};
    for (int t : {TBLQS, TBLQSI, TBLNP, TBLNPI}) print(t);
    run(false, true, false, cmpind);
    EXPECT_EQ(names(), after_adj(std::string("genqs spcdrv gennpsa ") +
                                 (cmpind ? "agr3 tesselef" : "agr3s") +
                                 " genqs spcdrv gennpsa agr2"));
    const recstg::Call* ind = find(cmpind ? "agr3" : "agr3s");
    EXPECT_EQ(ind->arg("@pritd"), 0);
    EXPECT_EQ(ind->arg("@xregst"), 0);
    if (!cmpind) {
      EXPECT_EQ(ind->arg("year"), 1987);
      EXPECT_EQ(ind->arg("tslreq"), 1);
    }
    EXPECT_EQ(find("genqs", 1)->arg("table"), TBLQS);
    EXPECT_EQ(find("genqs", 1)->arg("cmpsta"), 3);
    const recstg::Call* q2 = find("genqs", 2);
    EXPECT_EQ(q2->arg("table"), TBLQSI);
    EXPECT_EQ(q2->arg("cmpsta"), 4);
    EXPECT_EQ(q2->arg("@xregst"), 0);
    EXPECT_EQ(find("spcdrv", 2)->arg("pritd"), 0);
    EXPECT_EQ(find("spcdrv", 2)->arg("@xregst"), 0);
    const recstg::Call* n2 = find("gennpsa", 2);
    EXPECT_EQ(n2->arg("table"), TBLNPI);
    EXPECT_EQ(n2->arg("@xregst"), 3);  // restored before the indirect NP test
    EXPECT_EQ(n2->arg("@pritd"), 0);
    const recstg::Call* a2 = find("agr2");
    EXPECT_EQ(a2->arg("@pritd"), 2);
    EXPECT_EQ(a2->arg("year"), 1987);
    EXPECT_EQ(a2->arg("cmpind"), cmpind);
    EXPECT_EQ(adjopt.pritd, 2);
    EXPECT_EQ(xrgopt.xregst, 3);
    EXPECT_EQ(cmpst.cmpsta, 0);  // the indirect state ends with the analysis
  }

  // With -c the aggregate gets no composite steps.
  clear_records();
  cmpst.cmpsta = 3;
  run(false, true, false, true, true);
  EXPECT_EQ(names(), after_adj("spcdrv"));
  EXPECT_EQ(cmpst.cmpsta, 3);
}

// The indirect QS and NP tests are logged with qs (npsa) as passes of
// their own, or with indqs (indnpsa); with indqs alone the QS's second
// switch is the negated dirqs.
TEST_F(Sequence, IndirectQsAndNpRequests) {
  struct Case {
    bool qs, dirqs, indqs, qsind;
    int log1, log2, sw2;  // -1: the call is absent
  } qscases[] = {
      {false, false, false, false, -1, -1, 0},
      {true, false, false, false, 1, 1, 0},
      {false, true, false, false, 1, -1, 0},
      {false, false, true, false, -1, 1, 1},
      {false, true, true, false, 1, 1, 0},
      {true, true, true, false, 1, 1, 0},
      {false, false, false, true, -1, 0, 1},
      {false, true, false, true, 1, 0, 0},
  };
  for (const Case& c : qscases) {
    SCOPED_TRACE(testing::Message() << "qs " << c.qs << " dirqs " << c.dirqs << " indqs "
                                    << c.indqs << " qsind " << c.qsind);
    clear_records();
    cmpst.cmpsta = 3;
    if (c.qs) key(LSWQS);
    if (c.dirqs) key(LSWDQS);
    if (c.indqs) key(LSWIQS);
    if (c.qsind) print(TBLQSI);
    run(false, true);
    const recstg::Call* d = nullptr;
    const recstg::Call* i = nullptr;
    for (const recstg::Call& k : calls)
      if (k.name == "genqs") (k.arg("table") == TBLQS ? d : i) = &k;
    ASSERT_EQ(d != nullptr, c.log1 >= 0);
    ASSERT_EQ(i != nullptr, c.log2 >= 0);
    if (d) {
      EXPECT_EQ(d->arg("logreq"), c.log1);
      EXPECT_EQ(d->arg("sw2"), 1);
    }
    if (i) {
      EXPECT_EQ(i->arg("logreq"), c.log2);
      EXPECT_EQ(i->arg("sw2"), c.sw2);
    }
  }

  struct Np {
    bool npsa, dirnpsa, indnpsa, saved;
    int log1, log2;
  } npcases[] = {
      {false, false, false, false, -1, -1}, {true, false, false, false, 1, 1},
      {false, true, false, false, 1, -1},   {false, false, true, false, -1, 1},
      {false, false, false, true, -1, 0},
  };
  for (const Np& c : npcases) {
    SCOPED_TRACE(testing::Message() << "npsa " << c.npsa << " dirnpsa " << c.dirnpsa
                                    << " indnpsa " << c.indnpsa << " saved " << c.saved);
    clear_records();
    cmpst.cmpsta = 3;
    if (c.npsa) key(LSWNP);
    if (c.dirnpsa) key(LSWDNP);
    if (c.indnpsa) key(LSWINP);
    if (c.saved) save(TBLNPI);
    run(false, true);
    const recstg::Call* d = nullptr;
    const recstg::Call* i = nullptr;
    for (const recstg::Call& k : calls)
      if (k.name == "gennpsa") (k.arg("table") == TBLNP ? d : i) = &k;
    ASSERT_EQ(d != nullptr, c.log1 >= 0);
    ASSERT_EQ(i != nullptr, c.log2 >= 0);
    if (d) {
      EXPECT_EQ(d->arg("logreq"), c.log1);
    }
    if (i) {
      EXPECT_EQ(i->arg("logreq"), c.log2);
    }
  }
}

// The Tukey peaks of an aggregate: the direct pass answers to
// dirtukeypeaks, the indirect one to indtukeypeaks; the direct results are
// cleared for the indirect pass whenever they were printed, logged, saved
// or the diagnostics are written.
TEST_F(Sequence, TukeyPeaksOfAnAggregate) {
  struct Case {
    const char* what;
    int dglvl;
    std::function<void()> set;
    const char* calls;
    int seen;  // Tukey spectra the indirect spcdrv finds registered
    int dir, ind;  // the passes (their states) whose strings savtpk gets; -1 "none"
  } cases[] = {
      {"not asked for", 0, [] {}, "spcdrv spcdrv", 1, 0, 0},
      {"printed", 0, [] { print(TBLTPK); }, "spcdrv prtukp(out) spcdrv prtukp(out)", 0, 0, 0},
      {"dirtukeypeaks", 0, [] { key(LSWDTP); }, "spcdrv prtukp(log) svtukp spcdrv savtpk", 0, 3, -1},
      {"indtukeypeaks", 0, [] { key(LSWITP); }, "spcdrv spcdrv prtukp(log) svtukp savtpk", 1, -1, 4},
      {"tukeypeaks", 0, [] { key(LSWTPK); },
       "spcdrv prtukp(log) svtukp spcdrv prtukp(log) svtukp savtpk", 0, 3, 4},
      {"diagnostics", 1, [] {}, "spcdrv svtukp spcdrv svtukp savpk savtpk", 0, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear_records();
    cmpst.cmpsta = 3;
    runctl.dglvl = c.dglvl;
    script.tukey = 1;
    c.set();
    run(false, true);
    std::string got;
    for (const recstg::Call& k : calls) {
      if (k.name != "spcdrv" && k.name != "prtukp" && k.name != "svtukp" && k.name != "savpk" &&
          k.name != "savtpk")
        continue;
      got += (got.empty() ? "" : " ") + k.name;
      if (k.name == "prtukp") got += k.arg("inlog") ? "(log)" : "(out)";
    }
    EXPECT_EQ(got, c.calls);
    if (const recstg::Call* t = find("savtpk")) {
      EXPECT_EQ(t->arg("dir"), c.dir);
      EXPECT_EQ(t->arg("ind"), c.ind);
    }
    if (const recstg::Call* t = find("svtukp")) {
      EXPECT_EQ(t->arg("adjsw"), 1);
    }
    EXPECT_EQ(find("spcdrv", 2)->arg("@tukres"), c.seen);
    if (c.seen == 0) {
      // The indirect pass registered its spectrum in a cleared record.
      EXPECT_EQ(tukres.count, 1);
      EXPECT_EQ(tukres.codes[2], NOTSET);
    }
  }
  runctl.dglvl = 0;
}

// The comparison of direct and indirect adjustments runs for a component
// whose operator is given and for the indirect pass of the aggregate.
TEST_F(Sequence, ComparisonOfDirectAndIndirect) {
  struct Case {
    int cmpsta, cmpop;
    const char* calls;
  } cases[] = {
      {0, 0, "spcdrv"},
      {1, 0, "spcdrv agr2"},
      {2, 3, "spcdrv agr2"},
      {1, -1, "spcdrv"},
      {2, NOTSET, "spcdrv"},
      {3, -1, "spcdrv agr3 tesselef spcdrv agr2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cmpsta " << c.cmpsta << " cmpop " << c.cmpop);
    clear_records();
    cmpst.cmpsta = c.cmpsta;
    serdsc.cmpop = c.cmpop;
    runctl.sspst = 0;
    run(false, true);
    EXPECT_EQ(names(), after_adj(c.calls));
    if (const recstg::Call* a = find("agr2")) {
      EXPECT_EQ(a->arg("sspst"), 0);
      EXPECT_EQ(a->arg("histst"), 0);
      EXPECT_EQ(a->arg("tslreq"), 1);
    }
  }
}

// A stage that fails ends the sequence at once; the states the composite
// steps cleared are restored.
// The first pass runs for the Easter request too; the sequence hands it
// the Easter request as the analysis starts and the cleared record of a
// first-pass Easter effect, the words the likelihood report reads.
TEST_F(Sequence, FirstPassForTheEasterRequest) {
  clear_records();
  adjopt.maeast = 1;
  adjopt.maesav = 0;
  mastat.maeprf = 1;  // left by an earlier analysis
  run(false, true);
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ(names(), std::string("tesselfp ") + after_adj("spcdrv"));
  const recstg::Call* c = find("tesselfp", 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->arg("eassav"), 1);
  EXPECT_EQ(c->arg("easprf"), 0);
  EXPECT_EQ(mastat.maeprf, 5);  // the word the stage was handed
  adjopt.maeast = 0;
  mastat.maeprf = 0;
}

TEST_F(Sequence, AFailingStageEndsTheSequence) {
  struct Case {
    const char* fail;
    const char* calls;
  } cases[] = {
      {"genqs", "genqs"},
      {"spcdrv", "genqs spcdrv"},
      {"prtukp", "genqs spcdrv prtukp"},
      {"agr3", "genqs spcdrv prtukp gennpsa agr3"},
      {"gennpsa", "genqs spcdrv prtukp gennpsa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fail);
    clear_records();
    runctl.errflg = false;
    cmpst.cmpsta = 3;
    adjopt.pritd = 1;
    xrgopt.xregst = 2;
    adjopt.maeast = 0;
    script.tukey = 1;
    script.fail = c.fail;
    for (int t : {TBLQS, TBLNP, TBLTPK}) print(t);
    run(false, true);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(names(), std::string("tesselfp ") + after_adj(c.calls));
    EXPECT_EQ(adjopt.pritd, 1);
    EXPECT_EQ(xrgopt.xregst, 2);
  }
  // In the indirect analysis: the k-th call of the stage fails.
  struct Ind {
    const char* fail;
    int k;
    const char* calls;
  } ind[] = {
      {"agr3", 1, "spcdrv agr3"},
      {"tesselef", 2, "spcdrv agr3 tesselef"},
      {"genqs", 1, "spcdrv agr3 tesselef genqs"},
      {"spcdrv", 2, "spcdrv agr3 tesselef genqs spcdrv"},
      {"gennpsa", 1, "spcdrv agr3 tesselef genqs spcdrv gennpsa"},
  };
  for (const Ind& c : ind) {
    SCOPED_TRACE(std::string("indirect ") + c.fail);
    clear_records();
    runctl.errflg = false;
    cmpst.cmpsta = 3;
    adjopt.pritd = 1;
    xrgopt.xregst = 3;
    script.fail = c.fail;
    script.failk = c.k;
    for (int t : {TBLQSI, TBLNPI}) print(t);
    run(false, true);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(names(), after_adj(c.calls));
    EXPECT_EQ(adjopt.pritd, 1);
    EXPECT_EQ(xrgopt.xregst, 3);
  }
  runctl.errflg = false;
}

}  // namespace

namespace {

// The model-based adjustment: the model check, then the count and the
// module's driver with the output directory; a positive status of the
// driver is written (blank line first) on the screen and in the error
// file and ends the series; a refused model never reaches the driver.
TEST_F(Sequence, ModelBasedAdjustmentStep) {
  hvtest::Capture udg(45);
  runctl.timflg = true;
  iounit.udgunt = udg.unit();
  fnames.outnm = "dir/sub:x/base";
  fnames.outnm.resize(PFILNM, ' ');
  run(false, false, true);
  EXPECT_EQ(names().substr(0, 55), "tesselpt1 tesselpt2 chkvmd analts0 vornsc vorndg vorntb");
  EXPECT_EQ(find("chkvmd")->arg("limit"), 3);
  EXPECT_EQ(find("analts0")->arg("outdir"), 10);  // "dir/sub:x/"
  EXPECT_EQ(find("analts0")->arg("wide"), 0);
  EXPECT_EQ(find("analts0")->arg("lgraf"), 0);
  EXPECT_EQ(vornsum.nvorn, 1);
  EXPECT_FALSE(runctl.errflg);
  std::string keys = udg.text();
  EXPECT_NE(keys.find("bvorne:"), std::string::npos) << keys;
  EXPECT_NE(keys.find("evorne:"), std::string::npos) << keys;

  // The driver's failure.
  clear_records();
  const std::size_t k0 = udg.text().size();
  script.vrnst = 2;
  script.vrnmsg = "Error opening base.sum";
  pgctl.wide = true;  // -w: handed to the module's report banner
  fnames.outnm.assign(PFILNM, ' ');
  fnames.outnm.replace(0, 4, "base");
  run(false, false, true);
  EXPECT_EQ(names(), "tesselpt1 tesselpt2 chkvmd analts0");
  EXPECT_EQ(find("analts0")->arg("outdir"), 0);
  EXPECT_EQ(find("analts0")->arg("wide"), 1);
  pgctl.wide = false;
  EXPECT_TRUE(runctl.errflg);
  EXPECT_NE(screen.text().find("  \n Error opening base.sum\n"), std::string::npos) << screen.text();
  EXPECT_NE(err.text().find("  \n Error opening base.sum\n"), std::string::npos) << err.text();
  keys = udg.text().substr(k0);
  EXPECT_NE(keys.find("bvorne:"), std::string::npos) << keys;
  EXPECT_EQ(keys.find("evorne:"), std::string::npos) << keys;

  // A refused model: no count, no timer key, no driver.
  clear_records();
  runctl.errflg = false;
  const std::size_t k1 = udg.text().size();
  script.fail = "chkvmd";
  run(false, false, true);
  EXPECT_EQ(names(), "tesselpt1 tesselpt2 chkvmd");
  EXPECT_EQ(vornsum.nvorn, 0);
  EXPECT_EQ(udg.text().substr(k1).find("bvorne:"), std::string::npos);
  runctl.timflg = false;
  iounit.udgunt = 0;
  runctl.errflg = false;
}

}  // namespace
