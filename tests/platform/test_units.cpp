// Numbered units: open statuses, inquiries, rewind, record reads and
// internal files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fmtio.h"
#include "platform/units.h"

namespace {

using namespace hv;

class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test is a specification of its own: the files an earlier one
    // read, since removed, are none of its inputs.
    uinbeg();
    dir = std::filesystem::temp_directory_path() / ("halvo_units_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    for (int u = 1; u < PUNITS_TEST; ++u)
      if (u != 5 && u != 6) uclose(u);
    std::filesystem::remove_all(dir);
  }
  std::string path(const char* n) const { return (dir / n).string(); }
  static constexpr int PUNITS_TEST = 100;
  std::filesystem::path dir;
};

TEST_F(Units, OpenStatuses) {
  EXPECT_EQ(uopen(20, path("x"), "old"), FMT_NOUNIT);   // missing
  EXPECT_EQ(uopen(20, path("x"), "NEW"), FMT_OK);
  EXPECT_TRUE(uopened(20));
  EXPECT_EQ(uunitof(path("x")), 20);
  uclose(20);
  EXPECT_FALSE(uopened(20));
  EXPECT_EQ(uunitof(path("x")), -1);
  EXPECT_TRUE(uexists(path("x")));
  EXPECT_EQ(uopen(20, path("x"), "new"), FMT_NOUNIT);  // exists
  EXPECT_EQ(uopen(20, path("x"), "Old"), FMT_OK);
  EXPECT_EQ(uopen(21, path("y"), "unknown"), FMT_OK);
  EXPECT_EQ(uopen(22, "", "scratch"), FMT_OK);
  EXPECT_EQ(uopen(23, path("z"), "sideways"), FMT_NOUNIT);
  EXPECT_EQ(uopen(100, path("z"), "unknown"), FMT_NOUNIT);
  EXPECT_EQ(uopen(-3, path("z"), "unknown"), FMT_NOUNIT);
  EXPECT_EQ(uopen(24, dir.string(), "old"), FMT_NOUNIT);  // a folder is not a file
  EXPECT_EQ(uwrite(99, "x\n"), FMT_NOUNIT);               // not open
  EXPECT_EQ(uwrite(0, "x\n"), FMT_OK);                    // no file: dropped
  EXPECT_EQ(uwrite(1000, "x\n"), FMT_NOUNIT);
}

TEST_F(Units, WriteRewindRead) {
  ASSERT_EQ(uopen(30, "", "scratch"), FMT_OK);
  wrtfmt(30, "(a)", "first record");
  wrtfmt(30, "(i3)", 42);
  urewind(30);
  std::string rec;
  EXPECT_EQ(urdrec(30, rec), FMT_OK);
  EXPECT_EQ(rec, "first record");
  EXPECT_EQ(urdrec(30, rec, 3), FMT_OK);
  EXPECT_EQ(rec, " 42");
  EXPECT_EQ(urdrec(30, rec), FMT_EOF);
}

TEST_F(Units, RecordReadsRefuseWhatIsLongerThanTheLimitAndDropCarriageReturns) {
  { std::ofstream(path("r"), std::ios::binary) << "abcdefgh\r\nxy\n\nlast\nabcd\r\nabcde"; }
  ASSERT_EQ(uopen(31, path("r"), "old"), FMT_OK);
  std::string rec;
  EXPECT_EQ(urdrec(31, rec, 4), FMT_LONGREC);  // refused after its limit ...
  EXPECT_EQ(rec, "abcd");
  EXPECT_EQ(ulongrec(31), 4);
  EXPECT_EQ(urdrec(31, rec), FMT_OK);  // ... and the rest of it is still there
  EXPECT_EQ(rec, "efgh");
  EXPECT_EQ(urdrec(31, rec), FMT_OK);
  EXPECT_EQ(rec, "xy");
  EXPECT_EQ(urdrec(31, rec), FMT_OK);
  EXPECT_EQ(rec, "");
  EXPECT_EQ(urdrec(31, rec), FMT_OK);  // a last record without its line end
  EXPECT_EQ(rec, "last");
  EXPECT_EQ(urdrec(31, rec, 4), FMT_OK);  // exactly the limit, with CR LF
  EXPECT_EQ(rec, "abcd");
  ulimit(31, 5);  // the unit's own limit
  EXPECT_EQ(urdrec(31, rec), FMT_OK);  // exactly the limit, at the end of the file
  EXPECT_EQ(rec, "abcde");
  EXPECT_EQ(urdrec(31, rec), FMT_EOF);
}

TEST_F(Units, AnEndlessRecordIsNotReadBeyondTheLimit) {
  if (!std::filesystem::exists("/dev/zero")) GTEST_SKIP();
  ASSERT_EQ(uopen(33, "/dev/zero", "old"), FMT_OK);
  std::string rec;
  EXPECT_EQ(urdrec(33, rec), FMT_LONGREC);
  EXPECT_EQ(rec.size(), static_cast<std::size_t>(PRECDF));
  EXPECT_EQ(ulongrec(33), PRECDF);
}


// A record is read in pieces from the stream's buffer: records that run
// over the buffer's end (some many buffers long), NULs and carriage
// returns inside them and line ends of both kinds must come out as the
// file's lines split at each LF; a record cut at a limit near the buffer's
// end leaves the rest of it to the next read.
TEST_F(Units, RecordsAcrossTheStreamsBufferComeOutWhole) {
  std::string text;
  std::vector<std::string> want;
  const int lens[] = {0, 1, 4093, 4094, 4095, 4096, 4097, 9000, 5, 12289, 3, 8190};
  for (int k = 0; k < 40; ++k) {
    const int n = lens[k % 12] + k / 12;
    std::string r;
    for (int i = 0; i < n; ++i) r.push_back(i % 97 == 50 ? '\0' : i % 89 == 3 && i + 1 < n ? '\r' : static_cast<char>('a' + (i + k) % 26));
    want.push_back(r);
    text += r;
    // every third record ends in CR LF, the CR not part of it
    text += k % 3 == 1 ? "\r\n" : "\n";
  }
  { std::ofstream(path("b"), std::ios::binary) << text; }
  ASSERT_EQ(uopen(35, path("b"), "old"), FMT_OK);
  std::string rec;
  for (std::size_t k = 0; k < want.size(); ++k) {
    ASSERT_EQ(urdrec(35, rec, 20000), FMT_OK) << k;
    EXPECT_EQ(rec, want[k]) << k;
  }
  EXPECT_EQ(urdrec(35, rec, 20000), FMT_EOF);
  uclose(35);

  for (int cap : {4095, 4096, 4097, 6000}) {
    SCOPED_TRACE(cap);
    const std::string r(9000, 'x');
    { std::ofstream(path("c"), std::ios::binary) << r << "\nnext\n"; }
    ASSERT_EQ(uopen(36, path("c"), "old"), FMT_OK);
    EXPECT_EQ(urdrec(36, rec, cap), FMT_LONGREC);
    EXPECT_EQ(rec, r.substr(0, static_cast<std::size_t>(cap)));
    EXPECT_EQ(urdrec(36, rec, 20000), FMT_OK);
    EXPECT_EQ(rec, r.substr(static_cast<std::size_t>(cap)));
    EXPECT_EQ(urdrec(36, rec), FMT_OK);
    EXPECT_EQ(rec, "next");
    uclose(36);
  }
}
// Records read as views of the stream's buffer come out as urdrec gives
// them: the file's lines split at each LF, a CR before it dropped, those
// that run over the buffer's end or have no line end read into the
// caller's text; a record over its limit refused as urdrec refuses it,
// its rest then read; a CR LF end just past the limit still taken.
TEST_F(Units, RecordViewsAreTheRecordsUrdrecReads) {
  std::string text;
  std::vector<std::string> want;
  const int lens[] = {0, 3, 4094, 1, 4097, 17, 9000, 2, 4090, 60};
  for (int k = 0; k < 30; ++k) {
    std::string r(static_cast<std::size_t>(lens[k % 10] + k / 10), static_cast<char>('a' + k % 26));
    if (r.size() >= 3) r[r.size() / 2] = '\r';  // a CR inside stays
    want.push_back(r);
    text += r + (k % 4 == 2 ? "\r\n" : "\n");
  }
  want.push_back("no line end");
  text += "no line end";
  { std::ofstream(path("v"), std::ios::binary) << text; }
  ASSERT_EQ(uopen(37, path("v"), "old"), FMT_OK);
  std::string buf;
  std::string_view rec;
  for (std::size_t k = 0; k < want.size(); ++k) {
    ASSERT_EQ(urdview(37, rec, buf, 20000), FMT_OK) << k;
    EXPECT_EQ(rec, want[k]) << k;
  }
  EXPECT_EQ(urdview(37, rec, buf, 20000), FMT_EOF);
  uclose(37);

  { std::ofstream(path("w"), std::ios::binary) << "abcdef\nabcd\r\nabcde\r\nxy\r\n\n"; }
  ASSERT_EQ(uopen(38, path("w"), "old"), FMT_OK);
  EXPECT_EQ(urdview(38, rec, buf, 4), FMT_LONGREC);  // over the limit: refused ...
  EXPECT_EQ(rec, "abcd");
  EXPECT_EQ(ulongrec(38), 4);
  EXPECT_EQ(urdview(38, rec, buf, 4), FMT_OK);  // ... and its rest read next
  EXPECT_EQ(rec, "ef");
  EXPECT_EQ(urdview(38, rec, buf, 4), FMT_OK);  // the limit and CR LF
  EXPECT_EQ(rec, "abcd");
  EXPECT_EQ(urdview(38, rec, buf, 4), FMT_LONGREC);  // one more and CR LF
  EXPECT_EQ(rec, "abcd");
  EXPECT_EQ(urdview(38, rec, buf, 4), FMT_OK);
  EXPECT_EQ(rec, "e");
  std::string r2;
  EXPECT_EQ(urdrec(38, r2), FMT_OK);  // the two readers take turns on a unit
  EXPECT_EQ(r2, "xy");
  EXPECT_EQ(urdview(38, rec, buf), FMT_OK);
  EXPECT_EQ(rec, "");
  EXPECT_EQ(urdview(38, rec, buf), FMT_EOF);
  EXPECT_EQ(urdview(99, rec, buf), FMT_NOUNIT);
}

// An input shorter than the stream's usual buffer is read through a
// buffer sized by its length at the open: files of every length up to
// that buffer and just past it (empty, one byte, with and without a last
// line end) must come out record for record by both readers, and a file
// that grows after its open (appended to, longer than the buffer) must be
// read to its new end.
TEST_F(Units, ShortInputsAndInputsGrownSinceTheOpenAreReadWhole) {
  struct Case {
    int len;     // bytes at the open
    int grow;    // bytes appended after the open
    bool lfend;  // the text ends in a line end
  };
  const Case cases[] = {{0, 0, false}, {1, 0, false}, {1, 0, true}, {2, 0, true},
                        {465, 0, true}, {960, 0, false}, {4095, 0, true}, {4096, 0, true},
                        {4097, 0, false}, {0, 7, true}, {10, 30, false}, {300, 9000, true},
                        {4095, 2, true}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(k);
    // Lines of 1 .. 13 characters, the last cut to make the length.
    auto make = [](int n, bool lfend, int seed) {
      std::string t;
      for (int i = 0; static_cast<int>(t.size()) < n; ++i) {
        const int w = 1 + (i * 7 + seed) % 13;
        for (int j = 0; j < w && static_cast<int>(t.size()) < n; ++j)
          t.push_back(static_cast<char>('a' + (i + j) % 26));
        if (static_cast<int>(t.size()) < n) t.push_back('\n');
      }
      if (lfend && n > 0) t.back() = '\n';
      return t;
    };
    const std::string first = make(c.len, c.lfend || c.grow > 0, k);
    const std::string more = make(c.grow, c.lfend, k + 1);
    const std::string text = first + more;
    std::vector<std::string> want;
    for (std::size_t a = 0; a < text.size();) {
      const std::size_t e = text.find('\n', a);
      want.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
      a = e == std::string::npos ? text.size() : e + 1;
    }
    for (bool view : {false, true}) {
      SCOPED_TRACE(view);
      { std::ofstream(path("s"), std::ios::binary) << first; }
      ASSERT_EQ(uopen(39, path("s"), "old"), FMT_OK);
      if (c.grow > 0) std::ofstream(path("s"), std::ios::binary | std::ios::app) << more;
      std::string rec, buf;
      std::string_view v;
      for (std::size_t r = 0; r < want.size(); ++r) {
        if (view) {
          ASSERT_EQ(urdview(39, v, buf, 20000), FMT_OK) << r;
          EXPECT_EQ(v, want[r]) << r;
        } else {
          ASSERT_EQ(urdrec(39, rec, 20000), FMT_OK) << r;
          EXPECT_EQ(rec, want[r]) << r;
        }
      }
      EXPECT_EQ(view ? urdview(39, v, buf, 20000) : urdrec(39, rec, 20000), FMT_EOF);
      uclose(39);
    }
    ++k;
  }
}

// A file that did not take what was written reports it when it is flushed
// or closed, and the run remembers it.
TEST_F(Units, WriteFailuresAreReportedAtFlushAndClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP();
  ASSERT_EQ(uopen(34, "/dev/full", "unknown"), FMT_OK);
  EXPECT_EQ(uname(34), "/dev/full");
  wrtfmt(34, "(a)", "one short line, held in the buffer");
  EXPECT_EQ(uflush(34), FMT_WRFAIL);
  EXPECT_EQ(uclose(34), FMT_WRFAIL);
  EXPECT_TRUE(uwfail());
  ASSERT_EQ(uopen(34, path("fine"), "new"), FMT_OK);
  wrtfmt(34, "(a)", "written");
  EXPECT_EQ(uclose(34), FMT_OK);
  EXPECT_EQ(uflush(34), FMT_NOUNIT);
}

TEST_F(Units, UnknownReplacesAnExistingFileOnlyWhenWritten) {
  { std::ofstream(path("u")) << "old contents\nsecond\n"; }
  ASSERT_EQ(uopen(32, path("u"), "unknown"), FMT_OK);
  std::string rec;
  EXPECT_EQ(urdrec(32, rec), FMT_OK);  // still readable
  EXPECT_EQ(rec, "old contents");
  urewind(32);
  wrtfmt(32, "(a)", "new");
  uclose(32);
  std::ifstream f(path("u"));
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "new\n");
}

// A regular file is replaced by a new file of the same name (its old
// contents readable until the first write); a link or a file of several names is written
// through in place, so that what it points at receives the run's output.
TEST_F(Units, UnknownReplacesARegularFileAndWritesThroughLinks) {
  namespace fs = std::filesystem;
  { std::ofstream(path("plain")) << "old\n"; }
  const auto ino = [](const std::string& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
  };
  ASSERT_EQ(uopen(36, path("plain"), "unknown"), FMT_OK);
  std::string rec;
  EXPECT_EQ(urdrec(36, rec), FMT_OK);
  EXPECT_EQ(rec, "old");
  EXPECT_EQ(wrtfmt(36, "(a)", "new"), FMT_OK);
  EXPECT_EQ(uclose(36), FMT_OK);
  const auto read = [](const std::string& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(path("plain")), "new\n");

  { std::ofstream(path("target")) << "old target contents\n"; }
  fs::create_symlink(path("target"), path("link"));
  fs::create_hard_link(path("target"), path("second"));
  for (const char* name : {"link", "second"}) {
    SCOPED_TRACE(name);
    const auto t = ino(path("target"));
    ASSERT_EQ(uopen(36, path(name), "unknown"), FMT_OK);
    EXPECT_EQ(wrtfmt(36, "(a)", name), FMT_OK);
    EXPECT_EQ(uclose(36), FMT_OK);
    EXPECT_TRUE(name == std::string("second") || fs::is_symlink(path("link")));
    EXPECT_EQ(ino(path("target")), t);  // the same file, cut and written in place
    EXPECT_EQ(read(path("target")), std::string(name) + "\n");
  }
}

// What an open finds under a name, followed through links: whether the
// file was there (what uexists said before the open), a folder refused,
// a link to nothing taken as no file, and an input reached through a link
// recognised when an output is asked for over it.
TEST_F(Units, AnOpenLooksAtTheNameThroughLinks) {
  namespace fs = std::filesystem;
  { std::ofstream(path("file")) << "old\n"; }
  fs::create_directory(path("sub"));
  fs::create_symlink(path("file"), path("tofile"));
  fs::create_symlink(path("sub"), path("tosub"));
  fs::create_symlink(path("nothing"), path("dangling"));
  struct Case {
    const char* name;
    const char* status;
    int result;
    bool had;  // uhadfile after a successful open
  };
  // An output opened on no file leaves one (empty) at its close: the
  // cases that need the name to stay empty come first.
  const Case cases[] = {
      {"dangling", "old", FMT_NOUNIT, false}, {"tofile", "old", FMT_OK, true},
      {"tosub", "old", FMT_NOUNIT, false},    {"tosub", "new", FMT_NOUNIT, false},
      {"tofile", "new", FMT_NOUNIT, false},   {"sub", "unknown", FMT_NOUNIT, false},
      {"tosub", "unknown", FMT_NOUNIT, false}, {"file", "unknown", FMT_OK, true},
      {"tofile", "unknown", FMT_OK, true},    {"none", "unknown", FMT_OK, false},
      {"dangling", "new", FMT_OK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.status);
    const bool before = uexists(path(c.name));
    ASSERT_EQ(uopen(37, path(c.name), c.status), c.result);
    EXPECT_EQ(uhadfile(37), c.result == FMT_OK && c.had);
    if (c.result == FMT_OK) {
      EXPECT_EQ(uhadfile(37), before);
    }
    uclose(37);
  }
  EXPECT_FALSE(uhadfile(37));  // not connected
  // The link to nothing opened as an output became a file of that name
  // (the temporary renamed over the link), and its target is still none.
  EXPECT_FALSE(fs::is_symlink(path("dangling")));
  EXPECT_TRUE(fs::is_regular_file(path("dangling")));
  EXPECT_FALSE(fs::exists(path("nothing")));
  // The input read through the link is refused as an output under its own
  // name, and the other way round.
  ASSERT_EQ(uopen(38, path("tofile"), "old"), FMT_OK);
  EXPECT_EQ(uopen(39, path("file"), "unknown"), FMT_ISINPUT);
  uclose(38);
  ASSERT_EQ(uopen(38, path("file"), "old"), FMT_OK);
  EXPECT_EQ(uopen(39, path("tofile"), "unknown"), FMT_ISINPUT);
  uclose(38);
  EXPECT_EQ(uopen(39, path("tofile"), "unknown"), FMT_OK);
}

// An output is written to a temporary beside its name: the old file (or
// no file) stays under the name until the close, which renames the
// temporary over it.
TEST_F(Units, AnOutputTakesItsNameOnlyWhenClosed) {
  namespace fs = std::filesystem;
  const auto read = [](const std::string& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  const auto entries = [this] {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
    return n;
  };
  { std::ofstream(path("old")) << "old contents\n"; }
  std::filesystem::permissions(path("old"), fs::perms::owner_read | fs::perms::owner_write |
                                                fs::perms::group_read);
  ASSERT_EQ(uopen(37, path("old"), "unknown"), FMT_OK);
  ASSERT_EQ(uopen(38, path("fresh"), "new"), FMT_OK);
  EXPECT_EQ(wrtfmt(37, "(a)", "new contents"), FMT_OK);
  EXPECT_EQ(wrtfmt(38, "(a)", "fresh contents"), FMT_OK);
  EXPECT_EQ(uflush(37), FMT_OK);
  EXPECT_EQ(read(path("old")), "old contents\n");
  EXPECT_FALSE(fs::exists(path("fresh")));
  EXPECT_NE(uwhere(37), path("old"));
  EXPECT_EQ(fs::path(uwhere(37)).parent_path(), dir);  // beside it
  EXPECT_EQ(read(uwhere(37)), "new contents\n");
  EXPECT_EQ(uname(37), path("old"));
  EXPECT_EQ(uunitof(path("old")), 37);
  EXPECT_EQ(uoutof(path("old")), 37);
  EXPECT_EQ(uoutof(path("fresh")), 38);  // not there yet, but it will be
  EXPECT_EQ(uclose(37), FMT_OK);
  EXPECT_EQ(uclose(38), FMT_OK);
  EXPECT_EQ(read(path("old")), "new contents\n");
  EXPECT_EQ(read(path("fresh")), "fresh contents\n");
  EXPECT_EQ(fs::status(path("old")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), 2);  // no temporary left
}

// No output replaces an input of the run: refused at its open while the
// input is open; kept, and its temporary removed, at the close when the
// name was opened (or named by uinput) as an input meanwhile.
TEST_F(Units, AnOutputNeverReplacesAnInput) {
  const auto read = [](const std::string& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  { std::ofstream(path("in")) << "input\n"; }
  ASSERT_EQ(uopen(40, path("in"), "old"), FMT_OK);
  EXPECT_EQ(uopen(41, path("in"), "unknown"), FMT_ISINPUT);
  EXPECT_FALSE(uopened(41));
  uclose(40);

  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "uinput" : "opened old");
    ASSERT_EQ(uopen(41, path("in"), "unknown"), FMT_OK);  // no longer open as an input
    EXPECT_EQ(wrtfmt(41, "(a)", "output"), FMT_OK);
    if (named) {
      uinput(path("in"));
    } else {
      ASSERT_EQ(uopen(42, path("in"), "old"), FMT_OK);
      std::string rec;
      EXPECT_EQ(urdrec(42, rec), FMT_OK);
      EXPECT_EQ(rec, "input");  // the old file, not what the output wrote
      uclose(42);
    }
    const std::string tmp = uwhere(41);
    EXPECT_EQ(uclose(41), FMT_ISINPUT);
    EXPECT_EQ(read(path("in")), "input\n");
    EXPECT_FALSE(std::filesystem::exists(tmp));
  }
  // An input of an earlier specification is not in its way.
  uinbeg();
  ASSERT_EQ(uopen(41, path("in"), "unknown"), FMT_OK);
  EXPECT_EQ(wrtfmt(41, "(a)", "output"), FMT_OK);
  EXPECT_EQ(uclose(41), FMT_OK);
  EXPECT_EQ(read(path("in")), "output\n");
  // Nor an input reached through a link that took the output's name while
  // the output was open: the link and its file stay as they were.
  { std::ofstream(path("in2")) << "second\n"; }
  ASSERT_EQ(uopen(41, path("out2"), "unknown"), FMT_OK);
  EXPECT_EQ(wrtfmt(41, "(a)", "output"), FMT_OK);
  std::filesystem::create_symlink(path("in2"), path("out2"));
  uinput(path("out2"));
  EXPECT_EQ(uclose(41), FMT_ISINPUT);
  EXPECT_TRUE(std::filesystem::is_symlink(path("out2")));
  EXPECT_EQ(read(path("in2")), "second\n");
}

// An input of the specification read and closed before the output was
// opened is kept too, whatever kind of file the output's name is (a
// plain file, a link to it, a file of two names, which would be written
// in place), and no temporary is left; an input of an earlier
// specification is not protected.  The one update allowed replaces the
// input it names under the output name it names, while the input has not
// been read again and the specification lasts.
TEST_F(Units, AnInputReadEarlierInTheSpecificationIsKept) {
  const auto read = [](const std::string& p) {
    std::ifstream f(p);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  const auto hidden = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) n += e.path().filename().string()[0] == '.';
    return n;
  };
  // Read `in` as an input, then write `out` and close it.
  const auto cycle = [&](const std::string& in, const std::string& out) {
    EXPECT_EQ(uopen(44, in, "old"), FMT_OK);
    std::string rec;
    EXPECT_EQ(urdrec(44, rec), FMT_OK);
    uclose(44);
    EXPECT_EQ(uopen(45, out, "unknown"), FMT_OK);
    EXPECT_EQ(wrtfmt(45, "(a)", "output"), FMT_OK);
    return uclose(45);
  };
  struct Case {
    const char* kind;
    const char* out;  // the output's name for the input "in"
  } cases[] = {{"plain", "in"}, {"link", "link"}, {"second name", "hard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    { std::ofstream(path("in")) << "input\n"; }
    const std::string kind = c.kind;
    if (kind == "link") std::filesystem::create_symlink(path("in"), path("link"));
    if (kind == "second name") std::filesystem::create_hard_link(path("in"), path("hard"));
    uinbeg();
    EXPECT_EQ(cycle(path("in"), path(c.out)), FMT_ISINPUT);
    EXPECT_EQ(read(path("in")), "input\n");
    EXPECT_EQ(read(path(c.out)), "input\n");
    EXPECT_EQ(std::filesystem::is_symlink(path("link")), kind == "link");
    EXPECT_EQ(std::filesystem::hard_link_count(path("in")), kind == "second name" ? 2u : 1u);
    EXPECT_EQ(hidden(), 0);
    EXPECT_TRUE(uwfail());
  }

  // The update: allowed once, for its output name only, and lapsed by a
  // read after it or by the next specification.
  const auto update = [&](const char* out, bool reread, bool newspec) {
    { std::ofstream(path("mdl")) << "model\n"; }
    uinbeg();
    EXPECT_EQ(uopen(44, path("mdl"), "old"), FMT_OK);
    uclose(44);
    uupdat(path("mdl"), path("mdl"));
    if (reread) {
      EXPECT_EQ(uopen(44, path("mdl"), "old"), FMT_OK);
      uclose(44);
    }
    if (newspec) uinbeg();
    EXPECT_EQ(uopen(45, path(out), "unknown"), FMT_OK);
    EXPECT_EQ(wrtfmt(45, "(a)", "saved"), FMT_OK);
    return uclose(45);
  };
  EXPECT_EQ(update("mdl", false, false), FMT_OK);
  EXPECT_EQ(read(path("mdl")), "saved\n");
  // Read again after the permission: refused.
  EXPECT_EQ(update("mdl", true, false), FMT_ISINPUT);
  EXPECT_EQ(read(path("mdl")), "model\n");
  // Another output name on the same file (a link to it): refused.
  std::filesystem::create_symlink(path("mdl"), path("other"));
  EXPECT_EQ(update("other", false, false), FMT_ISINPUT);
  EXPECT_EQ(read(path("mdl")), "model\n");
  // A new specification: the file is no input of it, the output replaces it.
  EXPECT_EQ(update("mdl", false, true), FMT_OK);
  EXPECT_EQ(read(path("mdl")), "saved\n");
  EXPECT_EQ(hidden(), 0);
}

// A file replaced by a temporary keeps its permissions, and a new file
// gets those the mask gives, whatever the mask makes of a new temporary.
TEST_F(Units, AReplacementKeepsThePermissionsOfTheFileWhateverTheMask) {
  struct Case {
    mode_t mask;
    int mode;  // of the existing file; -1: no file yet
    mode_t expect;
  };
  const Case cases[] = {
      {022, 0644, 0644}, {077, 0644, 0644}, {0, 0640, 0640}, {022, 0600, 0600},
      {027, 0755, 0755}, {022, -1, 0644},   {077, -1, 0600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.mode));
    const std::string f = path("perm");
    std::filesystem::remove(f);
    if (c.mode >= 0) {
      { std::ofstream(f) << "old\n"; }
      ASSERT_EQ(::chmod(f.c_str(), static_cast<mode_t>(c.mode)), 0);
    }
    const mode_t was = ::umask(c.mask);
    ASSERT_EQ(uopen(43, f, "unknown"), FMT_OK);
    EXPECT_EQ(wrtfmt(43, "(a)", "new"), FMT_OK);
    EXPECT_EQ(uclose(43), FMT_OK);
    ::umask(was);
    struct stat st {};
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.expect);
  }
}

// An output's temporary is known as that output when it is named, also
// after the first write moved an existing file's unit onto a temporary;
// and an input longer than its stream's buffer is read whole.
TEST_F(Units, TheFilesOfOpenUnitsAreKnownByIdentity) {
  { std::ofstream(path("exists")) << "old\n"; }
  ASSERT_EQ(uopen(44, path("fresh"), "unknown"), FMT_OK);
  ASSERT_EQ(uopen(45, path("exists"), "unknown"), FMT_OK);
  EXPECT_EQ(uoutof(uwhere(44)), 44);
  EXPECT_EQ(uoutof(path("exists")), 45);
  EXPECT_EQ(wrtfmt(45, "(a)", "new"), FMT_OK);
  ASSERT_NE(uwhere(45), path("exists"));
  EXPECT_EQ(uoutof(uwhere(45)), 45);
  EXPECT_EQ(uoutof(path("exists")), 45);
  EXPECT_EQ(uclose(45), FMT_OK);
  EXPECT_EQ(uoutof(path("exists")), -1);

  std::string all;
  for (int i = 1; i <= 3000; ++i) all += "record " + std::to_string(i) + "\n";
  { std::ofstream(path("long")) << all; }
  ASSERT_EQ(uopen(46, path("long"), "old"), FMT_OK);
  std::string rec, back;
  while (urdrec(46, rec) == FMT_OK) back += rec + "\n";
  EXPECT_EQ(back, all);
}

// A process that ends by exit with an output still open (its static
// destructors run, then the C library writes out the open streams) leaves
// what was written in the output's temporary whole: the unit's buffer
// outlives its stream.
TEST_F(Units, AnOutputOpenAtExitIsWrittenOutWhole) {
  const std::string line = "a record held in the stream's buffer when the process ends";
  EXPECT_EXIT(
      {
        if (uopen(47, path("open"), "unknown") != FMT_OK) std::_Exit(2);
        wrtfmt(47, "(a)", line);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  int temporaries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().find(".hvtmp") == std::string::npos) continue;
    ++temporaries;
    std::ifstream f(e.path());
    const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, line + "\n");
  }
  EXPECT_EQ(temporaries, 1);
  EXPECT_FALSE(std::filesystem::exists(path("open")));  // never renamed: not closed
}

TEST_F(Units, ReadOnlyFilesOpenOld) {
  { std::ofstream(path("ro")) << "data\n"; }
  std::filesystem::permissions(path("ro"), std::filesystem::perms::owner_read);
  ASSERT_EQ(uopen(33, path("ro"), "old"), FMT_OK);
  std::string rec;
  EXPECT_EQ(urdrec(33, rec), FMT_OK);
  EXPECT_EQ(rec, "data");
}

TEST(InternalFiles, WriteIntoAFixedBufferAndReadFromText) {
  std::string buf(8, '#');
  EXPECT_EQ(wrtint(buf, "(i2.2,'.',i2.2)", 5, 7), FMT_OK);
  EXPECT_EQ(buf, "05.07   ");
  std::string small(3, '#');
  EXPECT_EQ(wrtint(small, "(i5)", 12345), FMT_OVERFLOW);
  EXPECT_EQ(small, "###");
  int a = 0, b = 0;
  EXPECT_EQ(rdint("12 34", "(i2,1x,i2)", a, b), FMT_OK);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  int n = 0;
  double x = 0;
  EXPECT_EQ(rdintl("7, 2.5", n, x), FMT_OK);
  EXPECT_EQ(n, 7);
  EXPECT_DOUBLE_EQ(x, 2.5);
  EXPECT_EQ(fmtstr("(a,i3)", "n=", 5), "n=  5");
  EXPECT_EQ(wrtint(buf, "(((i2)", 1), FMT_BADTMPL);
}

// An internal write into a part of a text: the record left-justified and
// blank-padded over exactly that part, the text around it untouched; a
// record longer than the part, a second record, a fault or a part outside
// the text leave the text as it was.
TEST(InternalFiles, WriteIntoAPartOfAText) {
  struct Case {
    const char* tmpl;
    std::size_t pos, len;
    int st;
    const char* want;
  } cases[] = {
      {"(i3)", 2, 5, FMT_OK, "ab  7  hij"},
      {"(i5)", 2, 5, FMT_OK, "ab    7hij"},
      {"(i6)", 2, 5, FMT_OVERFLOW, "abcdefghij"},
      {"(i1,/,i1)", 2, 5, FMT_OVERFLOW, "abcdefghij"},
      {"(1x,i1)", 0, 10, FMT_OK, " 7        "},
      {"(i2)", 8, 2, FMT_OK, "abcdefgh 7"},
      {"(i2)", 10, 0, FMT_OVERFLOW, "abcdefghij"},
      {"(i1)", 9, 2, FMT_OVERFLOW, "abcdefghij"},   // a part past the end of the text
      {"(i1)", 11, 0, FMT_OVERFLOW, "abcdefghij"},
      {"(a)", 3, 4, FMT_MISMATCH, "abcdefghij"},
      {"((i2", 3, 4, FMT_BADTMPL, "abcdefghij"},
  };
  for (const Case& c : cases) {
    std::string buf = "abcdefghij";
    EXPECT_EQ(wrtsub(buf, c.pos, c.len, c.tmpl, 7), c.st) << c.tmpl;
    EXPECT_EQ(buf, c.want) << c.tmpl;
  }
}

}  // namespace
