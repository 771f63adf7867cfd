#!/usr/bin/env python3
"""Lists the cases of a GoogleTest program and writes the ctest lines that
run them: one test per case (or per suite or source file), named
<prefix>/<file>/<Suite>.<Case>, the file being the source file without
"_test.cpp".

    BrtTestDiscover.py --exe PROGRAM --prefix FOLDER --split case|suite|file
                       [--out LIST.cmake] [--env "A=1;B=2"]

Without --out it only lists, and fails when the program cannot list its
cases (the test that shows a failed listing).
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def listing(exe, env):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "list.json")
        run = subprocess.run([exe, "--gtest_list_tests", "--gtest_output=json:" + out], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        if run.returncode != 0 or not os.path.exists(out):
            sys.stderr.write(run.stdout.decode(errors="replace") + run.stderr.decode(errors="replace"))
            raise SystemExit(f"{exe} --gtest_list_tests ended with {run.returncode}")
        with open(out) as f:
            return json.load(f)


def stem(path):
    name = os.path.basename(path or "unknown")
    for end in ("_test.cpp", ".cpp"):
        if name.endswith(end):
            return name[: -len(end)]
    return name


def bracket(text):
    return "[==[" + text + "]==]"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--prefix", required=True)
    ap.add_argument("--split", default="case", choices=["case", "suite", "file"])
    ap.add_argument("--out")
    ap.add_argument("--env", default="")
    a = ap.parse_args()

    env = dict(os.environ)
    for item in a.env.split(";"):
        if "=" in item:
            k, v = item.split("=", 1)
            env[k] = v
    data = listing(a.exe, env)

    # (ctest name, gtest filter, disabled), in the program's order.
    groups = {}
    order = []
    for suite in data.get("testsuites", []):
        for case in suite.get("testsuite", []):
            full = suite["name"] + "." + case["name"]
            disabled = suite["name"].startswith("DISABLED_") or case["name"].startswith("DISABLED_")
            f = stem(case.get("file"))
            if a.split == "case":
                key = f"{a.prefix}/{f}/{full}"
            elif a.split == "suite":
                key = f"{a.prefix}/{f}/{suite['name']}"
            else:
                key = f"{a.prefix}/{f}"
            if key not in groups:
                groups[key] = {"cases": [], "disabled": True}
                order.append(key)
            groups[key]["cases"].append(full)
            groups[key]["disabled"] = groups[key]["disabled"] and disabled

    lines = []
    for key in order:
        g = groups[key]
        filt = ":".join(g["cases"])
        lines.append(f"add_test({bracket(key)} {bracket(a.exe)} {bracket('--gtest_filter=' + filt)})")
        lines.append(f"list(APPEND _brt_names {bracket(key)})")
        if g["disabled"]:
            lines.append(f"list(APPEND _brt_disabled {bracket(key)})")
    if not order:
        raise SystemExit(f"{a.exe} lists no test cases")
    if a.out:
        tmp = a.out + ".tmp"
        with open(tmp, "w") as f:
            f.write("# Made by BrtTestDiscover.py from " + a.exe + "\n" + "\n".join(lines) + "\n")
        os.replace(tmp, a.out)
    else:
        print(f"{len(order)} tests listed")


if __name__ == "__main__":
    main()
