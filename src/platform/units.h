/*
** Numbered units: the files, the screen and the keyboard by number.
**
** Unit 6 is the screen (standard output) and unit 5 the keyboard (standard
** input); both are open from the start.  Unit 0 means "no file": writes to
** it are dropped and reads fail.  Any other number below PUNITS can be
** connected to a file by uopen: "old" opens an input, read-only (a pipe or
** FIFO is read to its end); "new" and "unknown" open an output ("new" must
** not exist, "unknown" is created when missing); "scratch" is a nameless
** temporary.  An output that is a regular file of one name, or a new
** file, is written to a temporary beside it and takes its name when the
** unit is closed; a link, a file of several names or a device is written
** in place.  The temporary's name is ".hvtmp" with the process and a
** serial number, in the output's folder; a signal that ends the run
** (interrupt, termination, hang-up) removes the temporaries open at that
** moment before the process ends by it, so that the old outputs stay and
** nothing is left beside them.  An existing file opened "unknown" is readable through the unit
** until its first write, and a unit never written leaves it as it was.
**
** Invariants:
**   - a unit number outside 0 .. PUNITS-1 is refused with FMT_NOUNIT, never
**     used as an index;
**   - records written are buffered per unit and reach the file no later
**     than uclose, urewind, uflush_all or uclose_all;
**   - no output replaces a file that is an input of the run: refused at
**     its open while that input is open, left as it was at the close when
**     it was opened as an input (or named by uinput) while the output was
**     open, or since the current specification began (uinbeg), whenever
**     the output was opened; the one exception is the update uupdat
**     allows.
*/
#pragma once

#include <string>
#include <string_view>

namespace hv {

inline constexpr int PUNITS = 100;  // unit numbers 0 .. PUNITS-1 the layer knows
inline constexpr int SCREEN_UNIT = 6;
inline constexpr int KEYBOARD_UNIT = 5;
inline constexpr int PRECDF = 1 << 20;  // record limit of a unit without its own

// Connect `unit` to the file `name`.  `status` is "old", "new", "unknown" or
// "scratch" in either case.  Returns FMT_OK; FMT_ISINPUT when an output's
// file (by device and inode) is open on an input unit; or FMT_NOUNIT when
// the unit number is out of range or the file cannot be opened as asked.
// A unit already connected is closed first.  An input opened is recorded
// as an input of the run.
int uopen(int unit, std::string_view name, std::string_view status);

// Record the file `name` (when it exists) as an input of the run, as an
// open "old" does: a reader that refuses a file names it here, so that no
// output open at the time replaces it when it closes.
void uinput(std::string_view name);

// A specification begins: the inputs recorded from now on (opened "old"
// or named by uinput) are its own, and until the next call no output
// replaces one of them, whenever it was read: such an output is written to
// a temporary (a link or a file of several names too) and its close keeps
// the input (FMT_ISINPUT).  Before the first call every input of the run
// counts.  Drops the update uupdat allowed.
void uinbeg();

// Allow one update: the file `input`, an input of the current
// specification already read whole, may be replaced by the output opened
// next under the name `output` (the same entry of the same folder), when
// it is still that file and has not been read again by then.  The
// permission is used up by that open, and dropped by the next uupdat or
// uinbeg; nothing when `input` is not an input of the specification.
void uupdat(std::string_view input, std::string_view output);

// Disconnect the unit; nothing when it is not open.  A scratch file is
// deleted; an output written to a temporary is renamed to its name.
// Returns FMT_OK; FMT_WRFAIL when what was written to the unit did not all
// reach its file (a failed write, flush, close or rename); FMT_ISINPUT when
// its name is a file opened as an input of the run (or named by uinput)
// since the unit was opened.  On either failure the temporary is removed
// and the file of that name is left as it was.  The screen and the
// keyboard stay connected (the screen is flushed).
int uclose(int unit);

// Close every unit as uclose does: FMT_OK, or the status of the last close
// that failed.
int uclose_all();

// Write out what is buffered for the unit: FMT_OK, FMT_WRFAIL as uclose,
// or FMT_NOUNIT when the unit is not open.
int uflush(int unit);

// Position a unit at its start (flushing what was written).
void urewind(int unit);

// The record limit of the unit's reads from now on (n >= 1); see urdrec.
void ulimit(int unit, int n);

// The limit a read of the unit last refused a record by (FMT_LONGREC), or 0
// when no read of it since it was opened was refused.
int ulongrec(int unit);

// The name the unit was opened with (empty when it is not open).
std::string uname(int unit);

// The file the unit's writes reach until it is closed: its temporary while
// it has one, else its name (empty when it is not open).
std::string uwhere(int unit);

// The unit opened for writing ("new", "unknown" or "scratch") on the same
// file as `name` (the same device and inode, whatever the names: the file
// it writes in place, or the one it replaces when it closes), or -1.
int uoutof(std::string_view name);

// True when a write, flush or close of any unit of the run failed.
bool uwfail();

// Inquiries.
bool uexists(std::string_view name);     // a file of that name exists
bool uopened(int unit);                  // the unit is connected
int uunitof(std::string_view name);      // unit connected to that name, or -1
// The unit is connected and its name named a file when it was opened (what
// uexists said of the name just before the open, without asking again).
bool uhadfile(int unit);

// Append records (each ending with '\n') to the unit's output.
int uwrite(int unit, std::string_view recs);

// Read the next record (without its line end, and without a CR before it)
// into `rec`.  A record of more than `maxlen` characters (the unit's limit
// when maxlen < 0) is refused: FMT_LONGREC, rec holds its first maxlen
// characters and the rest stays unread.  Returns FMT_OK, FMT_EOF,
// FMT_LONGREC or FMT_NOUNIT.
int urdrec(int unit, std::string& rec, int maxlen = -1);

// The next record as urdrec reads it, as a view: of the stream's own
// buffer when the record and its line end are all there (valid until the
// unit is next read, written, positioned or closed), else of buf, into
// which urdrec then reads it.  Same statuses as urdrec.
int urdview(int unit, std::string_view& rec, std::string& buf, int maxlen = -1);

// Flush every unit: before a child reads.
// FMT_WRFAIL when any of them failed.
int uflush_all();

}  // namespace hv
