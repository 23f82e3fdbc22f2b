#!/usr/bin/env python3
"""Remake link/hotcode.txt, the code and data that runs of halvo use, in
the order the release program is to hold them (see
link/hotcode.cmake).

Usage (from the top of the source tree, after a release build):

    link/hotcode.py [build-folder [list]]   (default: build, link/hotcode.txt)

.ci/run remakes it into the build folder and reports how far the
committed list has drifted from it.

It runs the built program under valgrind's callgrind, which lists every
function a run executes, on the runs users make most: the airline example,
`-v` on a specification that only reads its series, a metafile of airline
runs, then every specification of examples/ and tests/fixtures/.  With the
program's link map (halvo.map, written by the release link) and its symbol
table it finds the input section that holds each function executed and
writes the sections in three groups:
  1. those the `-v` run executes (the start, the reading, the checks);
  2. those the airline example or its metafile add (the whole analysis);
  3. those only other specifications reach, the most used first.
Within a group the program's current order is kept.  Code the runs never
reach is not named and stays where the default script puts it.

The read-only data is listed in the same three groups: the strings and
constants of an object (merged across objects, so that a load shows no
owner) with its code as well as where a load was seen; tables in the group of the first run valgrind's
lackey sees load from them, and the tables of the program's own objects
whose code only other specifications run in the third.  A large table of which the runs read
only a few scattered pages is left where it is.

The written data (.data and .bss objects, each in a section of its own by
-fdata-sections; the libraries' by their member) is found by lackey too,
from the loads and stores of the same runs: each object the -v run, the
airline example or its metafile touches is listed in one of seven runs, in
the order the release program holds them around the boundary of .data and
.bss: the initialised data only read (on pages of its own, so that a store
never follows a load on its page), the initialised records over a page that
are written, the small initialised objects written (at the end of .data,
the first of them on the rest of the page that opens .data, which the start
writes when it fills in the addresses of the routines picked for the
processor); then the zero-initialised data only read (on the page the
loader clears past the end of the file), the small zero-initialised objects
written, the records over a page written.  The written ones go in the order
of their first store, the others in that of their first access.  A
zero-initialised object that a run loads before it stores to it is listed
with the initialised ones of its size (`data:`), in the order of its first
access, the small ones last (on the page the loader clears).  Among the
zero-initialised records over a page, one whose touched parts would
straddle fewer pages if it started a page is given a `PAGE` of its own,
where that saves pages the -v run and the airline example touch (counted
from the same traces, the records laid out one after another with their
alignments).  Data the runs never touch stays where it is.

The C and maths libraries pick some routines by the processor at start-up
(memmove, strlen, pow ...) and callgrind's simulated processor may pick
other variants than the real one; so the variants a native run picks (read
under gdb at main) are listed too, in the group of their family's variant
that ran.  A machine that picks a third variant pays a fault or two.

The list only guides placement: remaking it after the code changes keeps
runs from taking more pages than they need, and a stale list still links
and computes the same.  Needs valgrind, nm, readelf and python3 (gdb for
the native variants); takes about a minute (several runs at once).
"""
import bisect
import collections
import concurrent.futures
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

SRC = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GENERIC = {".text", ".text.unlikely", ".text.startup", ".text.hot", ".text.exit"}


def read_map(path, outs):
    """Input sections placed in the output sections `outs` (a name ending
    in .hvhot stands for its numbered followers too, .hvhot2 ...):
    (address, size, file, name), by address."""
    secs = []
    with open(path, errors="replace") as f:
        lines = f.read().split("\n")
    try:
        i = lines.index("Linker script and memory map")
    except ValueError:
        sys.exit("hotcode: %s is not a link map" % path)
    out = None
    pend = None
    for line in lines[i + 1:]:
        m = re.match(r"^(\.\S+)\s", line + " ")
        if m:
            out = m.group(1)
            pend = None
            continue
        if re.sub(r"(\.hvhot)[0-9]+$", r"\1", out or "") not in outs:
            continue
        m = re.match(r"^ (\.\S+)\s*$", line)
        if m:
            pend = m.group(1)
            continue
        m = re.match(r"^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
        if m:
            name, addr, size, fil = m.group(1), int(m.group(2), 16), int(m.group(3), 16), m.group(4)
        else:
            m = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$", line)
            if not (m and pend):
                pend = None
                continue
            name, addr, size, fil = pend, int(m.group(1), 16), int(m.group(2), 16), m.group(3)
        pend = None
        if size > 0:
            secs.append((addr, size, fil.strip(), name))
    secs.sort()
    return secs


def read_symbols(binary):
    """Code symbols of the program: name -> [addresses]."""
    out = subprocess.run(["nm", "--defined-only", binary], capture_output=True,
                         text=True, check=True).stdout
    syms = collections.defaultdict(list)
    for line in out.split("\n"):
        p = line.split()
        if len(p) == 3 and p[1] in "tTiWw":
            syms[p[2]].append(int(p[0], 16))
    return syms


def gotplt_end(path):
    """Where the output section .got.plt of the link map ends (0 where it
    has none)."""
    with open(path, errors="replace") as f:
        for line in f:
            m = re.match(r"^\.got\.plt\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)", line)
            if m:
                return int(m.group(1), 16) + int(m.group(2), 16)
    return 0


def callgrind(binary, args, cwd, outfile):
    """The functions one run executes (mangled names)."""
    subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no",
                    "--callgrind-out-file=" + outfile, binary] + args,
                   cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=1800)
    names = {}
    with open(outfile, errors="replace") as f:
        for line in f:
            m = re.match(r"^c?fn=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
            if m and m.group(2):
                names[m.group(1)] = re.sub(r"'\d+$", "", m.group(2))
    return set(names.values())


def data_trace(binary, args, cwd, rlo, rhi, wlo, whi):
    """What one run does to the program's data, by valgrind's lackey: the
    addresses from rlo to rhi (the read-only data) it loads, and for the
    written data (wlo to whi) each address it loads and each it stores to,
    in the order of their first access: (reads, [(stored, address)]).  The
    trace is cut down to first accesses by grep and awk before it is read."""
    cmd = ("valgrind --tool=lackey --trace-mem=yes --log-fd=9 %s %s 9>&1 >/dev/null 2>&1"
           " | LC_ALL=C grep -E '^ [LSM] 0' | cut -c2- | LC_ALL=C awk -F, '!s[$1]++ {print $1}'"
           % (shlex.quote(binary), " ".join(shlex.quote(x) for x in args)))
    out = subprocess.run(cmd, shell=True, cwd=cwd, capture_output=True, text=True,
                         timeout=3600).stdout
    reads, touched = set(), []
    for line in out.split("\n"):
        p = line.split()
        if len(p) != 2:
            continue
        x = int(p[1], 16)
        if rlo <= x < rhi and p[0] == "L":
            reads.add(x)
        elif wlo <= x < whi:
            touched.append((p[0] != "L", x))
    return reads, touched


def runs(binary, work):
    """(label, group, args, folder) of every run measured."""
    air = os.path.join(work, "air")
    os.makedirs(air)
    for f in ("airline.spc", "ukdriverdeaths.dat"):
        shutil.copy(os.path.join(SRC, "examples", f), air)
    with open(os.path.join(air, "sonly.spc"), "w") as f:
        f.write('series{ title = "UK driver deaths" start = 1969.1 period = 12\n'
                '  file = "ukdriverdeaths.dat" }\n')
    with open(os.path.join(air, "air.mta"), "w") as f:
        f.write("".join("airline a%d\n" % k for k in range(1, 4)))
    # Each run in a folder of its own, so that runs at once see the same
    # files whatever their order; a run again over its own outputs takes
    # the paths of files that exist.
    todo = []
    for label, g, args, again in (("-v", 1, ["sonly", "-v"], False),
                                  ("-v again", 1, ["sonly", "-v"], True),
                                  ("airline", 2, ["airline"], False),
                                  ("airline again", 2, ["airline"], True),
                                  ("metafile", 2, ["-m", "air"], False)):
        d = os.path.join(work, label.replace(" ", "_").replace("-", ""))
        shutil.copytree(air, d)
        if again:
            subprocess.run([binary] + args, cwd=d, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        todo.append((label, g, args, d))
    k = 0
    for top in ("examples", os.path.join("tests", "fixtures")):
        for dirpath, _, files in sorted(os.walk(os.path.join(SRC, top))):
            for f in sorted(files):
                if f.endswith(".spc"):
                    k += 1
                    todo.append((os.path.join(dirpath, f), 3,
                                 [f[:-4], os.path.join(work, "o%d" % k)], dirpath))
    return todo


NATIVE_START = ("frame_dummy", "_dl_new_object", "_dl_lookup_symbol_x",
                "_dl_lookup_direct", "_dl_setup_hash", "__minimal_malloc",
                "__minimal_calloc")
MERGED = re.compile(r"\.(str|cst)[0-9]+(\.[0-9]+)?$")
VARIANT = re.compile(r"sse|avx|evex|fma|erms|rtm|vzeroupper")
PGSIZE = 4096
# The output sections that hold written data, and the names of input
# sections that do not tell whose object they hold.
WOUTS = (".data.hvfirst", ".data", ".data.hvhot", ".bss", ".bss.hvhot")
DGENERIC = {".data", ".bss", ".data.rel", ".data.rel.local", ".data1"}
# The runs of written-data entries, in the list's order: (title, the line
# that opens them: PAGE for a page of their own, FIRST for the start of
# .data).  The .data ones end that section and the .bss ones start the
# next, so that the small objects written by both meet on the pages around
# the boundary, between the large records written; the zero-initialised
# data only read lies on the boundary page itself, which the loader writes
# when it clears the page's end past the file.
WCLASSES = {
    "fdata": ("small initialised objects the runs write, opening .data", "FIRST"),
    "rdata": ("initialised data the runs only read, apart from the written", "PAGE"),
    "bdata": ("initialised records over a page the runs write", "PAGE"),
    "adata": ("small initialised objects the runs write, at the end of .data", None),
    "rbss": ("zero-initialised data the runs only read, at the start of .bss", None),
    "abss": ("small zero-initialised objects the runs write", None),
    "bbss": ("zero-initialised records over a page the runs write", "PAGE"),
}


def section_aligns(build):
    """The alignment of every section of the program's own objects:
    (member, section name) -> bytes."""
    out = subprocess.run(["readelf", "-SW", os.path.join(build, "libhalvocore.a")],
                         capture_output=True, text=True).stdout
    aligns, member = {}, None
    for line in out.split("\n"):
        m = re.match(r"^File: .*\((.*)\)$", line)
        if m:
            member = m.group(1)
            continue
        m = re.match(r"^\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+[0-9a-f]+\s+[0-9a-f]+\s+[0-9a-f]+.*\s(\d+)$", line)
        if m and member:
            aligns[member, m.group(1)] = int(m.group(2))
    return aligns


def page_starts(order, wsecs, aligns, woffs):
    """The records of one run of the list (in its order, from a page
    start) that are better started on a page of their own: laid out one
    after another, a record whose parts the runs touch straddles pages that
    it would not on a page start, and the pages the -v run and the airline
    example touch are counted with and without each start, record by
    record (a start that saves none is not taken: it would only part a
    record's touched end from the next one's touched start)."""
    def align(i):
        m = re.search(r"\(([^()]*)\)$", wsecs[i][2])
        return aligns.get((m.group(1) if m else None, wsecs[i][3]), 32)

    def pages(paged):
        a, touched = 0, {k: set() for k in woffs}
        for i in order:
            al = PGSIZE if i in paged else align(i)
            a = (a + al - 1) // al * al
            for k, offs in woffs.items():
                touched[k].update((a + o) >> 12 for o in offs.get(i, ()))
            a += wsecs[i][1]
        return sum(len(t) for t in touched.values())

    paged = set()
    best = pages(paged)
    for i in order[1:]:
        n = pages(paged | {i})
        if n < best:
            paged.add(i)
            best = n
    return paged


def variant_family(fil):
    """The family of a processor-picked variant of the C or maths library
    (`memmove` of libc.a(memmove-evex-unaligned-erms.o), `e_pow` of
    libm-2.36.a(e_pow-fma.o) and of its plain e_pow.o), or None."""
    m = re.match(r"^(?:.*/)?(libc\.a|libm[-.0-9]*\.a)\(([a-z0-9_]+)(?:-([^()]*))?\.o\)$", fil)
    if not m or (m.group(3) and not VARIANT.search(m.group(3))):
        return None
    return m.group(1) + ":" + m.group(2)


def picked_variants(binary):
    """Addresses of the routines the start-up of a native run picked for the
    processor-dependent calls (the targets of the IRELATIVE slots, read at
    main under gdb); empty without gdb."""
    rel = subprocess.run(["readelf", "-rW", binary], capture_output=True, text=True).stdout
    slots = [l.split()[0] for l in rel.split("\n") if "IRELATIVE" in l]
    if not slots or not shutil.which("gdb"):
        print("hotcode: no gdb: the variants this processor picks are not listed", file=sys.stderr)
        return []
    cmd = ["gdb", "-nx", "-batch", "-ex", "break main", "-ex", "run -v < /dev/null > /dev/null"]
    for o in slots:
        cmd += ["-ex", "x/gx 0x" + o]
    try:
        out = subprocess.run(cmd + [binary], capture_output=True, text=True, timeout=120).stdout
    except subprocess.TimeoutExpired:
        return []
    return [int(m, 16) for m in re.findall(r"^0x[0-9a-f]+(?: <[^>]*>)?:\s+0x([0-9a-f]+)", out, re.M)]


def entry(fil, name, qualified=False):
    """The list line of one input section, or None where it cannot be named;
    qualified: named with its file even where the name is the function's
    (the read-only data of an object has the same section names as every
    other object's)."""
    m = re.match(r"^(?:.*/)?([^/()]+\.a)\(([^()]+)\)$", fil)
    if m:
        arch, member = m.group(1), m.group(2)
        if arch == "libhalvocore.a" and name not in GENERIC and not qualified:
            return name
        # A versioned archive name (libm-2.36.a) is matched whatever its version.
        arch = re.sub(r"-[0-9][0-9.]*\.a$", "-*.a", arch)
        return "%s:%s %s" % (arch, member, name)
    base = os.path.basename(fil)
    if base.endswith(".o") and name not in GENERIC and not qualified:
        return name
    if base.endswith(".o"):
        return "%s %s" % (base, name)
    return None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    listf = sys.argv[2] if len(sys.argv) > 2 else os.path.join(SRC, "link", "hotcode.txt")
    binary = os.path.abspath(os.path.join(build, "halvo"))
    mapf = os.path.join(build, "halvo.map")
    for p in (binary, mapf):
        if not os.path.exists(p):
            sys.exit("hotcode: %s missing (a release build writes it)" % p)
    for tool in ("valgrind", "nm", "readelf"):
        if not shutil.which(tool):
            sys.exit("hotcode: %s is needed and not found" % tool)
    secs = read_map(mapf, (".text", ".text.hvhot"))
    starts = [s[0] for s in secs]
    rsecs = read_map(mapf, (".rodata", ".rodata.hvhot"))
    rstarts = [s[0] for s in rsecs]
    rlo = min(s[0] for s in rsecs)
    rhi = max(s[0] + s[1] for s in rsecs)
    wsecs = read_map(mapf, WOUTS)
    wstarts = [s[0] for s in wsecs]
    wlo = min(s[0] for s in wsecs)
    whi = max(s[0] + s[1] for s in wsecs)
    syms = read_symbols(binary)

    def sections_of(fn):
        out = []
        for a in syms.get(fn, []):
            i = bisect.bisect_right(starts, a) - 1
            if i >= 0 and a < secs[i][0] + secs[i][1]:
                out.append(i)
        return out

    work = tempfile.mkdtemp(prefix="hotcode_")
    try:
        todo = runs(binary, work)
        group = {}      # section index -> its group
        added = collections.Counter()
        uses = collections.Counter()
        jobs = min(6, os.cpu_count() or 1)
        rgroup = {}     # read-only data section index -> its group
        rpages = collections.defaultdict(set)   # -> the pages of it read
        wfirst = {}     # written data section index -> (group, run, place of first access)
        wstore = {}     # -> (group, run, place of first store), of those stored to
        # -> the offsets in it that the -v run and the airline example touch
        woffs = {"-v": collections.defaultdict(set), "airline": collections.defaultdict(set)}
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            futs = [(t, pool.submit(callgrind, binary, t[2], t[3],
                                    os.path.join(work, "cg%d.out" % n)))
                    for n, t in enumerate(todo)]
            # In a copy of the run's folder: the two tools' runs at once
            # would see each other's files.
            dfuts = []
            for t in todo:
                if t[1] < 3:
                    shutil.copytree(t[3], t[3] + "_lk")
                    dfuts.append((t, pool.submit(data_trace, binary, t[2], t[3] + "_lk",
                                                 rlo, rhi, wlo, whi)))
            for (label, g, _, _), fut in futs:
                fns = fut.result()
                print("hotcode: %-60s %5d functions" % (label[-60:], len(fns)), file=sys.stderr)
                for fn in fns:
                    for i in sections_of(fn):
                        group[i] = min(group.get(i, 9), g)
                        uses[i] += 1
            for n, ((label, g, _, _), fut) in enumerate(dfuts):
                reads, touched = fut.result()
                print("hotcode: %-60s %5d data bytes read, %d written data addresses"
                      % (label[-60:], len(reads), len(touched)), file=sys.stderr)
                for x in reads:
                    i = bisect.bisect_right(rstarts, x) - 1
                    if i >= 0 and x < rsecs[i][0] + rsecs[i][1]:
                        rgroup[i] = min(rgroup.get(i, 9), g)
                        rpages[i].add(x >> 12)
                for k, (stored, x) in enumerate(touched):
                    i = bisect.bisect_right(wstarts, x) - 1
                    if i >= 0 and x < wsecs[i][0] + wsecs[i][1]:
                        if label in woffs:
                            woffs[label][i].add(x - wsecs[i][0])
                        if i not in wfirst or (g, n) < wfirst[i][:2]:
                            wfirst[i] = (g, n, k, stored)
                        if stored and (i not in wstore or (g, n) < wstore[i][:2]):
                            wstore[i] = (g, n, k)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # What a native start-up runs and one under valgrind does not: valgrind
    # hands the program no vDSO, so the C library's setting up of it (an
    # object record, a symbol lookup, their small allocator) never runs there.
    for fn in NATIVE_START:
        for i in sections_of(fn):
            group[i] = 1

    # The variants the processor of this machine takes, beside those
    # callgrind's processor took, in the group of the family that ran.
    fgroup = {}
    picked = {}
    for i, g in group.items():
        k = variant_family(secs[i][2])
        if k:
            fgroup[k] = min(fgroup.get(k, 9), g)
    for a in picked_variants(binary):
        i = bisect.bisect_right(starts, a) - 1
        if i >= 0 and a < secs[i][0] + secs[i][1] and i not in group:
            k = variant_family(secs[i][2])
            if k in fgroup:
                group[i] = fgroup[k]
                added[group[i]] += secs[i][1]
                picked[secs[i][2]] = group[i]
    # Their data (constants, tables) with them: valgrind read their
    # family's other variant's.
    for i, r in enumerate(rsecs):
        if r[2] in picked:
            rgroup[i] = min(rgroup.get(i, 9), picked[r[2]])

    # Strings and constants are merged across objects (one copy of each
    # within an output section), so a load from one is no sign of whose it
    # was: those of an object go with its code too, in the group of its
    # code that runs first (beside the copy the load was seen in).  The tables of the program's own objects whose code
    # only other specifications run follow, unmeasured.
    fgrp = {}
    for i, g in group.items():
        fgrp[secs[i][2]] = min(fgrp.get(secs[i][2], 9), g)
    for i, r in enumerate(rsecs):
        if MERGED.search(r[3]):
            if r[2] in fgrp:
                rgroup[i] = min(rgroup.get(i, 9), fgrp[r[2]])
        elif r[2] in fgrp and r[2].startswith("libhalvocore.a("):
            rgroup.setdefault(i, 3)

    # A large table of which runs read a few scattered pages (the spectral
    # tables of every grid, the C library's character classes) would only
    # part the data they read densely: it stays where it is.
    for i, pages in rpages.items():
        span = ((rsecs[i][0] + rsecs[i][1] - 1) >> 12) - (rsecs[i][0] >> 12) + 1
        if span > 8 and 2 * len(pages) < span:
            del rgroup[i]

    lines, seen, size = [], set(), collections.Counter()
    order = sorted(group, key=lambda i: (group[i], -uses[i] if group[i] == 3 else 0, secs[i][0]))
    for kind, tab, grp in (("text", secs, group), ("data", rsecs, rgroup)):
        if kind == "data":
            order = sorted(rgroup, key=lambda i: (rgroup[i], rsecs[i][0]))
        for i in order:
            e = entry(tab[i][2], tab[i][3], kind == "data")
            if e and e not in seen:
                seen.add(e)
                lines.append(((kind, grp[i]), e))
                size[kind, grp[i]] += tab[i][1]
    # The written data: each object the runs touch in one of seven runs of
    # entries; the data only read in the order of the first access, the
    # written in the order of the first store, so that a page's first
    # access is mostly a store (a load first maps the page once to read and
    # again to write).  A zero-initialised object a run loads before it
    # stores to it (a guard, a table looked up before it is filled, a mark
    # read by the reset that then moves it) goes with the initialised data
    # of its size: there a first load maps the pages around it too, in .bss
    # it maps a page of zeros that the store then copies.
    wclass = {}
    loaded = set()      # zero-initialised, loaded first and stored to later
    for i in wfirst:
        name = wsecs[i][3]
        if not name.startswith((".data", ".bss")) or name.startswith(".data.rel.ro"):
            continue
        bss = name.startswith(".bss")
        if i in wstore and bss and not wfirst[i][3]:
            loaded.add(i)
            bss = False
        if i not in wstore:
            wclass[i] = "rbss" if bss else "rdata"
        elif wsecs[i][1] <= PGSIZE:
            wclass[i] = "abss" if bss else "adata"
        else:
            wclass[i] = "bbss" if bss else "bdata"
    # The first written small objects open .data, on the rest of the page
    # that the table of the processor-picked routines' addresses (.got.plt)
    # ends on: the start writes it before main.
    room = PGSIZE - (gotplt_end(mapf) % PGSIZE)
    if room < PGSIZE:
        for i in sorted((i for i in wclass if wclass[i] == "adata" and i not in loaded),
                        key=lambda i: wstore[i]):
            need = (wsecs[i][1] + 31) // 32 * 32
            if need + 64 <= room:
                room -= need
                wclass[i] = "fdata"
    aligns = section_aligns(build)
    for c in WCLASSES:
        # The small ones loaded first close .data, on the page the loader
        # writes when it clears the page's end past the file: there neither
        # the load nor the store takes a fault of its own.
        order = sorted((i for i in wclass if wclass[i] == c),
                       key=lambda i: (c == "adata" and i in loaded,
                                      (wfirst if c[0] == "r" or i in loaded else wstore)[i][:3]))
        paged = page_starts(order, wsecs, aligns, woffs) if c == "bbss" else set()
        for i in order:
            name, fil = wsecs[i][3], wsecs[i][2]
            if i in paged:
                lines.append(((c, 0), "PAGE"))
            e = entry(fil, name, name in DGENERIC or "_GLOBAL__N_" in name)
            if e and i in loaded:
                e = "data: " + e
            if e and e not in seen:
                seen.add(e)
                lines.append(((c, 0), e))
                size[c, 0] += wsecs[i][1]
    head = ["# The code and data runs of halvo use, in the order the release program",
            "# holds them: one input section a line, `<section>` of the program's own",
            "# code or data or `<file> <section>` (`<archive>:<member> <section>`) of",
            "# anything else; `PAGE` starts the data after it on a page of its own,",
            "# `FIRST` opens .data with it, `data: <entry>` places a zero-initialised",
            "# object with the initialised.",
            "# Made by link/hotcode.py (which says how); read by link/hotcode.cmake."]
    titles = {1: "of the -v run of a specification that only reads its series",
              2: "added by the airline example and a metafile of it",
              3: "added by other specifications"}
    body, last = [], None
    for g, e in lines:
        if g != last:
            body.append("")
            if g[0] in WCLASSES:
                body.append("# %s (%d bytes)" % (WCLASSES[g[0]][0], size[g]))
                if WCLASSES[g[0]][1]:
                    body.append(WCLASSES[g[0]][1])
            else:
                body.append("# %s %s (%d bytes)" % ("code" if g[0] == "text" else "read-only data",
                                                   titles[g[1]], size[g]))
            last = g
        body.append(e)
    with open(listf, "w") as f:
        f.write("\n".join(head + body) + "\n")
    print("hotcode: %d sections, bytes by group %s (code variants this processor picks %s)"
          % (len(lines), dict(size), dict(added)), file=sys.stderr)


if __name__ == "__main__":
    main()
