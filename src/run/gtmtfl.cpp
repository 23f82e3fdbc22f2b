/*
** Metafiles: the list of specifications (".mta") or of data files (".dta")
** of a run, read into the entry lists.
**
** One entry per non-blank line: a first name starting in column 1 and an
** optional second name, either of them in double quotes to hold blanks.
** At most PMETA entries are kept.  A line longer than PMTLIN characters
** (two quoted names of PFILNM characters and a blank), a name longer than
** PFILNM characters or a name holding a control character is refused:
** cutting it would read or write another file.  A metafile without entries
** is refused too, and so is one whose composite adjustment is not its last
** entry: the specifications of the entries before the last are scanned for
** a composite spec before any entry runs (mtacmp).
*/
#include <string>

#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "core/filpool.h"
#include "core/messages.h"
#include "run/runloop.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace hv {

int lstsep(std::string_view path, int n) {
  if (n > static_cast<int>(path.size())) n = static_cast<int>(path.size());
  for (int i = n; i >= 1; --i) {
    char c = path[static_cast<std::size_t>(i - 1)];
    if (c == '/' || c == ':') return i;
  }
  return 0;
}

void mtawrn(int unit, bool ldata) {
  if (ldata)
    wrtfmt(unit,
           "(' WARNING: Number of series in data metafile exceeds ',           'program "
           "limit.',/                                               '          Only the first "
           "',i5,' series will be processed.')",
           PMETA);
  else
    wrtfmt(unit,
           "(' WARNING: Number of spec files in metafile exceeds ',            'program "
           "limit.',/                                               '          Only the first "
           "',i5,' series will be processed.')",
           PMETA);
}

namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// A data file name without its extension: only a "." after the last
// directory separator counts.
std::string noext(const std::string& name) {
  int sep = lstsep(name, static_cast<int>(name.size()));
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || static_cast<int>(dot) + 1 <= sep) return name;
  return name.substr(0, dot);
}

}  // namespace

void gtmtfl(bool ldata, const std::string& datfil) {
  const int scr = filpool.scrunt;
  std::string base = ldata ? datfil : fnames.specnm;
  base.resize(static_cast<std::size_t>(lentrm(base)));
  const std::string ext = ldata ? ".dta" : ".mta";
  const char* desc = ldata ? "data metafile" : "input metafile";

  if (base.size() >= 4) {
    std::string tail = base.substr(base.size() - 4);
    bool same = true;
    for (std::size_t i = 0; i < 4; ++i) same = same && lower(tail[i]) == ext[i];
    if (same) {
      wrtfmt(scr, "(/,a)",
             std::string(" ERROR: Enter ") + (ldata ? "data" : "input") + " metafile name without \"" +
                 tail + "\" file extension.");
      abend();
      return;
    }
  }
  if (base.size() + ext.size() > static_cast<std::size_t>(PFILNM)) {
    // getxop refuses longer arguments; the extension must fit as well.
    wrtfmt(scr, "(/,' ERROR: The ',a,' name is longer than the limit of ',i3,' characters.')",
           desc, PFILNM - 4);
    abend();
    return;
  }
  runlst.mtanam = base + ext;

  wrtfmt(6, "(' ')");
  int unit = 0;
  bool ok = false;
  fopen(runlst.mtanam, desc, "OLD", unit, ok);
  if (!ok) {
    abend();
    return;
  }

  runlst.spclst.clear();
  runlst.outlst.clear();
  runlst.datlst.clear();
  filpool.nspec = 0;
  const std::string spec = fnames.specnm.substr(0, static_cast<std::size_t>(lentrm(fnames.specnm)));
  // A name that cannot be used as it stands ends the run (message, abend).
  auto badname = [&](const std::string& name, int lineno) {
    bool ctl = false;
    for (char c : name) ctl = ctl || static_cast<unsigned char>(c) < 32 || c == 127;
    if (name.size() > static_cast<std::size_t>(PFILNM))
      wrtfmt(scr,
             "(/,' ERROR: A name in line ',i0,' of ',a,' is longer than the limit of ',i3,"
             "' characters.',/,'        Correct the metafile and rerun ',a,'.')",
             lineno, runlst.mtanam, PFILNM, PRGNAM);
    else if (ctl)
      wrtfmt(scr,
             "(/,' ERROR: A name in line ',i0,' of ',a,' holds a control character.',/,"
             "'        Correct the metafile and rerun ',a,'.')",
             lineno, runlst.mtanam, PRGNAM);
    else
      return false;
    abend();
    return true;
  };
  std::string line;
  bool limit = false;
  for (int lineno = 1;; ++lineno) {
    int st = urdrec(unit, line, PMTLIN);
    if (st == FMT_EOF) break;
    if (st == FMT_LONGREC) {
      wrtfmt(scr,
             "(/,' ERROR: Line ',i0,' of ',a,' is longer than the limit of ',i4,' characters.',/,"
             "'        Correct the metafile and rerun ',a,'.')",
             lineno, runlst.mtanam, PMTLIN, PRGNAM);
      abend();
      return;
    }
    if (st != FMT_OK) {
      wrtfmt(scr, "(/,' ERROR: Read error encountered in ',a,'metafile ',a,'.')",
             ldata ? "a data " : "an input ", runlst.mtanam);
      abend();
      return;
    }
    int last = lentrm(line);
    if (last == 0) continue;
    if (filpool.nspec >= PMETA) {
      mtawrn(scr, ldata);
      limit = true;
      break;
    }
    filpool.nspec++;
    std::string first, second;
    std::size_t end;  // index just past the first entry (and its closing quote)
    if (line[0] == ' ') {
      wrtfmt(scr,
             "(/,' ERROR: The first entry in each line of a',a,                    ' metafile must be "
             "left ',                                      /,'        justified.  Correct the "
             "metafile and rerun ',a,          '.')",
             ldata ? " data" : "n input", runlst.mtanam);
      abend();
      return;
    }
    auto noquote = [&]() {
      wrtfmt(scr,
             "(/,' ERROR: Closing quotation mark not found in this ',a,            ' metafile.',     "
             "                                              /,'        Correct the metafile and "
             "rerun ',a,'.')",
             ldata ? "data" : "input", runlst.mtanam);
      abend();
    };
    if (line[0] == '"') {
      std::size_t q = line.find('"', 1);
      if (q == std::string::npos) {
        noquote();
        return;
      }
      first = line.substr(1, q - 1);
      end = q + 1;
    } else {
      std::size_t b = line.find(' ');
      end = b == std::string::npos ? line.size() : b;
      first = line.substr(0, end);
    }
    if (badname(first, lineno)) return;
    if (ldata) {
      runlst.datlst.push_back(first);
      runlst.spclst.push_back(spec);
    } else {
      runlst.spclst.push_back(first);
      runlst.datlst.emplace_back();
    }
    if (static_cast<int>(end) >= last) {
      second = ldata ? noext(first) : first;
    } else {
      std::size_t s = line.find_first_not_of(' ', end);
      if (line[s] == '"') {
        std::size_t q = line.find('"', s + 1);
        if (q == std::string::npos) {
          noquote();
          return;
        }
        second = line.substr(s + 1, q - s - 1);
      } else {
        std::size_t b = line.find(' ', s);
        second = line.substr(s, b == std::string::npos ? std::string::npos : b - s);
      }
    }
    if (badname(second, lineno)) return;
    runlst.outlst.push_back(second);
  }
  fclose(unit);
  runlst.mtalim = limit;
  if (filpool.nspec == 0) {
    // Nothing to run is not a successful run.
    wrtfmt(scr, "(/,' ERROR: No entries found in the ',a,' ',a,'.')", desc, runlst.mtanam);
    abend();
  }
}

}  // namespace hv

namespace hv {

namespace {

// The unit a specification is scanned on: outside the pool (whose opens
// of inputs are named on the screen), apart from the log (8).
constexpr int SCNUNT = 9;

// The specification file `name` holds a composite spec: the name
// "composite" (in any case) outside every spec's braces, comments and
// quotes, with an opening brace as the next token.  The file is read as
// the reader and its lexer read it: a line of more than PLINE characters
// (trailing blanks aside) ends it, the characters that are neither
// printable nor TAB are dropped, comments run from "#" to the line end
// and quotes end within their line.  A file that cannot be opened holds
// none.
bool hascmp(const std::string& name) {
  if (uopen(SCNUNT, name, "old") != FMT_OK) return false;
  static constexpr std::string_view word = "composite";
  int depth = 0;
  bool named = false;  // the last token at depth 0 was the name composite
  bool found = false;
  std::string buf;
  std::string kept;
  std::string_view rec;
  while (!found && urdview(SCNUNT, rec, buf) == FMT_OK) {
    std::size_t n = rec.size();
    while (n > 0 && rec[n - 1] == ' ') --n;
    if (n > static_cast<std::size_t>(PLINE)) break;
    kept.clear();
    for (std::size_t k = 0; k < n; ++k)
      if ((rec[k] >= 32 && rec[k] <= 126) || rec[k] == '\t') kept.push_back(rec[k]);
    const std::string_view line = kept;
    std::size_t i = 0;
    while (i < line.size() && !found) {
      const char c = line[i];
      if (c == '#') break;
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '"' || c == '\'') {
        const std::size_t q = line.find(c, i + 1);
        named = false;
        i = q == std::string_view::npos ? line.size() : q + 1;
      } else if (is_letter(c)) {
        std::size_t e = i + 1;
        while (e < line.size() && is_namechar(line[e])) ++e;
        std::string_view t = line.substr(i, e - i);
        while (t.size() > 1 && t.back() == '.') t.remove_suffix(1);  // as the lexer: points follow
        bool same = depth == 0 && t.size() == word.size();
        for (std::size_t k = 0; same && k < t.size(); ++k) same = lower(t[k]) == word[k];
        named = same;
        i += t.size();
      } else {
        if (c == '{') {
          found = named && depth == 0;
          ++depth;
        } else if (c == '}') {
          if (depth > 0) --depth;
        }
        named = false;
        ++i;
      }
    }
  }
  uclose(SCNUNT);
  return found;
}

}  // namespace

int mtacmp(bool ldata) {
  const int n = filpool.nspec;
  if (n < 2) return 0;
  // With a data metafile every entry runs the one specification.
  const int last = ldata ? 1 : n - 1;
  for (int j = 1; j <= last; ++j) {
    const std::string& spc = runlst.spclst[static_cast<std::size_t>(j - 1)];
    if (hascmp(spc.substr(0, static_cast<std::size_t>(lentrm(spc))) + ".spc")) return j;
  }
  return 0;
}

void cmperr(int j, bool ldata, bool ran) {
  const int scr = filpool.scrunt;
  const auto name = [&](int k) {
    const std::string& s = (ldata ? runlst.datlst : runlst.spclst)[static_cast<std::size_t>(k - 1)];
    return s.substr(0, static_cast<std::size_t>(lentrm(s))) + (ldata ? "" : ".spc");
  };
  const std::string& spc = runlst.spclst[static_cast<std::size_t>(j - 1)];
  for (int u : {scr, ran ? iounit.logunt : 0}) {
    if (u <= 0) continue;
    wrtfmt(u,
           "(/,' ERROR: Entry ',i0,' of ',a,' (',a,'.spc) holds a spec for a composite',/,"
           "'        adjustment, which must be the last entry of a metafile; these',/,"
           "'        entries follow it:')",
           j, runlst.mtanam, spc.substr(0, static_cast<std::size_t>(lentrm(spc))));
    for (int k = j + 1; k <= filpool.nspec; ++k) wrtfmt(u, "(10x,i5,2x,a)", k, name(k));
    if (ran)
      wrtfmt(u, "('        They were not run.  Move the composite entry to the end of the',/,"
                "'        metafile and rerun.')");
    else
      wrtfmt(u, "('        No entry was run.  Move the composite entry to the end of the',/,"
                "'        metafile and rerun.')");
  }
}

}  // namespace hv
