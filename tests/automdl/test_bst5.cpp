// The best-five list and the final choice among its entries, on lists
// built by hand: the thresholds, the chain of preference rules and the
// lines it writes are worked through by hand in each case's comment.
#include <gtest/gtest.h>

#include <string>

#include "amdfix.h"
#include "automdl/amdid.h"
#include "hvlimits.h"

namespace {

using namespace hv;

class Bst5test : public amdfix::AmdTest {
 protected:
  Bst5 list(std::initializer_list<Bstent> es) {
    Bst5 b;
    int k = 1;
    for (const Bstent& e : es) b.e[static_cast<std::size_t>(k++)] = e;
    return b;
  }
  struct Orders {
    int p, q, bp, bq;
  };
  Orders choose(const Bst5& b, bool lbal = false) {
    Orders o{};
    bstchs(b, lbal, o.p, o.q, o.bp, o.bq);
    return o;
  }
};

TEST_F(Bst5test, AddbstKeepsAscendingOrderAndInsertionOrderOfTies) {
  Bst5 b;
  addbst(0, 1, 1, 0, 1, 1, -2.0, b);
  addbst(1, 1, 0, 0, 1, 1, -2.5, b);
  addbst(0, 1, 0, 0, 1, 1, -2.0, b);  // equal to the first: after it
  addbst(2, 1, 0, 0, 1, 1, -1.0, b);
  EXPECT_DOUBLE_EQ(b.e[1].bic, -2.5);
  EXPECT_EQ(b.e[2].q, 1);
  EXPECT_EQ(b.e[2].p, 0);
  EXPECT_DOUBLE_EQ(b.e[3].bic, -2.0);
  EXPECT_EQ(b.e[3].q, 0);
  EXPECT_DOUBLE_EQ(b.e[4].bic, -1.0);
  EXPECT_DOUBLE_EQ(b.e[5].bic, DNOTST);  // still empty
  EXPECT_TRUE(mdltry(2, 1, 0, 0, 1, 1, b));
  EXPECT_FALSE(mdltry(2, 1, 0, 0, 1, 0, b));
  // A full list: a better model pushes the fifth out, a worse one is not
  // kept.
  addbst(1, 1, 1, 0, 1, 1, -0.5, b);
  addbst(2, 1, 2, 0, 1, 1, -3.0, b);
  EXPECT_DOUBLE_EQ(b.e[1].bic, -3.0);
  EXPECT_DOUBLE_EQ(b.e[5].bic, -1.0);
  EXPECT_FALSE(mdltry(1, 1, 1, 0, 1, 1, b));
  addbst(0, 1, 2, 0, 1, 1, 5.0, b);
  EXPECT_FALSE(mdltry(0, 1, 2, 0, 1, 1, b));
  // An empty entry ends the search of mdltry.
  Bst5 e;
  EXPECT_FALSE(mdltry(0, 0, 0, 0, 0, 0, e));
}

TEST_F(Bst5test, SimplerMovingAverageWithinT1) {
  // Spread 0.002 < 0.003: t1 0.00015625.  Candidate 2 (0 1 1)(0 1 1)
  // against (0 1 0)(0 1 1): B (balance 0 < 1) without NE, F2 -> F5 ->
  // F6 (E0, balanced off) -> F7 -> F10: i = 2, ns 0 -> 1, SE, delta
  // 0.0001 < t1: code 8.  The later candidates have larger p: F12 skips.
  const Bst5 b = list({{0, 1, 0, 0, 1, 1, -4.0000},
                       {0, 1, 1, 0, 1, 1, -3.9999},
                       {1, 1, 0, 0, 1, 1, -3.9990},
                       {1, 1, 1, 0, 1, 1, -3.9985},
                       {2, 1, 0, 0, 1, 1, -3.9980}});
  const Orders o = choose(b);
  EXPECT_EQ(o.p, 0);
  EXPECT_EQ(o.q, 1);
  EXPECT_EQ(o.bp, 0);
  EXPECT_EQ(o.bq, 1);
  EXPECT_EQ(out.text(), " ichk (best model vrs. model 2) =   8\n");
}

TEST_F(Bst5test, NoSwitchBeyondT1) {
  // The same with the second at -3.9998: delta 0.0002 > t1, F10 skips.
  const Bst5 b = list({{0, 1, 0, 0, 1, 1, -4.0000},
                       {0, 1, 1, 0, 1, 1, -3.9998},
                       {1, 1, 0, 0, 1, 1, -3.9990},
                       {1, 1, 1, 0, 1, 1, -3.9985},
                       {2, 1, 0, 0, 1, 1, -3.9980}});
  const Orders o = choose(b);
  EXPECT_EQ(o.q, 0);
  EXPECT_EQ(o.bq, 1);
  EXPECT_EQ(out.text(), "");
}

TEST_F(Bst5test, NoArmaOrderTakesTheNextEntry) {
  // (0 1 0)(0 1 0) first and nothing switches (spread 0.5: t1 0.0025; the
  // candidates are 0.1 apart): the orders of entry 2 are taken.
  const Bst5 b = list({{0, 1, 0, 0, 1, 0, -3.0},
                       {2, 1, 0, 0, 1, 1, -2.9},
                       {1, 1, 0, 0, 1, 1, -2.8},
                       {0, 1, 2, 0, 1, 1, -2.7},
                       {2, 1, 2, 0, 1, 1, -2.5}});
  const Orders o = choose(b);
  EXPECT_EQ(o.p, 2);
  EXPECT_EQ(o.q, 0);
  EXPECT_EQ(o.bq, 1);
  EXPECT_EQ(out.text(), "");
}

TEST_F(Bst5test, BalancedSwitchWithinT4) {
  // Same sizes (ns 1, ss 1), better balance, delta 0.0005 <= t4 0.000625
  // with balanced on: F1 switches with code 1.
  const Bst5 b = list({{1, 1, 0, 0, 1, 1, -3.0000},
                       {0, 1, 1, 0, 1, 1, -2.9995},
                       {2, 1, 0, 0, 1, 1, -2.9990},
                       {2, 1, 1, 0, 1, 1, -2.9985},
                       {2, 1, 2, 0, 1, 1, -2.9980}});
  Orders o = choose(b, true);
  EXPECT_EQ(o.p, 0);
  EXPECT_EQ(o.q, 1);
  EXPECT_EQ(out.text(), " ichk (best model vrs. model 2) =   1\n");
  // Without it: F1 -> F2 (p 0) -> F7 (E0) -> F8 -> F9 -> F10 -> F11 -> F12
  // (q differs): skipped, and no later candidate switches.
  o = choose(b, false);
  EXPECT_EQ(o.p, 1);
  EXPECT_EQ(o.q, 0);
  EXPECT_EQ(out.text(), " ichk (best model vrs. model 2) =   1\n");
}

}  // namespace
