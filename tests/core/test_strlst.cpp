// Packed string lists: insertion, appending, deletion, reading, lengths,
// name lookup and the fatal messages of misuse; ragged numeric arrays and
// the sorted parallel insertion.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "capture.h"
#include "core/runrec.h"
#include "core/strlst.h"

namespace {

using namespace hv;

// The list is one text with its elements end to end, and ptrs holds the position, counted from 1,
// where each begins. Element i covers ptrs[i - 1] up to ptrs[i] - 1, so n elements need n + 1
// positions and the last one points just past the used text.
class Strlst : public ::testing::Test {
 protected:
  void SetUp() override {
    inirun();
    filpool.scrunt = screen.unit();
    iounit.errunt = err.unit();
    // n starts at -1, so this call has to make it 0 and set the first position to 1 before a test
    // can add anything.
    clrlst(list, ptrs.data(), n);
  }
  void TearDown() override { inirun(); }

  // The elements of the list as texts.
  std::vector<std::string> elements() const {
    std::vector<std::string> v;
    // The positions count from 1 and substr from 0, hence the - 1; the length is the distance to
    // the next position.
    for (int i = 1; i <= n; ++i)
      v.push_back(list.substr(static_cast<std::size_t>(ptrs[i - 1] - 1),
                              static_cast<std::size_t>(ptrs[i] - ptrs[i - 1])));
    return v;
  }
  std::vector<int> positions() const {
    // Entries beyond n are left out, as they carry no meaning.
    return std::vector<int>(ptrs.begin(), ptrs.begin() + n + 1);
  }

  static constexpr int MAXELT = 4;
  // The length of this text is the room for characters, ten here, separate from the limit of four
  // elements.
  std::string list = std::string(10, '#');
  std::array<int, MAXELT + 1> ptrs{};
  int n = -1;
  hvtest::Capture screen{44};
  hvtest::Capture err{45};
};

using Strs = std::vector<std::string>;
using Ints = std::vector<int>;

TEST_F(Strlst, AppendInsertDelete) {
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ptrs[0], 1);
  EXPECT_EQ(ptrs[1], 1);
  addstr("ar", MAXELT, list, ptrs.data(), n);
  addstr("ma", MAXELT, list, ptrs.data(), n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(positions(), (Ints{1, 3, 5}));
  EXPECT_EQ(list.substr(0, 4), "arma");

  // Inserting one character at the front moves the text and each later position up by one: 1, 3, 5
  // becomes 1, 2, 4, 6.
  inselt("x", 1, MAXELT, list, ptrs.data(), n);
  EXPECT_EQ(elements(), (Strs{"x", "ar", "ma"}));
  EXPECT_EQ(positions(), (Ints{1, 2, 4, 6}));

  // Deleting "ar" closes the gap: the position after it drops by its length, from 6 to 4.
  dlelt(2, list, ptrs.data(), n);
  EXPECT_EQ(elements(), (Strs{"x", "ma"}));
  EXPECT_EQ(positions(), (Ints{1, 2, 4}));

  inselt("bcd", 3, MAXELT, list, ptrs.data(), n);  // n + 1 appends
  EXPECT_EQ(elements(), (Strs{"x", "ma", "bcd"}));
  inselt("", 2, MAXELT, list, ptrs.data(), n);  // an empty element
  EXPECT_EQ(elements(), (Strs{"x", "", "ma", "bcd"}));
  dlelt(4, list, ptrs.data(), n);  // the last one
  dlelt(1, list, ptrs.data(), n);  // the first one
  EXPECT_EQ(elements(), (Strs{"", "ma"}));
  // An empty element shows as two equal positions, here 1 and 1, and still counts in n.
  EXPECT_EQ(positions(), (Ints{1, 1, 3}));
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(screen.text(), "");
  EXPECT_EQ(err.text(), "");
}

TEST_F(Strlst, TrailingBlanksAreKept) {
  // Lengths come from the positions and not from the text, so the blank is the third character.
  addstr("ab ", MAXELT, list, ptrs.data(), n);
  int len = 0;
  eltlen(1, ptrs.data(), n, len);
  EXPECT_EQ(len, 3);
}

TEST_F(Strlst, InsertRefusals) {
  addstr("ar", MAXELT, list, ptrs.data(), n);
  addstr("ma", MAXELT, list, ptrs.data(), n);
  const std::string insmsg0 =
      "\n ERROR: Not able to insert element in position   0\n         of a  2 long vector.\n\n";
  const std::string insmsg4 =
      "\n ERROR: Not able to insert element in position   4\n         of a  2 long vector.\n\n";
  struct Case {
    std::string str;
    int pos;
    std::string msg;
  } cases[] = {
      {"x", 0, insmsg0},
      {"x", 4, insmsg4},
      {"abcdefg", 1, "\n ERROR: No room to add new element to vector.\n\n"},  // 4 used + 7 > 10
  };
  // With two elements, positions 1 to 3 can be inserted at, so 0 and 4 are refused. A refusal must
  // leave the count, positions and text exactly as they were.
  for (const Case& c : cases) {
    runctl.errflg = false;
    std::string before = list;
    auto pbefore = positions();
    // The captures keep growing over the loop, so the earlier length is taken to compare just the
    // new text.
    std::string s0 = screen.text(), e0 = err.text();
    inselt(c.str, c.pos, MAXELT, list, ptrs.data(), n);
    EXPECT_TRUE(runctl.errflg) << c.pos;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(positions(), pbefore);
    EXPECT_EQ(list, before);
    EXPECT_EQ(screen.text().substr(s0.size()), c.msg);
    EXPECT_EQ(err.text().substr(e0.size()), c.msg);
  }
}

// Four of ten characters are used here, so the refusal comes from the element limit alone.
TEST_F(Strlst, FullListRefusedEvenWithCharactersFree) {
  for (const char* s : {"a", "b", "c", "d"}) addstr(s, MAXELT, list, ptrs.data(), n);
  ASSERT_FALSE(runctl.errflg);
  addstr("e", MAXELT, list, ptrs.data(), n);
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(screen.text(), "\n ERROR: Too many elements for vector.\n\n");
  EXPECT_EQ(err.text(), "\n ERROR: Too many elements for vector.\n\n");
}

TEST_F(Strlst, ExactlyFullCharacterBufferIsAccepted) {
  addstr("abcdefghij", MAXELT, list, ptrs.data(), n);
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(list, "abcdefghij");
  // An empty element needs no characters, only a free slot, so it still fits when the text is
  // full.
  addstr("", MAXELT, list, ptrs.data(), n);  // nothing more to store
  EXPECT_FALSE(runctl.errflg);
  EXPECT_EQ(n, 2);
}

TEST_F(Strlst, InsptrLengthensAnElement) {
  addstr("ab", MAXELT, list, ptrs.data(), n);
  addstr("cd", MAXELT, list, ptrs.data(), n);
  // Without a new element the size is an increase: 3 more characters for element 1 move the later
  // positions from 3 and 5 to 6 and 8. The call has no text argument, so it adjusts positions and
  // nothing else.
  insptr(false, 3, 1, MAXELT, 10, ptrs.data(), n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(positions(), (Ints{1, 6, 8}));
  // Position 3 is n + 1, which is allowed when an element is added but not when an existing one is
  // lengthened.
  insptr(false, 1, 3, MAXELT, 10, ptrs.data(), n);  // only 1 .. n without a new element
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(positions(), (Ints{1, 6, 8}));
}

// Only as many characters as the element has are written, so the rest of the target keeps what it
// held. An element longer than the target is an error and copies nothing, not even a part.
TEST_F(Strlst, StrlelReadsIntoTheTargetPrefix) {
  addstr("setup", MAXELT, list, ptrs.data(), n);
  addstr("", MAXELT, list, ptrs.data(), n);
  std::string target = "........";
  int len = -1;
  strlel(list, ptrs.data(), n, 1, target, len);
  EXPECT_EQ(len, 5);
  EXPECT_EQ(target, "setup...");
  target = "????";
  strlel(list, ptrs.data(), n, 2, target, len);  // an empty element
  EXPECT_EQ(len, 0);
  EXPECT_EQ(target, "????");
  EXPECT_FALSE(runctl.errflg);

  strlel(list, ptrs.data(), n, 1, target, len);  // 5 characters into 4
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(target, "????");
  EXPECT_EQ(screen.text(), "  \n Character string too long for target.\n");
  EXPECT_EQ(err.text(), "  \n Character string too long for target.\n");
}

TEST_F(Strlst, IndexOutOfRange) {
  addstr("ar", MAXELT, list, ptrs.data(), n);
  addstr("ma", MAXELT, list, ptrs.data(), n);
  // One below and one above the valid range 1 .. 2.
  for (int i : {0, 3}) {
    runctl.errflg = false;
    std::string s0 = screen.text(), e0 = err.text();
    std::string target(4, ' ');
    int len = 77;
    strlel(list, ptrs.data(), n, i, target, len);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(len, 77);
    EXPECT_EQ(screen.text().substr(s0.size()), "  \n Index out of range vector\n");

    // The error flag stays set once raised, so it is cleared before each call to show that the
    // call itself raises it.
    runctl.errflg = false;
    s0 = screen.text();
    dlelt(i, list, ptrs.data(), n);
    EXPECT_TRUE(runctl.errflg);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(elements(), (Strs{"ar", "ma"}));
    EXPECT_EQ(screen.text().substr(s0.size()), "  \n Index out of range vector\n");

    runctl.errflg = false;
    s0 = screen.text();
    e0 = err.text();
    eltlen(i, ptrs.data(), n, len);
    EXPECT_TRUE(runctl.errflg);
    // The length keeps its earlier value on failure, so a caller has to look at the error flag and
    // not at the length.
    EXPECT_EQ(len, 77);
    std::string want = " ERROR: No position" + std::string(i == 0 ? "  0" : "  3") +
                       " in   2 long character vector.\n";
    EXPECT_EQ(screen.text().substr(s0.size()), want);
    EXPECT_EQ(err.text().substr(e0.size()), want);
  }
}

// The result is the element's number in the whole list, even when the search starts later: "se"
// from element 2 on gives 2. It is 0 when nothing matches. When several elements begin with the
// name the first wins, so "SE" finds "series" before "setup".
TEST(Fndnam, WholeNamesOrAbbreviationsIgnoringCase) {
  // A constant list: the concatenated text and its positions.
  const std::string keys = "seriessetupspectrum";
  const int kp[] = {1, 7, 12, 20};
  struct Case {
    bool labbrv;
    std::string name;
    int i1, i2;
    int want;
  } cases[] = {
      {true, "SE", 1, 3, 1},   // first abbreviation in list order
      {false, "SE", 1, 3, 0},  // without abbreviations the whole element must match
      {true, "Setup", 1, 3, 2},     {false, "Setup", 1, 3, 2},
      {true, "SPEC", 1, 3, 3},      {true, "se", 2, 3, 2},  // search starts at i1
      {true, "spectrums", 1, 3, 0},                         // longer than every element
      {false, "series ", 1, 3, 0},                          // a trailing blank is part of the name
      {true, "", 1, 3, 0},                                  // an empty name matches nothing
      {true, "series", 3, 1, 0},                            // i1 > i2
  };
  for (const Case& c : cases)
    EXPECT_EQ(fndnam(c.labbrv, keys, kp, c.i1, c.i2, c.name), c.want)
        << c.labbrv << " '" << c.name << "'";

  // Months looked up exactly, case ignored.
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  int mp[13];
  // Each month takes three characters, so the positions are 1, 4, 7 up to 37, the last one closing
  // December.
  for (int k = 0; k <= 12; ++k) mp[k] = 3 * k + 1;
  EXPECT_EQ(fndnam(false, months, mp, 1, 12, "SEP"), 9);
  EXPECT_EQ(fndnam(false, months, mp, 1, 12, "ja"), 0);
}

// An element without characters is no match for an empty name, nor does it stop the search: "a"
// goes past it and finds element 2.
TEST(Fndnam, EmptyElementsAreSkipped) {
  const std::string keys = "ab";
  const int kp[] = {1, 1, 3};  // "", "ab"
  EXPECT_EQ(fndnam(false, keys, kp, 1, 2, ""), 0);
  EXPECT_EQ(fndnam(true, keys, kp, 1, 2, "a"), 2);
}

TEST_F(Strlst, RaggedArrays) {
  // Three elements of 2, 0 and 3 values; then a new element 2 of 2 values.
  std::array<double, 10> vec{};
  std::array<int, 10> ivec{};
  std::array<bool, 10> lvec{};
  // Values count from 1, so entry 0 is padding. Passing vals + 2 makes the third value the first
  // one copied.
  const double vals[] = {0, 1, 2, 3, 4, 5};
  const int ivals[] = {0, 1, 2, 3, 4, 5};
  const bool lvals[] = {false, true, false, true, true, false};
  int p[MAXELT + 1] = {};
  int m = 0;
  // insptr must come first: it opens the slot in the positions, and insrvc then reads those
  // positions to move the later values up and copy the new ones in.
  insptr(true, 2, 1, MAXELT, 9, p, m);
  insrvc(vals, 1, p, m, vec.data());
  insptr(true, 0, 2, MAXELT, 9, p, m);
  insrvc(vals, 2, p, m, vec.data());
  insptr(true, 3, 3, MAXELT, 9, p, m);
  insrvc(vals + 2, 3, p, m, vec.data());
  ASSERT_FALSE(runctl.errflg);
  EXPECT_EQ((std::vector<double>(vec.begin() + 1, vec.begin() + 6)),
            (std::vector<double>{1, 2, 3, 4, 5}));

  const double ins[] = {0, 8, 9};
  // The positions 1, 3, 3, 6 become 1, 3, 5, 5, 8: the old empty element moves to third place and
  // the values 3, 4, 5 move up by two to make room for 8 and 9.
  insptr(true, 2, 2, MAXELT, 9, p, m);
  insrvc(ins, 2, p, m, vec.data());
  EXPECT_EQ(m, 4);
  EXPECT_EQ((std::vector<int>(p, p + 5)), (Ints{1, 3, 5, 5, 8}));
  EXPECT_EQ((std::vector<double>(vec.begin() + 1, vec.begin() + 8)),
            (std::vector<double>{1, 2, 8, 9, 3, 4, 5}));

  // Integer and logical twins on the same positions.
  int q[MAXELT + 1] = {};
  int k = 0;
  // One change of positions serves both arrays, so insptr is called once per element and each
  // array is filled after it. Calling it again for the second array would add an element too many.
  insptr(true, 3, 1, MAXELT, 9, q, k);
  insivc(ivals, 1, q, k, ivec.data());
  inslvc(lvals, 1, q, k, lvec.data());
  insptr(true, 2, 1, MAXELT, 9, q, k);
  insivc(ivals + 3, 1, q, k, ivec.data());
  inslvc(lvals + 3, 1, q, k, lvec.data());
  EXPECT_EQ((std::vector<int>(ivec.begin() + 1, ivec.begin() + 6)), (Ints{4, 5, 1, 2, 3}));
  EXPECT_EQ((std::vector<bool>(lvec.begin() + 1, lvec.begin() + 6)),
            (std::vector<bool>{true, false, true, false, true}));

  // The slot capacity is checked.
  insptr(true, 5, 1, MAXELT, 9, q, k);
  // Five values are in use and five more would make ten, one over the limit of 9, so the element
  // count stays at 2.
  EXPECT_TRUE(runctl.errflg);
  EXPECT_EQ(k, 2);
}

// The position is given by the caller as the number of keys that stay in front, so the new pair
// lands at pos + 1: key 5 with position 1 goes to the second place. The arrays count from 1 and n
// is raised by the call.
TEST(Srtins, InsertsAtPositionAndGrows) {
  struct Case {
    Ints keys;
    int key, pos;
    Ints want;
  } cases[] = {
      {{3, 7}, 1, 0, {1, 3, 7}},  // front
      {{3, 7}, 5, 1, {3, 5, 7}},  // middle
      {{3, 7}, 9, 2, {3, 7, 9}},  // append
      {{}, 4, 0, {4}},            // into an empty array
  };
  for (const Case& c : cases) {
    double vals[8] = {};
    int keys[8] = {};
    int n = static_cast<int>(c.keys.size());
    for (int i = 1; i <= n; ++i) {
      keys[i] = c.keys[static_cast<std::size_t>(i - 1)];
      // Each value is half its key, which lets the check afterwards notice a pair that was
      // separated by the shift.
      vals[i] = 0.5 * keys[i];
    }
    srtins(0.5 * c.key, c.key, c.pos, n, vals, keys);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(keys[i], c.want[static_cast<std::size_t>(i - 1)]);
      EXPECT_EQ(vals[i], 0.5 * keys[i]);  // values travel with their keys
    }
    EXPECT_EQ(keys[n + 1], 0);  // nothing written beyond the new end
  }
}

}  // namespace
