/*
** Span sub-headers and captions of printed tables (see caption.h).
**
** mklbl builds the caption in a local text and copies it into the caller's
** PCAPT-character buffer, cutting it there, so a long description with a
** long label and forcing phrase can never run past the buffer.
*/
#include "output/caption.h"
#include "records/frcopt.h"

#include <algorithm>
#include <string>

#include "platform/fmtio.h"
#include "core/dates.h"
#include "core/messages.h"
#include "core/runrec.h"
#include "core/strlst.h"
#include "output/tblcat.h"
#include "output/ttlwrd.h"
#include "core/txtutl.h"

namespace hv {

namespace {

// The trimmed field.
std::string_view trimmed(const std::string& s) {
  return std::string_view(s).substr(0, static_cast<std::size_t>(lentrm(s)));
}

// The first n characters of a fixed-length field (n kept within it).
std::string_view head(const std::string& s, int n) {
  int len = std::clamp(n, 0, static_cast<int>(s.size()));
  return std::string_view(s).substr(0, static_cast<std::size_t>(len));
}

void capitalise(std::string& s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
}

bool ratio_plot(int itbl) { return itbl == 200 || itbl == 201 || itbl == 335 || itbl == 336; }

// The page heading of a sub-header, when page headings are on and wanted.
void page_heading(bool lpage) {
  if (!pgctl.pgflag || !lpage) return;
  wrtfmt(iounit.outunt, pgtext.pgfmt, pgctl.ffchar, head(pgtext.pgtitle, pgtext.pttlen), pgctl.pagen,
         head(pgtext.sername, pgctl.snmlen));
  ++pgctl.pagen;
}

// Labels of the first and last date of a span into two 10-character
// fields; false (abort flag set) when a label cannot be written.
bool span_labels(const Date& begdate, int sp, int nobs, std::string& lb, int& nb, std::string& le,
                 int& ne) {
  Date enddate;
  addate(begdate, sp, nobs - 1, enddate);
  lb.assign(10, ' ');
  le.assign(10, ' ');
  datlbl(begdate, sp, lb, nb);
  if (runctl.errflg) return false;
  datlbl(enddate, sp, le, ne);
  return !runctl.errflg;
}

void span_lines(const std::string& lb, int nb, const std::string& le, int ne, int nobs) {
  if (nobs < 1) return;
  std::string pad(static_cast<std::size_t>(std::max(0, 17 - nb - ne)), ' ');
  wrtfmt(iounit.outunt, "('  From ',a,a,' to ',a,/,'  Observations     ',i6)", pad,
         std::string_view(lb).substr(0, static_cast<std::size_t>(nb)),
         std::string_view(le).substr(0, static_cast<std::size_t>(ne)), nobs);
}

}  // namespace

void prtshd(std::string_view title, const Date& begdate, int sp, int nobs, bool lpage) {
  page_heading(lpage);
  std::string lb, le;
  int nb = 0, ne = 0;
  if (!span_labels(begdate, sp, nobs, lb, nb, le, ne)) return;
  if (lentrm(title) > 0) wrtfmt(iounit.outunt, "(/,' ',a)", title);
  span_lines(lb, nb, le, ne, nobs);
}

void prshd2(std::string_view title1, std::string_view title2, const Date& begdate, int sp, int nobs,
            bool lpage) {
  page_heading(lpage);
  std::string lb, le;
  int nb = 0, ne = 0;
  if (!span_labels(begdate, sp, nobs, lb, nb, le, ne)) return;
  if (lentrm(title1) > 0) {
    wrtfmt(iounit.outunt, "(a)", "");
    wrtfmt(iounit.outunt, "(' ',a)", title1);
    if (lentrm(title2) > 0) wrtfmt(iounit.outunt, "(' ',a)", title2);
  }
  span_lines(lb, nb, le, ne, nobs);
}

void mklbl(std::string_view list, const int* ptrs, int n, int itbl, int ioff, std::string& label,
           int& nlabel, bool lcap, bool lalt) {
  label.assign(PCAPT, ' ');
  nlabel = 0;
  strlel(list, ptrs, n, itbl - ioff, label, nlabel);
  if (runctl.errflg) return;
  if (nlabel == 0) {
    std::string code(12, ' ');
    int ipos = 1;
    itoc(itbl, code, ipos);
    if (runctl.errflg) return;
    std::string line = "ERROR: Halvorix-Vornes could not generate a table title (internal code #";
    line.append(code, 0, static_cast<std::size_t>(ipos - 1));
    line += ").";
    writln(line, filpool.scrunt, iounit.errunt, true);
    writln("       Please send the input spec file that generated this error message,",
           filpool.scrunt, iounit.errunt, false);
    std::string last = "       along with any data files used, to ";
    last += HVCONT;
    last += '.';
    writln(last, filpool.scrunt, iounit.errunt, false);
    abend();
    return;
  }

  std::string_view desc(label.data(), static_cast<std::size_t>(nlabel));
  std::string_view per = trimmed(ttlwrd.perwrd);
  std::string text;
  text.reserve(PCAPT + 40);
  std::size_t k = desc.find('%');
  if (k != std::string_view::npos) {
    // The change phrase: month-to-month percent change.
    text.append(desc.substr(0, k));
    text.append(per);
    text += "-to-";
    text.append(per);
    text += ' ';
    text.append(trimmed(ttlwrd.chgwrd));
    text.append(desc.substr(k + 1));
    if (lcap) capitalise(text);
  } else if ((k = desc.find('^')) != std::string_view::npos) {
    std::string_view rat = trimmed(ttlwrd.ratwrd);
    if (ratio_plot(itbl)) {
      // The period phrase with a short ratio word; what stands before the
      // mark is dropped, and the phrase always opens with a capital.
      if (rat.size() > 6) rat = rat.substr(0, 4);
      text.append(per);
      capitalise(text);
      text += "-to-";
      text.append(per);
      text += ' ';
      text.append(rat);
      text.append(desc.substr(k + 1));
    } else {
      text.append(desc.substr(0, k));
      text.append(rat);
      text.append(desc.substr(k + 1));
      if (lcap) capitalise(text);
    }
  } else {
    text.append(desc);
    if (lcap) capitalise(text);
  }

  if (lcap) {
    const Pcklst& labels = lalt ? altlbl : tbllbl;
    std::string lab(16, ' ');
    int nlab = 0;
    strlel(labels.list, labels.ptrs, labels.n, itbl, lab, nlab);
    if (runctl.errflg) return;
    if (nlab > 0) text.insert(0, lab.substr(0, static_cast<std::size_t>(nlab)) + "  ");
  }
  // The rounded final series is the forced one when totals are forced;
  // the rounded indirect series (332) is the unforced indirect series
  // rounded, and says no more than that.
  if (itbl == 210 && frcopt.frctyp > 0) text += " with forced yearly totals";

  nlabel = static_cast<int>(std::min<std::size_t>(text.size(), PCAPT));
  label.replace(0, static_cast<std::size_t>(nlabel), text, 0, static_cast<std::size_t>(nlabel));
}

}  // namespace hv
