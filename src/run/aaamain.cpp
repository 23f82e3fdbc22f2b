/*
** Program entry and command line.
**
** aaamain gives the run-wide records their start values, writes the banner,
** reads the command line with getxop and chooses the page-header layout;
** then it hands over to the run.  A fault of the command line is written on
** the screen and ends the program, with status 1, before any file is opened.
*/
#include "run/aaamain.h"

#include <string>

#include "hvlimits.h"
#include "platform/fmtio.h"
#include "platform/process.h"
#include "core/messages.h"
#include "run/runloop.h"
#include "core/runrec.h"
#include "core/txtutl.h"

namespace hv {

namespace {

// The argument at position i as the 512-character buffer the options are
// compared with.
std::string argbuf(int i) {
  // The resize pads with blanks but would also silently cut a longer argument, so callers run fits
  // on the same position first. The padding also means a[0] can be read even when the argument is
  // empty.
  std::string a = getarg(i);
  a.resize(PFILNM, ' ');
  return a;
}

bool blank(const std::string& a) { return lentrm(a) == 0; }

// The argument equals the two-character option "-x" as a whole, in either
// case of its letter.
bool isopt(const std::string& a, char letter) {
  // The length test at the end makes the match a whole one: "-M" and "-m" are both option m, while
  // "-mx" matches nothing and ends up as an undefined option.
  if (a.size() < 2 || a[0] != '-') return false;
  char c = a[1];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return c == letter && lentrm(a) == 2;
}

// The view points into a, so the string must outlive its use.
std::string_view trim(const std::string& a) {
  return std::string_view(a).substr(0, static_cast<std::size_t>(lentrm(a)));
}

// abend sets the abort flag and comes back, so whoever calls this must return by itself to stop
// reading the command line.
void fault(std::string_view msg) {
  wrtfmt(filpool.scrunt, "(/,a)", msg);
  abend();
}

// An argument that does not fit the name buffer would be cut, and another
// file read or written: it is refused, showing its start.
bool fits(int i) {
  // The length is measured on the raw argument, because argbuf would already have cut it. Only the
  // first 60 characters are shown in the message.
  const std::string a = getarg(i);
  if (a.size() <= static_cast<std::size_t>(PFILNM)) return true;
  wrtfmt(filpool.scrunt,
         "(/,' ERROR: Program argument ',i0,' is longer than the limit of ',i3,' characters:',/,"
         "'        ',a,'...')",
         i, PFILNM, std::string_view(a).substr(0, 60));
  abend();
  return false;
}

}  // namespace

void getxop(Xopts& xo) {
  runctl.quiet = false;
  xo.ldata = false;
  xo.lmeta = false;
  xo.lchkin = false;
  runctl.noprnt = false;
  xo.lcomp = false;
  runctl.dglvl = 0;
  xo.lgraf = false;
  pgctl.rflag = false;
  runctl.timflg = false;
  xo.vsum = true;
  pgctl.pgflag = true;
  // An all-blank buffer stands for a name that was not given, as lentrm of it is 0.
  xo.datfil.assign(PFILNM, ' ');
  xo.gdir.assign(PFILNM, ' ');
  bool inname = false;
  bool outname = false;
  bool hasm = false;
  bool hasd = false;

  // Read the value of an option into dest; a blank value or one that starts
  // with a dash is missing.
  int pos = 1;
  // Advances pos onto the value, so the loop's own increment then moves on to the next option:
  // with "-i foo -w", pos goes from 1 to 2 here and the loop continues at 3. On failure the
  // message is out, abend has been called and dest is unchanged. A name that begins with a dash
  // cannot be given, since it is taken for the next option.
  auto value = [&](std::string& dest, std::string_view missing) {
    if (!fits(++pos)) return false;
    std::string v = argbuf(pos);
    if (blank(v) || v[0] == '-') {
      fault(missing);
      return false;
    }
    dest = v;
    return true;
  };

  // Every argument is read: an empty or blank one is an undefined option,
  // not the end of the command line.
  for (; pos <= argcount(); ++pos) {
    if (!fits(pos)) return;
    std::string a = argbuf(pos);
    if (blank(a)) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Program option ',a,' not defined.  ',                    'Valid program "
             "options are ',/,'        -I, -O, -M, ',            '-D, -C, -S, -N, -V, -P, -R, -Q, "
             "-W, -G, -T.')",
             trim(a));
      abend();
      return;
    }
    // Names without an option are accepted by position only: the spec file first, the output file
    // second. "myspec myout -w" works, but "-w myspec" is refused because inname is still false at
    // position 2.
    if (a[0] != '-') {
      if (pos == 1) {
        fnames.specnm = a;
        inname = true;
      } else if (pos == 2 && inname && !outname) {
        fnames.outnm = a;
        outname = true;
      } else {
        wrtfmt(filpool.scrunt,
               "(/,' ERROR: Program option ',a,' not defined; valid ',               'options must be "
               "preceded',/,'        by a dash (-): ',           '-I, -O, -M, -D, -C, -S, -N, -V, "
               "-P, -R, -Q, -W, ',               '-G, -T.')",
               trim(a));
        abend();
        return;
      }
    } else if (isopt(a, 'm')) {
      // Options m and d each test the other's flag, so the conflict is found in whichever order
      // they are given.
      if (hasd) {
        fault(" ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.");
        return;
      }
      xo.lmeta = true;
      hasm = true;
      if (!value(fnames.specnm, " ERROR: An input metafile name must immediately follow the -m flag."))
        return;
    } else if (isopt(a, 'd')) {
      if (hasm) {
        fault(" ERROR: Cannot specify data (-d) and input (-m) metafiles in the same run.");
        return;
      }
      // Option d turns on lmeta too, so later tests of lmeta cover both kinds of metafile and
      // ldata tells them apart.
      xo.lmeta = true;
      xo.ldata = true;
      hasd = true;
      if (!value(xo.datfil, " ERROR: A data metafile name must immediately follow the -d flag."))
        return;
    } else if (isopt(a, 'i')) {
      if (!value(fnames.specnm, " ERROR: An input spec file name must immediately follow the -i flag."))
        return;
      inname = true;
    } else if (isopt(a, 'o')) {
      if (!value(fnames.outnm, " ERROR: An output file name must immediately follow the -o flag."))
        return;
      outname = true;
    } else if (isopt(a, 'g')) {
      xo.lgraf = true;
      if (!value(xo.gdir, " ERROR: A graphics file directory name must immediately follow the -g flag."))
        return;
    } else if (isopt(a, 'v')) {
      xo.lchkin = true;
    } else if (isopt(a, 'c')) {
      xo.lcomp = true;
    } else if (isopt(a, 's')) {
      runctl.dglvl = 2;
      xo.vsum = true;
    } else if (isopt(a, 'n')) {
      runctl.noprnt = true;
    } else if (isopt(a, 'w')) {
      pgctl.wide = true;
    } else if (isopt(a, 'p')) {
      pgctl.pgflag = false;
    } else if (isopt(a, 'r')) {
      pgctl.rflag = true;
    } else if (isopt(a, 'q')) {
      runctl.quiet = true;
    } else if (isopt(a, 't')) {
      runctl.timflg = true;
    } else if (lentrm(a) == 1) {
      // A dash alone gets its own message; it has to be caught before the general branch for
      // undefined options.
      fault(" ERROR: No program option specified after the dash (-).");
      return;
    } else {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Program option ',a,' not defined.  ',                    'Valid program "
             "options are ',/,'        -I, -O, -M, ',            '-D, -C, -S, -N, -V, -P, -R, -Q, "
             "-W, -G, -T.')",
             trim(a));
      abend();
      return;
    }
  }

  // Faults from here on that set failed are collected, so that more than one message can appear
  // before the single abend at the end. The metafile conflicts further down end the check at once.
  bool failed = false;
  // Tested before the input check clears lcomp, so -c without a metafile is a fault even when -v
  // is given.
  if (xo.lcomp) {
    if (!xo.lmeta) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Must specify metafile input (-m metafile)',            ' when using "
             "composite',/,'        option (-c).')");
      failed = true;
    }
    if (xo.ldata) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Cannot specify data metafile input (-d ',              'datametafile) when "
             "using',/,                                     '        composite option (-c).')");
      failed = true;
    }
  }
  // The options that -v overrides go back to their defaults rather than stopping the run. Option q
  // silences only the note, not the reset. The diagnostics level is compared with 2, the value
  // only -s sets.
  if (xo.lchkin && (xo.lcomp || runctl.dglvl == 2 || runctl.noprnt || pgctl.wide || !pgctl.pgflag)) {
    if (!runctl.quiet)
      wrtfmt(filpool.scrunt,
             "(/,' NOTE: Input verification option (-v) is specified ',            'in the same run "
             "as',/,                                           '       the composite (-c), "
             "diagnostic storage (-s),',            ' no print (-n),',/,                             "
             "                 '       wide printout (-w), or page suppress (-p) ',              "
             "'options. These',/,                                               '       other flags "
             "have been ignored.')");
    xo.lcomp = false;
    runctl.dglvl = 0;
    runctl.noprnt = false;
    pgctl.wide = false;
    pgctl.pgflag = true;
  }
  // Graphics and timing need at least diagnostics level 1, while the 2 set by -s is kept. This
  // must follow the -v reset: with -v -s -g the level drops from 2 to 0 and is then raised to 1;
  // in the other order it would stay 0 with graphics on.
  if ((xo.lgraf || runctl.timflg) && runctl.dglvl == 0) {
    runctl.dglvl = 1;
    xo.vsum = true;
  }
  // Option r wins over the wide layout, whatever their order on the command line.
  if (pgctl.rflag && pgctl.wide) pgctl.wide = false;
  if (xo.lmeta) {
    if (outname) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Cannot specify metafile input (-m metafile)',          ' when using an ',/,"
             "'        alternate output file ',             'name (-o outfile).')");
      abend();
      return;
    }
    // Option m stores its name in fnames.specnm, the same field as the spec file name, so the two
    // cannot be combined. With -d they can: the metafile name is in datfil, and the one
    // specification is run for each data file listed.
    if (inname && !xo.ldata) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Cannot specify metafile input (-m metafile)',          ' and single file "
             "input',/,'        (-i infile or ',              'infile) in the same run.')");
      abend();
      return;
    }
  } else {
    if (!inname) {
      wrtfmt(filpool.scrunt,
             "(/,' ERROR: Must specify either an input specification ',            'file name',     "
             "                                               /,'        (-i infile or infile) or an "
             "input metafile ',            'name (-m metafile).',/,                                  "
             "      /,'        See ',a,' of the ',a,' ',a,' for more',                /,'        "
             "information on how to run ',a,'.')",
             "Section 2", PRGNAM, "Reference Manual", PRGNAM);
      failed = true;
    }
    // Without an output name the output takes the name of the specification.
    if (!outname) fnames.outnm = fnames.specnm;
  }
  if (failed) abend();
}

void cvdttm(std::string& out, const std::string& in) {
  static const char* const months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  std::string mon(3, ' ');
  int day = 0, year = 0, hour = 0, minute = 0, second = 0;
  // The slash at the third character tells the two date layouts apart. "03/07/26 09:05:30" is read
  // as six two-digit fields, the year counted from 2000; otherwise the weekday is skipped and the
  // text is read as in "Sat Mar  7 09:05:30 2026".
  if (in.size() >= 3 && in[2] == '/') {
    int month = 0, yy = 0;
    rdint(in, "(6(i2,1x))", month, day, yy, hour, minute, second);
    year = yy + 2000;
    // Each month name takes three characters, so month 3 starts at offset 6, "Mar". A month
    // outside 1 to 12 leaves the name blank instead of reading beyond the table.
    if (month >= 1 && month <= 12) mon.assign(months + 3 * (month - 1), 3);
  } else {
    rdint(in, "(4x,a3,4(1x,i2),1x,i4)", mon, day, hour, minute, second, year);
  }
  // The fields add up to 24 characters, with the date and its blanks in the first 15; svdttm cuts
  // the stamp at that fixed position, so a change of width here must be matched there.
  out = fmtstr("(1x,a3,1x,i2,', ',i4,2x,2(i2.2,'.'),i2.2,1x)", mon, day, year, hour, minute, second);
  out.resize(24, ' ');
}

[[noreturn]] void aaamain() {
  // Has to come first: getxop and the messages below work on the run-wide records this sets up.
  inirun(true);  // the process has just started: nothing has written a record
  Xopts xo;
  xo.datfil.assign(PFILNM, ' ');
  xo.gdir.assign(PFILNM, ' ');
  std::string rundat;
  cvdttm(rundat, datetime24());
  wrtfmt(6,
         "(/,1x,a,' Seasonal Adjustment Program',/,                       ' Version Number ',a,' "
         "Build ',a,' PSP = ',i2,/,                  ' Execution began ',a)",
         PRGNAM, VERNUM, BUILDN, PSP, rundat);
  // The banner is already out by now, so -q cannot hold it back.
  getxop(xo);
  if (runctl.errflg) stopprog(1);
  // Chosen only after getxop, because -w, -r and -v together settle whether the page is wide. The
  // wide heading puts PAGE at column 92.
  pgtext.pgfmt = pgctl.wide ? "(A1,8X,A,T92,'PAGE',I4,', SERIES ',A)"
                            : "(A1,8X,A,12X,'PAGE',I4,', SERIES ',A)";
  runlst.rundat = rundat;
  // The status specloop returns becomes the exit status of the program.
  stopprog(specloop(xo));
}

}  // namespace hv
