// The folders of src/ form layers: every #include "..." under src/ must be
// allowed by the matrix of docs/CONVENTIONS.md, and the folders must not
// include each other in a cycle.  The matrix is read from the conventions
// file itself, so that the text a reader sees is the rule the build keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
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

}  // namespace
