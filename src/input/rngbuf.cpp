/*
** The input ring buffer.
*/
#include "input/rngbuf.h"

#include <algorithm>
#include <cstddef>

#include "input/lexst.h"
#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/units.h"
#include "core/messages.h"
#include "core/runrec.h"

namespace hv {

namespace {

int next_slot(int s) { return s % 3 + 1; }
int prev_slot(int s) { return s == 1 ? 3 : s - 1; }

// Copy text into the caller's buffer from position 1, blank-padded, cut
// to the buffer's size.
void deliver(std::string& line, std::string_view text) {
  std::size_t n = text.size() < line.size() ? text.size() : line.size();
  line.replace(0, n, text.substr(0, n));
  std::fill(line.begin() + static_cast<std::ptrdiff_t>(n), line.end(), ' ');
}

bool deliver_eof(std::string& line, int& len) {
  for (char& c : line) c = ' ';
  if (!line.empty()) line[0] = spchar.eofch;
  len = 1;
  return false;
}

void deliver_slot(int s, std::string& line, int& len) {
  deliver(line, rngst.rnglin[static_cast<std::size_t>(s)]);
  len = rngst.rnglen[static_cast<std::size_t>(s)];
}

// The refusal of a line longer than the specification's lines, on the
// screen and in the error file (under its heading).
void longrec() {
  wrtlst(filpool.scrunt, " ERROR: Input record longer than limit :", PLINE + 1);
  errhdr();
  wrtlst(iounit.errunt, " ERROR: Input record longer than limit :", PLINE + 1);
}

// Read, check and clean the next record of the file into `line`.  Returns
// false at the end of the file.
bool read_line(std::string& line, int& len) {
  Rngst& r = rngst;
  int st = urdrec(lexst.inunit, r.rec, static_cast<int>(line.size()));
  if (st == FMT_LONGREC) {
    // Longer than any line of a specification: refused without reading
    // the rest of it (a file with no line ends is never read whole).
    longrec();
    abend();
    r.rngeof = true;
    deliver_eof(line, len);
    return true;
  }
  if (st != FMT_OK) {
    r.rngeof = true;
    return deliver_eof(line, len);
  }
  r.rngnew = next_slot(r.rngnew);
  if (r.rngnew == r.rngold) r.rngold = next_slot(r.rngold);
  r.rngcur = next_slot(r.rngcur);

  deliver(line, r.rec);
  // Past the record's own characters the buffer holds deliver's blanks.
  int last = 0;
  for (int i = static_cast<int>(std::min(r.rec.size(), line.size())); i >= 1; --i) {
    if (line[static_cast<std::size_t>(i - 1)] != ' ') {
      last = i;
      break;
    }
  }
  len = last + 1;
  if (len > PLINE + 1) {
    longrec();
    abend();
    // The run ends here: what follows is read as the end of the file, so
    // that no line longer than the buffers is ever handed on.
    r.rnglen[static_cast<std::size_t>(r.rngnew)] = 0;
    r.rngeof = true;
    deliver_eof(line, len);
    return true;
  }
  line[static_cast<std::size_t>(len - 1)] = spchar.eolch;

  // Drop what the language does not use: every character that is neither
  // printable nor TAB; the rest of the line moves left.
  int k = 0;
  for (int i = 0; i < len - 1; ++i) {
    unsigned char c = static_cast<unsigned char>(line[static_cast<std::size_t>(i)]);
    if ((c >= 32 && c <= 126) || c == static_cast<unsigned char>(spchar.tabch))
      line[static_cast<std::size_t>(k++)] = static_cast<char>(c);
  }
  line[static_cast<std::size_t>(k)] = spchar.eolch;
  for (int i = k + 1; i < len; ++i) line[static_cast<std::size_t>(i)] = ' ';
  len = k + 1;

  std::string& slot = r.rnglin[static_cast<std::size_t>(r.rngnew)];
  slot.assign(static_cast<std::size_t>(RNGLEN), ' ');
  std::size_t n = line.size() < slot.size() ? line.size() : slot.size();
  slot.replace(0, n, line, 0, n);
  r.rnglen[static_cast<std::size_t>(r.rngnew)] = len;
  return true;
}

}  // namespace

bool rngbuf(int mode, int& lineno, std::string& line, int& len) {
  Rngst& r = rngst;
  switch (mode) {
    case RNGRST:
      r.rngcnt = 0;
      r.rngcur = r.rngnew = r.rngold = 3;
      for (std::size_t s = 1; s <= 3; ++s) {
        r.rnglen[s] = 0;
        r.rnglin[s].assign(static_cast<std::size_t>(RNGLEN), ' ');
      }
      r.rngeof = false;
      lexst.okflg = true;
      return true;

    case RNGNXT:
      if (r.rngeof) return deliver_eof(line, len);
      if (r.rngcur != r.rngnew) {
        r.rngcur = next_slot(r.rngcur);
        deliver_slot(r.rngcur, line, len);
      } else {
        if (!read_line(line, len)) return false;
        if (r.rngeof) return true;  // a refused line: the run has ended
      }
      r.rngcnt += 1;
      lineno = r.rngcnt;
      return true;

    case RNGBAK:
      if (r.rngcur == r.rngold) {
        len = 0;
        return false;
      }
      if (!r.rngeof) {
        r.rngcnt -= 1;
        r.rngcur = prev_slot(r.rngcur);
      }
      deliver_slot(r.rngcur, line, len);
      r.rngeof = false;
      lineno = r.rngcnt;
      return true;

    case RNGGET: {
      int back = ((r.rngcur - r.rngold) % 3 + 3) % 3;
      if (lineno < r.rngcnt - back || lineno > r.rngcnt) {
        len = 0;
        return false;
      }
      int s = ((r.rngcur - 1 + lineno - r.rngcnt) % 3 + 3) % 3 + 1;
      deliver_slot(s, line, len);
      return true;
    }

    default:
      wrtlst(filpool.scrunt, "System error:  illegal buffer request,", mode);
      abend();
      return false;
  }
}

}  // namespace hv

namespace hv {

// The records of rngbuf.h, defined once here.
HV_CONSTINIT Rngst rngst;

}  // namespace hv
