// Every literal template written at a call site of the program compiles
// through the format layer.  A malformed template would otherwise be found
// only when its line is printed, and then it prints nothing: the scan reads
// the sources under src/ and compiles the template of each call of a writer
// or reader that takes one, with C++'s joining of adjacent literals.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fmtio.h"

namespace {

namespace fs = std::filesystem;

struct Found {
  std::string where;  // file:line
  std::string tmpl;
};

// The calls whose template is a literal at the call site, and how many
// arguments come before the template.
struct Callee {
  const char* name;
  int before;
};
constexpr Callee kCallees[] = {{"wrtfmt", 1}, {"wrtint", 1}, {"fmtstr", 0}, {"rdfmt", 1},
                               {"rdint", 1},  {"wrtitm", 1}, {"datmsg", 0}, {"fmtapp", 1},
                               {"wrtsub", 3}};

bool ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Skip blanks, line ends and comments from i.
std::size_t skip_space(const std::string& s, std::size_t i) {
  for (;;) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (s.compare(i, 2, "//") == 0) {
      i = s.find('\n', i);
      if (i == std::string::npos) return s.size();
    } else if (s.compare(i, 2, "/*") == 0) {
      i = s.find("*/", i);
      if (i == std::string::npos) return s.size();
      i += 2;
    } else {
      return i;
    }
  }
}

// Read one string literal at s[i] == '"' into out; i := past it.
void read_literal(const std::string& s, std::size_t& i, std::string& out) {
  ++i;
  while (i < s.size() && s[i] != '"') {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[i + 1];
      out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c);
      i += 2;
    } else {
      out.push_back(s[i++]);
    }
  }
  ++i;
}

// Skip one argument from i (up to the comma or closing parenthesis at its
// own depth); i := at that comma or parenthesis.
void skip_arg(const std::string& s, std::size_t& i) {
  int depth = 0;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"' ) {
      std::string dummy;
      read_literal(s, i, dummy);
      continue;
    }
    if (c == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
      ++i;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) return;
      --depth;
    }
    if (c == ',' && depth == 0) return;
    ++i;
  }
}

int line_of(const std::string& s, std::size_t pos) {
  return 1 + static_cast<int>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
}

std::vector<Found> literal_templates() {
  std::vector<Found> v;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(HV_SOURCE_DIR) / "src")) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    if (e.path().parent_path().filename() == "platform") continue;  // the layer itself
    std::ifstream f(e.path());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    for (const Callee& c : kCallees) {
      const std::string name = c.name;
      for (std::size_t p = s.find(name); p != std::string::npos; p = s.find(name, p + 1)) {
        if (p > 0 && ident(s[p - 1])) continue;
        std::size_t i = skip_space(s, p + name.size());
        if (i >= s.size() || s[i] != '(') continue;
        ++i;
        bool ok = true;
        for (int k = 0; k < c.before && ok; ++k) {
          skip_arg(s, i);
          ok = i < s.size() && s[i] == ',';
          ++i;
        }
        if (!ok) continue;
        i = skip_space(s, i);
        if (i >= s.size() || s[i] != '"') continue;  // a template built at run time
        std::string tmpl;
        while (i < s.size() && s[i] == '"') {
          read_literal(s, i, tmpl);
          i = skip_space(s, i);
        }
        // A literal that is only the start of an expression is not a template.
        if (i < s.size() && s[i] != ',' && s[i] != ')') continue;
        v.push_back({fs::relative(e.path(), HV_SOURCE_DIR).string() + ":" +
                         std::to_string(line_of(s, p)),
                     tmpl});
      }
    }
  }
  return v;
}

TEST(LiteralTemplates, EveryOneCompiles) {
  const std::vector<Found> found = literal_templates();
  // The scan must see the program's templates, or it checks nothing.
  ASSERT_GT(found.size(), 150u);
  for (const Found& f : found) EXPECT_TRUE(hv::fmtvalid(f.tmpl)) << f.where << ": " << f.tmpl;
}

// The format layer is used through its public writers only: no source
// outside src/platform names what lies behind them.
TEST(FormatLayer, NoSourceOutsideThePlatformNamesItsInternals) {
  const char* const internals[] = {"fmtdetail", "FmtArg", "FmtRef", "FmtKind", "FmtProg",
                                   "fmt_write", "fmt_compile", "fmt_read", "ld_write", "ld_read"};
  for (const char* top : {"src", "bench", "fuzz"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(HV_SOURCE_DIR) / top)) {
      if (!e.is_regular_file() || e.path().parent_path().filename() == "platform") continue;
      std::ifstream f(e.path());
      std::stringstream ss;
      ss << f.rdbuf();
      const std::string s = ss.str();
      for (const char* w : internals)
        EXPECT_EQ(s.find(w), std::string::npos) << e.path().string() << " names " << w;
    }
  }
}

TEST(LiteralTemplates, ScanFindsAPlantedFault) {
  // The checker itself: a malformed template is refused, a good one passes.
  EXPECT_FALSE(hv::fmtvalid("(1x,i4"));
  EXPECT_FALSE(hv::fmtvalid("(1x,q4)"));
  EXPECT_TRUE(hv::fmtvalid("(1x,i4,2x,f12.3)"));
}

}  // namespace

namespace {

// Integers wider than 32 bits are written whole, through every writer.
TEST(WideIntegers, WrittenNotNarrowed) {
  const long long big = 4294967297LL;  // 2^32 + 1: narrowed to int it would read 1
  EXPECT_EQ(hv::fmtstr("(i12)", big), "  4294967297");
  EXPECT_EQ(hv::fmtstr("(i12)", -big), " -4294967297");
  EXPECT_EQ(hv::fmtstr("(i20)", 9223372036854775807LL), " 9223372036854775807");
  EXPECT_EQ(hv::fmtstr("(i4)", big), "****");  // too wide for its field
  const long lng = 3000000000L;
  EXPECT_EQ(hv::fmtstr("(i11)", lng), " 3000000000");
  const unsigned u = 4000000000u;
  EXPECT_EQ(hv::fmtstr("(i11)", u), " 4000000000");
  const std::size_t z = 5000000000u;
  EXPECT_EQ(hv::fmtstr("(i11)", z), " 5000000000");
  long long a[3] = {0, 1LL << 40, -(1LL << 40)};
  EXPECT_EQ(hv::fmtstr("(2i15)", hv::arr(a + 1, 2)), "  1099511627776 -1099511627776");
  std::string buf(12, '#');
  EXPECT_EQ(hv::wrtint(buf, "(i12)", big), hv::FMT_OK);
  EXPECT_EQ(buf, "  4294967297");
}

// A run-time list writes as the same items given to wrtfmt would.
TEST(FmtItems, BuildsALineAtRunTime) {
  double v[4] = {0, 1.5, 2.25, -3.0};
  const char flag = '*';
  hv::FmtItems<8> it;
  it.integer(6000000000LL);
  it.reals(v + 1, 2);
  it.chr(flag);
  it.real(v[3]);
  it.text("end");
  int st = -9;
  std::string& recs = hv::fmtrecs("(i11,2f6.2,a1,f6.1,1x,a)", it, st);
  EXPECT_EQ(st, hv::FMT_OK);
  EXPECT_EQ(recs, " 6000000000  1.50  2.25*  -3.0 end\n");
  hv::FmtItems<2> bad;
  bad.integer(1);
  EXPECT_EQ(hv::wrtitm(0, "(i4", bad), hv::FMT_OK);  // unit 0 takes nothing
  EXPECT_EQ(hv::fmtrecs("(i4", bad, st), "");
  EXPECT_EQ(st, hv::FMT_BADTMPL);
}

// Records made one write after another into a caller's buffer, of items
// and of run-time lists: each write adds its records after those already
// there; a malformed template adds nothing.
TEST(FmtItems, RecordsAppendedToABuffer) {
  std::string recs = "kept\n";
  EXPECT_EQ(hv::fmtapp(recs, "(1x,i3,'|',a)", 42, "x"), hv::FMT_OK);
  EXPECT_EQ(hv::fmtapp(recs, "(2f5.1)", hv::arr(std::array<double, 3>{1.5, -2.25, 3.0}.data(), 3)),
            hv::FMT_OK);
  EXPECT_EQ(hv::fmtapp(recs, "(i4", 1), hv::FMT_BADTMPL);
  const double v = 0.125;  // a list refers to its reals where they live
  hv::FmtItems<3> row;
  row.integer(1984);
  row.real(v);
  EXPECT_EQ(hv::fmtapp(recs, "(i5,f6.2)", row), hv::FMT_OK);
  EXPECT_EQ(hv::fmtapp(recs, "(i5,f6.2", row), hv::FMT_BADTMPL);
  EXPECT_EQ(recs, "kept\n  42|x\n  1.5 -2.3\n  3.0\n 1984  0.13\n");
}

}  // namespace
