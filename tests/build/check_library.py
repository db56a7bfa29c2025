#!/usr/bin/env python3
"""Checks what libquiverline.so shows the program that loads it, from its ELF dynamic section
(read with readelf, which reads every processor's ELF files).

  check_library.py exports LIB EXPECTED
      The defined global and weak symbols of LIB's dynamic symbol table are exactly the lines of
      EXPECTED (comments with # and blank lines aside).
  check_library.py needed LIB TABLE LIBDIR...
      Every NEEDED entry of LIB is a first word of TABLE, and every undefined symbol LIB uses (weak
      ones aside) is defined by one of those libraries, looked for in the LIBDIRs: nothing is left
      for the loading program to provide.
  check_library.py unfused LIB OBJDUMP
      LIB (an arm64 build) holds no fused multiply-add instruction: the build keeps a*b+c as two
      roundings, as x86-64 computes it.
Prints what it found; exits 1 with the faults listed.
"""
import os
import re
import subprocess
import sys


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True, text=True).stdout


def dynamic_symbols(path):
    """(defined, undefined): defined global/weak names, undefined non-weak names (versions cut)."""
    defined, undefined = set(), set()
    for line in readelf("--dyn-syms", path).splitlines():
        fields = line.split()
        # Num: Value Size Type Bind Vis Ndx Name
        if len(fields) < 8 or not fields[0].rstrip(":").isdigit():
            continue
        bind, ndx, name = fields[4], fields[6], fields[7]
        name = re.split(r"@", name)[0]
        if not name or bind not in ("GLOBAL", "WEAK"):
            continue
        if ndx == "UND":
            if bind == "GLOBAL":
                undefined.add(name)
        elif ndx != "ABS":
            defined.add(name)
    return defined, undefined


def needed(path):
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", readelf("-d", path))


def table_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.split() for line in f if line.strip() and not line.lstrip().startswith("#")]


def check_exports(lib, expected_path):
    expected = {fields[0] for fields in table_lines(expected_path)}
    exported, _ = dynamic_symbols(lib)
    print(f"{os.path.basename(lib)} exports: {' '.join(sorted(exported)) or '(nothing)'}")
    faults = [f"exported but not in {os.path.basename(expected_path)}: {name}"
              for name in sorted(exported - expected)]
    faults += [f"expected but not exported: {name}" for name in sorted(expected - exported)]
    return faults


def find_library(name, dirs):
    for folder in dirs:
        candidate = os.path.join(folder, name)
        if os.path.exists(candidate):
            return os.path.realpath(candidate)
    return None


def check_needed(lib, table_path, dirs):
    table = {fields[0]: fields[1:] for fields in table_lines(table_path)}
    faults = []
    provided = set()
    for name in needed(lib):
        where = table.get(name)
        print(f"NEEDED {name}: " + (" ".join(where) if where else "not in the table"))
        if where is None:
            faults.append(f"NEEDED {name} is not in {os.path.basename(table_path)}")
        path = find_library(name, dirs)
        if path is None:
            faults.append(f"NEEDED {name} is in none of {' '.join(dirs)}")
            continue
        provided |= dynamic_symbols(path)[0]
    _, undefined = dynamic_symbols(lib)
    if not needed(lib) or not undefined:
        faults.append("no NEEDED entry or no undefined symbol read: is this a shared library?")
    missing = sorted(undefined - provided)
    print(f"{len(undefined)} undefined symbols, {len(undefined) - len(missing)} found in the NEEDED libraries")
    faults += [f"undefined and in no NEEDED library: {name}" for name in missing]
    return faults


FUSED = re.compile(r"\s(fmadd|fmsub|fnmadd|fnmsub)\s")


def check_unfused(lib, objdump):
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", lib], check=True, capture_output=True,
                             text=True).stdout
    instructions = sum(1 for line in listing.splitlines() if re.match(r"\s+[0-9a-f]+:\t", line))
    fused = [line.strip() for line in listing.splitlines() if FUSED.search(line)]
    print(f"{os.path.basename(lib)}: {instructions} instructions, {len(fused)} fused multiply-adds")
    faults = [] if instructions else ["no instruction read: is this an arm64 library?"]
    return faults + [f"fused: {line}" for line in fused[:20]]


def main(argv):
    if len(argv) >= 4 and argv[1] == "exports":
        faults = check_exports(argv[2], argv[3])
    elif len(argv) >= 5 and argv[1] == "needed":
        faults = check_needed(argv[2], argv[3], argv[4:])
    elif len(argv) == 4 and argv[1] == "unfused":
        faults = check_unfused(argv[2], argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in faults:
        print("FAULT " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
