/*
** Format templates in edit-descriptor notation.
**
** A template such as "(1x,i4,2x,f12.3,e16.7)" is compiled once into a
** program of edit steps and kept in a cache keyed by its text, so that a
** template written at a call site, or built at run time, is parsed only the
** first time it is seen.  Writing walks the program over a list of items and
** produces records; reading walks it over records and stores into targets.
**
** Descriptors: Iw Iw.m Fw.d Ew.d Ew.dEe Dw.d Gw.d Gw.dEe A Aw Lw nX Tn TLn
** TRn / : kP SP SS S BN BZ, quoted literals (either quote, a doubled quote
** inside), nH literals, repeat counts and nested groups.  When items remain
** at the end of the template, output goes on with a new record from the
** last top-level group (with its repeat count), or from the start when the
** template has no inner group.  A value that does not fit its field fills
** the field with asterisks.  Blanks between items are not significant.
**
** Invariants:
**   - a malformed template gives a null program (and an error status at
**     the callers); nothing is ever written outside the caller's buffers;
**   - writing does not allocate per field: records are appended to a
**     caller's std::string whose capacity is reused from call to call.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hv {

// Status codes shared by every formatted or list-directed operation.
inline constexpr int FMT_OK = 0;
inline constexpr int FMT_EOF = -1;        // end of file before the read was satisfied
inline constexpr int FMT_BADTMPL = 1;     // the template is malformed
inline constexpr int FMT_BADVALUE = 2;    // a field or value cannot be read as its item
inline constexpr int FMT_MISMATCH = 3;    // an item met a descriptor of another kind
inline constexpr int FMT_OVERFLOW = 4;    // a record does not fit an internal file
inline constexpr int FMT_NOUNIT = 5;      // the unit is not open, or cannot do this
inline constexpr int FMT_WRFAIL = 6;      // a write, flush or close did not complete
inline constexpr int FMT_LONGREC = 7;     // a record is longer than the read's limit
inline constexpr int FMT_ISINPUT = 8;     // an output would replace an input of the run

enum class FmtKind : std::uint8_t { Int, Real, Text, Logical };

// One output item, or a run of `count` items of one kind stored one after the
// other (an array written whole).  `p` points at the first element: int,
// double, bool, or characters; a text run holds `count` texts of `len`
// characters each, packed; an integer run's `len` is the width of its
// elements in bytes, 0 (or 4) for int and 8 for long long.
struct FmtArg {
  FmtKind kind;
  int count;
  const void* p;
  int len;
};

// One input target, laid out as FmtArg.  A text target of `len` characters
// is filled the way a fixed-length character variable is (blank-padded on
// the right, or the rightmost `len` characters of a wider field).
// A text target with `str` set is a std::string whose current size is its
// fixed length; a size of 0 takes the field whole.
struct FmtRef {
  FmtKind kind;
  int count;
  void* p;
  int len;
  std::string* str;
};

// Where a read takes its records: `next` delivers the next record without
// its line end and returns false at the end of the file.  Plain function
// pointer and context, so units and internal files share one reader.
struct RecSrc {
  bool (*next)(void* ctx, std::string_view* rec);
  void* ctx;
};

struct FmtProg;  // a compiled template; owned by the cache, never freed

// Compile `tmpl` (including its outer parentheses), or find it in the cache.
// Returns null when the template is malformed.
const FmtProg* fmt_compile(std::string_view tmpl);

// The program of `tmpl` as it is written, none of its steps folded
// (positions, repeated fields and groups kept as they stand), compiled
// anew (not from the cache, never freed): the form the folded programs of
// fmt_compile must write and read as, for checking them against it.  Null
// when the template is malformed.
const FmtProg* fmt_compile_grouped(std::string_view tmpl);

// Append the records that `prog` makes of the items to `out`, each record
// followed by '\n'.  Returns FMT_OK or FMT_MISMATCH (the records made up to
// the fault are kept).
int fmt_write(const FmtProg* prog, const FmtArg* args, int nargs, std::string& out);

// Read through `prog`, one record per record of the template, into the
// targets.  Returns FMT_OK, FMT_EOF, FMT_BADVALUE or FMT_MISMATCH.
int fmt_read(const FmtProg* prog, RecSrc src, const FmtRef* refs, int nrefs);

// List-directed write of one record (appended to `out` with its '\n'): a
// leading blank (supplied by the first item when that is a text beginning
// with a blank), texts as they stand, numbers in their shortest exact form,
// one blank between two items when neither is a text.
int ld_write(const FmtArg* args, int nargs, std::string& out);

// List-directed read: values separated by blanks, commas or line ends,
// quoted texts, r*value repeats and r* nulls (a null leaves its target as it
// was), and "/" ending the read.  Returns FMT_OK, FMT_EOF or FMT_BADVALUE.
int ld_read(RecSrc src, const FmtRef* refs, int nrefs);

}  // namespace hv
