#!/usr/bin/python3
"""Makes the golden rows: the shown texts of a few hundred rows per substance
and unit system, every pair type and phase, the edges of the ranges and the
band around the critical point, as the build given prints them. Run it only
to accept a deliberate change of shown digits, and say why in the commit:

    /usr/bin/python3 tests/golden/make_golden.py build/bin [more-rows.txt ...]

The refrigerant rows are chosen from the full sweep's grid (sweep --full
--dump), Steam's, moist air's and the ideal gases' from grids of their own;
each set is a batch input NAME.in and the CSV props prints for it, NAME.out.
kept-rows.txt beside it, and any further files given, name sweep rows to
keep as well (lines as the dump names them, "R134a SI T=25 p=0.1"): rows
that a loosened tolerance or a coarser search would change.
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def props(bin_dir, args, lines):
    run = subprocess.run([os.path.join(bin_dir, "props"), *args, "--batch", "-", "--jobs", "1"],
                         input="".join(l + "\n" for l in lines), capture_output=True, text=True)
    return run.stdout


def write_set(bin_dir, name, args, lines):
    with open(os.path.join(HERE, name + ".in"), "w") as f:
        f.write("# props " + " ".join(args) + " --batch\n")
        f.writelines(l + "\n" for l in lines)
    with open(os.path.join(HERE, name + ".out"), "w") as f:
        f.write(props(bin_dir, args, lines))


def every(items, count):
    """count items spread evenly over a list, in its order."""
    if len(items) <= count:
        return list(items)
    return [items[(i * len(items)) // count] for i in range(count)]


def parse_dump_line(line):
    case, *cells = line.rstrip("\n").split("|")
    fluid, units, known, second = case.split(" ")
    return fluid, units, known, second, [c.strip() for c in cells]


def batch_line(known, second):
    k, kv = known.split("=", 1)
    s, sv = second.split("=", 1)
    return f"{k},{kv},{ {'t': 'T', 'p': 'P'}.get(s, s) },{sv}"


CRITICAL = {("R134a", "SI"): (101.029, 4.056), ("R134a", "English"): (213.852, 588.27),
            ("R12", "SI"): (111.8, 4.125), ("R12", "English"): (233.24, 598.28)}


def refrigerant_sets(bin_dir, dump, extra):
    groups, near = {}, {}
    keep = {}
    for line in open(dump):
        fluid, units, known, second, cells = parse_dump_line(line)
        key = (fluid, units)
        pair = known.split("=")[0] + "," + second.split("=")[0]
        x = cells[6]
        phase = "invalid" if x == "Invalid" else "liquid" if x == "CL Approx" else "mixture" if x else "vapour"
        groups.setdefault((key, pair, phase), []).append((known, second))
        if phase != "invalid":
            Tc, Pc = CRITICAL[key]
            T, P = float(cells[0]), float(cells[1])
            span = 5 if units == "SI" else 9
            if abs(T - Tc) <= span or abs(P / Pc - 1) <= 0.03:
                near.setdefault(key, []).append((known, second))
        keep.setdefault(key, [])
    for name in extra:
        keep_line = name.strip()
        if keep_line and not keep_line.startswith("#"):
            fluid, units, known, second = keep_line.split(" ")
            keep[(fluid, units)].append((known, second))
    for key in sorted(keep):
        rows = []
        for (k, pair, phase), cases in sorted(groups.items()):
            if k == key:
                rows += every(cases, 4 if phase == "invalid" else 12)
        rows += every(near.get(key, []), 80)
        rows += keep[key]
        seen, lines = set(), []
        for known, second in rows:
            l = batch_line(known, second)
            if l not in seen:
                seen.add(l)
                lines.append(l)
        fluid, units = key
        write_set(bin_dir, f"{fluid}-{units}", [fluid, "--units", units], lines)


def csv_rows(text):
    out = []
    for line in text.splitlines()[1:]:
        out.append(line.split(","))
    return out


def steam_sets(bin_dir):
    grids = {
        "SI": ([0.01, 50, 100, 200, 300, 370, 373.9, 373.946, 374, 400, 600, 800, 801, 1000, 1500, 2000],
               [0.001, 0.01, 0.1, 1, 5, 10, 20, 22.06, 22.064, 22.1, 25, 50, 51, 100]),
        "English": ([32.02, 100, 212, 400, 600, 700, 705.1, 706, 800, 1000, 1472, 1500, 2000, 3000, 3632],
                    [0.1, 1, 14.7, 100, 500, 1000, 3000, 3200, 3201, 5000, 7250, 7300, 10000, 14500]),
    }
    for units, (temps, pressures) in grids.items():
        args = ["Steam", "--units", units]
        base = [f"T,{t},P,{p}" for t in temps for p in pressures]
        rows = csv_rows(props(bin_dir, args, base))
        lines = list(base)
        for i, r in enumerate(rows):
            if r[6] == "Invalid" or i % 2:
                continue
            T, P, v, u, h, s = r[:6]
            lines += [f"P,{P},h,{h}", f"P,{P},s,{s}", f"P,{P},u,{u}", f"P,{P},v,{v}", f"T,{T},v,{v}",
                      f"T,{T},s,{s}", f"T,{T},u,{u}", f"T,{T},h,{h}", f"P,{P},T,{T}"]
        for t in temps:
            lines += [f"T,{t},x,{x}" for x in (0, 0.5, 1)]
        for p in pressures:
            lines += [f"P,{p},x,{x}" for x in (0, 0.25, 1)]
        write_set(bin_dir, f"Steam-{units}", args, lines)


def psych_sets(bin_dir):
    for units, pressures, temps in (("SI", ["101.325", "84.5", "50"], [-100, -40, -5, 0, 3, 20, 40, 80, 150, 200]),
                                    ("English", ["14.696", "12.25", "7.3"], [-148, -40, 20, 32, 40, 70, 100, 180, 300, 392])):
        for pressure in pressures:
            args = ["Psych", "--units", units, "--pressure", pressure]
            base = [f"Tdb,{t},RH,{rh}" for t in temps for rh in (0, 10, 50, 100)]
            rows = csv_rows(props(bin_dir, args, base))
            lines = list(base)
            names = ["Tdb", "Twb", "Tdp", "RH", "W", "h", "v"]
            for r in rows:
                if r[6] == "Invalid" or not r[0]:
                    continue
                for a, b in ((0, 1), (0, 2), (0, 4), (0, 5), (0, 6), (4, 5), (4, 1), (1, 3), (2, 5), (1, 6)):
                    if r[a] and r[b]:
                        lines.append(f"{names[a]},{r[a]},{names[b]},{r[b]}")
            write_set(bin_dir, f"Psych-{units}-{pressure}", args, lines)


def gas_sets(bin_dir):
    for units in ("SI", "English"):
        for basis in ("mass", "mole"):
            lines = []
            for gas in ("Air", "N2", "O2", "H2", "CO", "CO2", "H2O", "Ar", "He", "CH4"):
                args = ["Gas", "--units", units, "--basis", basis, "--gas", gas]
                temps = [200, 300, 1000, 3000] if units == "SI" else [360, 540, 1800, 5400]
                base = [f"T,{t}" for t in temps]
                rows = csv_rows(props(bin_dir, args, base))
                one = [f"{n},{r[i]}" for r in rows[1:2] for i, n in ((1, "h"), (2, "u"), (3, "s0"), (4, "Pr"), (5, "vr"))]
                write_set(bin_dir, f"Gas-{units}-{basis}-{gas}", args, base + one)


def main():
    bin_dir = sys.argv[1]
    extra = []
    for path in [os.path.join(HERE, "kept-rows.txt"), *sys.argv[2:]]:
        extra += open(path).read().splitlines()
    with tempfile.TemporaryDirectory() as tmp:
        dump = os.path.join(tmp, "sweep.dump")
        subprocess.run([os.path.join(bin_dir, "sweep"), "--full", "--dump", dump], check=True, capture_output=True)
        refrigerant_sets(bin_dir, dump, extra)
    steam_sets(bin_dir)
    psych_sets(bin_dir)
    gas_sets(bin_dir)


if __name__ == "__main__":
    main()
