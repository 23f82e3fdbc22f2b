/*
** Metafiles: the list of specifications (".mta") or of data files (".dta")
** of a run, read into the entry lists.
**
** One entry per non-blank line: a first name starting in column 1 and an
** optional second name, either of them in double quotes to hold blanks.
** At most PMETA entries are kept; names are cut to PFILNM characters.
*/
#include <string>

#include "hvlimits.h"
#include "platform/fmtio.h"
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

namespace {

std::string cut(std::string_view s) {
  return std::string(s.substr(0, s.size() < static_cast<std::size_t>(PFILNM) ? s.size() : PFILNM));
}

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

/*
** gtmtfl: read the metafile named by fnames.specnm (input metafile) or by
** datfil (data metafile, ldata set) into runlst.spclst, outlst and datlst,
** with filpool.nspec entries and runlst.mtanam the name with its extension.
** Every fault is written on the screen and ends with abend (runctl.errflg
** set): nothing of the metafile is to be processed then.  More than PMETA
** entries give a WARNING and keep the first PMETA.
*/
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
  runlst.mtanam = cut(base + ext);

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
  std::string line;
  for (;;) {
    int st = urdrec(unit, line, PFILNM);
    if (st == FMT_EOF) break;
    if (st != FMT_OK) {
      wrtfmt(scr, "(/,' ERROR: Read error encountered in ',a,'metafile ',a,'.')",
             ldata ? "a data " : "an input ", runlst.mtanam);
      abend();
      return;
    }
    int last = lentrm(line);
    if (last == 0) continue;
    if (filpool.nspec >= PMETA) {
      if (ldata)
        wrtfmt(scr,
               "(' WARNING: Number of series in data metafile exceeds ',           'program "
               "limit.',/                                               '          Only the first "
               "',i5,' series will be processed.')",
               PMETA);
      else
        wrtfmt(scr,
               "(' WARNING: Number of spec files in metafile exceeds ',            'program "
               "limit.',/                                               '          Only the first "
               "',i5,' series will be processed.')",
               PMETA);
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
    first = cut(first);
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
    runlst.outlst.push_back(cut(second));
  }
  fclose(unit);
}

}  // namespace hv
