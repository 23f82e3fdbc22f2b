// The signal-extraction sequence: its entry settings, the order of its
// stages and the conditions that skip them (read off a trace of recording
// stages), its return codes, and the refusal of the stages still to be
// built.
#include <gtest/gtest.h>

#include <string>

#include "capture.h"
#include "core/runrec.h"
#include "vorne/sigex.h"
#include "vorne/vrnpar.h"
#include "vorne/vrnstr.h"
#include "vorne/vssum.h"

namespace {

// The stages are lambdas that capture nothing, so what they record and what they obey lives in
// these globals. Names are separated by one blank, in the order run.
std::string trace;
// Only the decomp stage returns a value; the others can stop the sequence through the abort flag
// alone.
int decomp_result = 0;
std::string fail_at;  // the stage that sets the abort flag

// The name is appended before the flag is raised, so a failing stage is still the last word of the
// trace. An empty fail_at matches no stage.
void rec(const char* name) {
  trace += trace.empty() ? "" : " ";
  trace += name;
  if (fail_at == name) hv::runctl.errflg = true;
}

#define STAGE(n) \
  [](hv::Sxctx&) { rec(n); }

// The initializers are positional: each must stand at the place of its member in Sxstg. The STAGE
// lambdas share one signature, so two swapped names would still compile and only falsify the
// trace.
const hv::Sxstg recording = {
    [](hv::Sxctx&) {
      rec("decomp");
      return decomp_result;
    },
    STAGE("estmod"), STAGE("wkest"),   STAGE("getdg"), STAGE("prwkfl"), STAGE("moments"), STAGE("ccf"),
    STAGE("fsdtbl"), STAGE("altund"),  STAGE("filters"), STAGE("sterr"), STAGE("spchk"), STAGE("sigsub"),
    STAGE("cycle"),  STAGE("bias"),    STAGE("part4"), STAGE("handov"), STAGE("forcng"), STAGE("closng")};

class Sigex : public hvtest::MessageTest {
 protected:
  void SetUp() override {
    MessageTest::SetUp();
    trace.clear();
    decomp_result = 0;
    fail_at.clear();
    hv::vrnrst();
    hv::vrnstr.nz = 120;
    hv::vssum = hv::Vssum{};
  }
  void TearDown() override {
    hv::vrnrst();
    MessageTest::TearDown();
  }
};

// The trace of an unchanged context. It lacks getdg, moments and fsdtbl, which run only when a
// case below asks for them.
constexpr const char* ALL =
    "decomp estmod wkest prwkfl ccf altund filters sterr spchk sigsub cycle bias part4 handov forcng "
    "closng";

// Each case changes one or two settings. A finite run adds getdg and fsdtbl, and keeps altund even
// at out 1, which otherwise drops it. Without a series, wkest, sterr, spchk and all from bias on
// go. Period 6 loses spchk while 4 keeps it.
TEST_F(Sigex, StagesAndTheirConditions) {
  struct Case {
    const char* name;
    void (*set)(hv::Sxctx&);
    const char* stages;
  } cases[] = {
      {"defaults", [](hv::Sxctx&) {}, ALL},
      {"model alone", [](hv::Sxctx& c) { c.noserie = 1; },
       "decomp estmod prwkfl ccf altund filters sigsub cycle"},
      {"model alone, no cycle", [](hv::Sxctx& c) { c.noserie = 1, c.hpcycle = 0; },
       "decomp estmod prwkfl ccf altund filters sigsub"},
      {"finite", [](hv::Sxctx& c) { c.finite = true; },
       "decomp estmod wkest getdg prwkfl ccf fsdtbl altund filters sterr spchk sigsub cycle bias part4 "
       "handov forcng closng"},
      {"finite, out 1", [](hv::Sxctx& c) { c.finite = true, c.out = 1; },
       "decomp estmod wkest getdg prwkfl ccf fsdtbl altund filters sterr spchk sigsub cycle bias part4 "
       "handov forcng closng"},
      {"moments files", [](hv::Sxctx& c) { c.acfe = 12; },
       "decomp estmod wkest prwkfl moments ccf altund filters sterr spchk sigsub cycle bias part4 handov "
       "forcng closng"},
      {"out 1", [](hv::Sxctx& c) { c.out = 1; },
       "decomp estmod wkest prwkfl ccf filters sterr spchk sigsub cycle bias part4 handov forcng closng"},
      {"out 2", [](hv::Sxctx& c) { c.out = 2; },
       "decomp estmod wkest prwkfl ccf filters sterr spchk sigsub cycle bias part4 handov forcng closng"},
      {"bimonthly", [](hv::Sxctx& c) { c.mq = 6; },
       "decomp estmod wkest prwkfl ccf altund filters sterr sigsub cycle bias part4 handov forcng closng"},
      {"quarterly", [](hv::Sxctx& c) { c.mq = 4; }, ALL},
      {"no cycle", [](hv::Sxctx& c) { c.hpcycle = 0; },
       "decomp estmod wkest prwkfl ccf altund filters sterr spchk sigsub bias part4 handov forcng closng"},
      {"cycle asked", [](hv::Sxctx& c) { c.hpcycle = 1; }, ALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // A new context for each case, because sigex writes to it (fh, sdinno).
    hv::Sxctx x;
    c.set(x);
    EXPECT_EQ(hv::sigex(x, recording), 0);
    EXPECT_EQ(trace, c.stages);
  }
}

// Codes 1 and 2 are handed on to the caller; 3 also ends the run after decomp, but as 0.
TEST_F(Sigex, ReturnCodesOfTheDecomposition) {
  struct Case {
    int decomp;
    int result;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decomp);
    trace.clear();
    decomp_result = c.decomp;
    hv::Sxctx x;
    EXPECT_EQ(hv::sigex(x, recording), c.result);
    EXPECT_EQ(trace, "decomp");
  }
}

TEST_F(Sigex, AFailedStageEndsTheSequence) {
  for (const char* at : {"decomp", "wkest", "ccf", "sigsub", "part4"}) {
    SCOPED_TRACE(at);
    trace.clear();
    // The flag stays up after a failure, so it must be lowered before the next pass.
    hv::runctl.errflg = false;
    fail_at = at;
    hv::Sxctx x;
    // The abort flag does not show in the return code: the result is 0 here too.
    EXPECT_EQ(hv::sigex(x, recording), 0);
    // Had any later stage run, the trace would end in its name instead.
    EXPECT_EQ(trace.substr(trace.size() - std::string(at).size()), at);
  }
  hv::runctl.errflg = false;
}

TEST_F(Sigex, EntrySettings) {
  // The horizon is raised to at least 8 and at least two years: mq 12 with fh 6 gives 24, mq 1
  // with fh 3 gives 8, while 36 at mq 12 is kept.
  struct Case {
    int mq, fh, want;
  } cases[] = {{12, 6, 24}, {4, 4, 8}, {1, 3, 8}, {12, 36, 36}, {6, 9, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mq);
    hv::Sxctx x;
    x.mq = c.mq;
    x.fh = c.fh;
    hv::sigex(x, recording);
    EXPECT_EQ(x.fh, c.want);
  }
  hv::Sxctx x;
  x.sdinno = 0.25;
  x.imean = 1;
  x.p = 2;
  x.d = 1;
  x.q = 0;
  x.bp = 1;
  x.bd = 0;
  x.bq = 1;
  hv::sigex(x, recording);
  const hv::Vssum& v = hv::vssum;
  EXPECT_EQ(v.sda, 0.25);
  EXPECT_EQ(v.mcol, 1);
  EXPECT_EQ(v.p, 2);
  EXPECT_EQ(v.d, 1);
  EXPECT_EQ(v.q, 0);
  EXPECT_EQ(v.bp, 1);
  EXPECT_EQ(v.bd, 0);
  EXPECT_EQ(v.bq, 1);
  // Without a series the innovation error becomes 1, in the context as well as in the summary,
  // whatever was set.
  hv::Sxctx m;
  m.noserie = 1;
  m.sdinno = 0.25;
  hv::sigex(m, recording);
  EXPECT_EQ(m.sdinno, 1.0);
  EXPECT_EQ(hv::vssum.sda, 1.0);
}

// With every stage built, a model-only run of the airline model with zero
// MA coefficients goes through the whole sequence without a refusal.
TEST_F(Sigex, ModelOnlyRunCompletes) {
  hv::Sxctx x;
  hv::vrnpar = hv::Vrnpar{};
  // Set after vrnpar is renewed, which would wipe it, and in both places that hold the output
  // level.
  hv::vrnpar.out = x.out = 2;
  x.noserie = 1;
  EXPECT_EQ(hv::sigex(x), 0);
  EXPECT_FALSE(hv::runctl.errflg);
  EXPECT_EQ(err.text().find("ERROR"), std::string::npos) << err.text();
}

}  // namespace
