/*
** Titles of printed tables: the span sub-header written under a table's
** title (optional page heading, title lines, first and last date and the
** number of observations), and the caption builder that turns a table
** description into its printed caption.
**
** A description may hold one mark: '%' stands for the change phrase of the
** series ("month-to-month percent change"), '^' for its ratio word
** ("ratios" or "differences"), except in the four ratio-plot tables, where
** it stands for the period phrase and a ratio word of at most 6 letters
** ("month-to-month diff").  The words come from ttlwrd, which the run
** header sets before any table is captioned.
**
** Invariants: a caption never exceeds PCAPT characters; the page number
** grows by one with every page heading written.
*/
#pragma once

#include <string>
#include <string_view>

#include "core/dates.h"

namespace hv {

inline constexpr int PCAPT = 150;  // characters of a caption

// prtshd: the sub-header of a table with a one-line title, on the output
// file.
//   title    in  the title; no title line when it is empty or blank
//   begdate  in  first date of the data
//   sp       in  periods per year
//   nobs     in  number of observations; below 1 no span lines
//   lpage    in  a page heading is wanted (written only when page headings
//                are on, and then the page number grows by one)
// When a date label cannot be written the abort flag is set and the
// routine returns at once.
void prtshd(std::string_view title, const Date& begdate, int sp, int nobs, bool lpage);

// prshd2: the same with a two-line title: an empty line, title1 and title2
// (when not empty); with an empty title1 neither title is written.
void prshd2(std::string_view title1, std::string_view title2, const Date& begdate, int sp, int nobs,
            bool lpage);

// mklbl: the caption of table itbl built from element itbl - ioff of a
// packed description list.
//   list, ptrs, n  in   the packed list of descriptions
//   itbl           in   catalogue table number
//   ioff           in   offset of the list's numbering from the table's
//   label          out  the caption in label(1 .. nlabel), PCAPT characters
//                       blank after the text
//   nlabel         out  length of the caption
//   lcap           in   capitalise the first letter and put the table's
//                       printed label and two blanks in front
//   lalt           in   take that label from the alternative labels
// The marks '%' and '^' are filled in from ttlwrd; for the rounded
// adjusted series (tables 210 and 332) of a run that forces yearly totals
// " with forced yearly totals" is appended.  An empty description is an
// internal error: its message goes to the screen and the error file and
// abend is called; a failing list read ends the same way.  The caller
// tests runctl.errflg.
void mklbl(std::string_view list, const int* ptrs, int n, int itbl, int ioff, std::string& label,
           int& nlabel, bool lcap, bool lalt);

}  // namespace hv
