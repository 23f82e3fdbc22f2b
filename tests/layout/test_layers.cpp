// The folders of src/ form layers: every #include "..." under src/ must be
// allowed by the matrix of docs/CONVENTIONS.md, and the folders must not
// include each other in a cycle.  The matrix is read from the conventions
// file itself, so that the text a reader sees is the rule the build keeps.
// The layers hold for links too: a routine declared low and defined high
// passes the include check, so the symbols of the library's objects (nm)
// are checked against the same matrix.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder of a path relative to src/.  Directly under src/ a header is
// "(root)" (the program limits, which every layer but the platform reads)
// and a source file is "(entry)" (the thin program entry above everything).
std::string folder_of(const std::string& rel) {
  auto p = rel.find('/');
  if (p != std::string::npos) return rel.substr(0, p);
  return rel.size() > 2 && rel.compare(rel.size() - 2, 2, ".h") == 0 ? "(root)" : "(entry)";
}

std::vector<std::string> split_cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      auto b = cell.find_first_not_of(" `");
      auto e = cell.find_last_not_of(" `");
      cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

// allowed[from] = the folders `from` may include (itself always).  The
// matrix is the first table after the heading "## Layers": a header row
// naming the folders, then one row per folder with "x" where it may include
// the column's folder.
struct Matrix {
  std::vector<std::string> folders;
  std::map<std::string, std::set<std::string>> allowed;
};

Matrix read_matrix(const std::string& path) {
  std::ifstream in(path);
  Matrix m;
  std::string line;
  bool inlayers = false;
  bool header = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      if (inlayers && header) break;
      inlayers = line == "## Layers";
      continue;
    }
    if (!inlayers || line.empty() || line[0] != '|') continue;
    auto cells = split_cells(line);
    if (!header) {
      m.folders.assign(cells.begin() + 1, cells.end());
      header = true;
      continue;
    }
    if (cells.empty() || cells[0].find("---") != std::string::npos) continue;
    auto& row = m.allowed[cells[0]];
    row.insert(cells[0]);
    for (std::size_t c = 1; c < cells.size() && c - 1 < m.folders.size(); ++c)
      if (cells[c] == "x") row.insert(m.folders[c - 1]);
  }
  return m;
}

using Edges = std::map<std::string, std::map<std::string, std::string>>;  // from -> to -> example

Edges read_includes(const fs::path& src) {
  Edges edges;
  const std::regex inc(R"(^\s*#\s*include\s+\"([^\"]+)\")");
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    auto ext = e.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    std::string rel = fs::relative(e.path(), src).generic_string();
    std::ifstream in(e.path());
    std::string line;
    std::smatch mt;
    while (std::getline(in, line))
      if (std::regex_search(line, mt, inc)) {
        std::string to = folder_of(mt[1].str());
        edges[folder_of(rel)].emplace(to, rel + " includes \"" + mt[1].str() + "\"");
      }
  }
  return edges;
}

// The violations of a set of include edges against the matrix, and the
// cycles between folders; empty when the tree keeps its layers.
std::vector<std::string> check(const Matrix& m, const Edges& edges) {
  std::vector<std::string> bad;
  for (const auto& [from, tos] : edges) {
    auto row = m.allowed.find(from);
    for (const auto& [to, where] : tos) {
      if (from == to) continue;
      if (row == m.allowed.end()) {
        bad.push_back("folder " + from + " has no row in the matrix: " + where);
      } else if (!row->second.count(to)) {
        bad.push_back(from + " may not include " + to + ": " + where);
      }
    }
  }
  // Depth-first search for a cycle among distinct folders.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& f) {
    state[f] = 1;
    path.push_back(f);
    auto it = edges.find(f);
    if (it != edges.end())
      for (const auto& [to, where] : it->second) {
        if (to == f) continue;
        if (state[to] == 1) {
          std::string c;
          for (const auto& p : path) c += p + " -> ";
          bad.push_back("cycle: " + c + to);
        } else if (state[to] == 0) {
          visit(to);
        }
      }
    path.pop_back();
    state[f] = 2;
  };
  for (const auto& [from, tos] : edges)
    if (state[from] == 0) visit(from);
  return bad;
}

const std::string kSrc = std::string(HV_SOURCE_DIR) + "/src";
const std::string kConventions = std::string(HV_SOURCE_DIR) + "/docs/CONVENTIONS.md";

TEST(Layers, MatrixIsReadAndSquare) {
  Matrix m = read_matrix(kConventions);
  ASSERT_GE(m.folders.size(), 8u);
  for (const auto& f : m.folders) EXPECT_TRUE(m.allowed.count(f)) << f << " has no row";
  // The matrix itself is a layering: no two folders may include each other.
  for (const auto& [from, tos] : m.allowed)
    for (const auto& to : tos)
      if (to != from && m.allowed.count(to)) {
        EXPECT_FALSE(m.allowed.at(to).count(from)) << from << " <-> " << to;
      }
}

TEST(Layers, EveryIncludeUnderSrcIsAllowed) {
  Matrix m = read_matrix(kConventions);
  auto bad = check(m, read_includes(kSrc));
  std::string all;
  for (const auto& b : bad) all += b + "\n";
  EXPECT_TRUE(bad.empty()) << all;
}

TEST(Layers, EveryFolderOfSrcHasARow) {
  Matrix m = read_matrix(kConventions);
  for (const auto& e : fs::directory_iterator(kSrc))
    if (e.is_directory()) {
      EXPECT_TRUE(m.allowed.count(e.path().filename().string())) << e.path();
    }
}

// The check itself: a planted wrong include and a planted cycle are found.
TEST(Layers, PlantedFaultsAreFound) {
  Matrix m = read_matrix(kConventions);
  Edges edges = read_includes(kSrc);
  Edges up = edges;
  up["platform"].emplace("core", "platform/units.cpp includes \"core/runrec.h\"");
  bool refused = false;
  for (const auto& b : check(m, up)) refused = refused || b.find("platform may not include core") != std::string::npos;
  EXPECT_TRUE(refused);

  Matrix loose = m;
  loose.allowed["core"].insert("output");  // both ways allowed: only the cycle test sees it
  Edges cyc = edges;
  cyc["core"].emplace("output", "core/messages.cpp includes \"output/tblcat.h\"");
  cyc["output"].emplace("core", "output/table.cpp includes \"core/runrec.h\"");
  bool found = false;
  for (const auto& b : check(loose, cyc)) found = found || b.rfind("cycle:", 0) == 0;
  EXPECT_TRUE(found);
}

// The symbols of the library's objects: for each global symbol the folders
// whose objects define it, and every undefined reference with its folder
// and object.  The objects are those of the build's list (moved or deleted
// sources leave stale objects behind, which must not count); an object
// outside src/ (the generated constant tables) belongs to no folder and is
// left out.
struct Ref {
  std::string folder, object, symbol;
};
struct Syms {
  std::map<std::string, std::set<std::string>> defs;  // symbol -> folders
  std::vector<Ref> refs;
  int objects = 0;
};

Syms read_symbols(const std::string& objlist, const std::string& nm) {
  Syms s;
  std::set<std::string> seen;
  std::string cmd = "'" + nm + "' -P -A @'" + objlist + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  if (!p) return s;
  char buf[4096];
  std::string line;
  while (std::fgets(buf, sizeof buf, p.get())) {
    line = buf;
    // "<object>: <symbol> <type> [<value> <size>]"
    auto colon = line.find(": ");
    if (colon == std::string::npos) continue;
    std::string obj = line.substr(0, colon);
    std::istringstream rest(line.substr(colon + 2));
    std::string sym, type;
    if (!(rest >> sym >> type) || type.size() != 1) continue;
    auto at = obj.rfind("/src/");
    if (at == std::string::npos) continue;
    std::string folder = folder_of(obj.substr(at + 5));
    if (seen.insert(obj).second) ++s.objects;
    const char t = type[0];
    if (t == 'U' || t == 'w') {
      s.refs.push_back({folder, obj.substr(at + 5), sym});
    } else if ((t >= 'A' && t <= 'Z') || t == 'u') {
      s.defs[sym].insert(folder);
    }
  }
  return s;
}

std::string demangle(const std::string& sym) {
  int st = 0;
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(sym.c_str(), nullptr, nullptr, &st),
                                           std::free);
  return st == 0 && d ? std::string(d.get()) : sym;
}

// The upward links: references that only folders the referring folder may
// not include define.  A symbol no object defines (the C and C++ runtimes)
// is not the program's.
std::vector<std::string> check_links(const Matrix& m, const Syms& s) {
  std::vector<std::string> bad;
  for (const auto& r : s.refs) {
    auto d = s.defs.find(r.symbol);
    if (d == s.defs.end()) continue;
    auto row = m.allowed.find(r.folder);
    bool ok = false;
    for (const auto& f : d->second) ok = ok || f == r.folder || (row != m.allowed.end() && row->second.count(f));
    if (!ok) {
      std::string by;
      for (const auto& f : d->second) by += (by.empty() ? "" : ", ") + f;
      bad.push_back(r.object + " calls " + demangle(r.symbol) + ", defined only in " + by);
    }
  }
  return bad;
}

const std::string kObjects = HV_CORE_OBJECTS;

TEST(Layers, NoObjectCallsAHigherFolder) {
  Matrix m = read_matrix(kConventions);
  Syms s = read_symbols(kObjects, HV_NM);
  // The reading itself: every folder's objects, and a routine the
  // adjustment calls through its table defined where it belongs.
  ASSERT_GE(s.objects, 100) << "no objects read through " << HV_NM << " from " << kObjects;
  EXPECT_EQ(s.defs["_ZN2hv6ssstorEPKdiiiS1_"], std::set<std::string>{"stability"});
  auto bad = check_links(m, s);
  std::string all;
  for (const auto& b : bad) all += b + "\n";
  EXPECT_TRUE(bad.empty()) << all;
}

// The check itself: an upward call put back (the regARIMA model report
// calling the automatic modelling directly) is found, and the same call
// made from the floor above is not.
TEST(Layers, PlantedUpwardCallIsFound) {
  Matrix m = read_matrix(kConventions);
  Syms s = read_symbols(kObjects, HV_NM);
  std::string up;
  for (const auto& [sym, folders] : s.defs)
    if (folders == std::set<std::string>{"automdl"} && sym.rfind("_ZN2hv", 0) == 0) {
      up = sym;
      break;
    }
  ASSERT_FALSE(up.empty());
  Syms planted = s;
  planted.refs.push_back({"regarima", "regarima/prtmdl.cpp.o", up});
  bool found = false;
  for (const auto& b : check_links(m, planted))
    found = found || (b.rfind("regarima/prtmdl.cpp.o calls ", 0) == 0 && b.find("only in automdl") != std::string::npos);
  EXPECT_TRUE(found);
  Syms above = s;
  above.refs.push_back({"tessel", "tessel/tesselmdl.cpp.o", up});
  EXPECT_TRUE(check_links(m, above).empty());
}

}  // namespace
