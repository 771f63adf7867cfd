#!/usr/bin/env python3
"""Checks that the test files joined into one program (the *_test.cpp files
of a folder of tests/ without a main() of their own) can live together:

- no class or struct of the same name defined outside an unnamed namespace
  in two of them (the linker keeps one of the two silently);
- no suite of fixture tests (TEST_F, TEST_P, TYPED_TEST) spread over two
  files, nor a suite that mixes TEST with them;
- no Suite.Case twice.

    BrtTestNames.py SOURCE_DIR

Prints each clash and ends with 1 when there is one.
"""
import collections
import glob
import os
import re
import sys


def strip(src):
    """The source without comments, strings and character literals."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i)
            i = n if j < 0 else j + 2
        elif src.startswith('R"', i) and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', src[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = ")" + m.group(1) + '"'
            j = src.find(end, i)
            out.append('""')
            i = n if j < 0 else j + len(end)
        elif c == '"' or (c == "'" and not (i > 0 and src[i - 1].isalnum())):
            j = i + 1
            while j < n and src[j] != c and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


TOKEN = re.compile(
    r"\bnamespace\s*(?P<ns>[\w:]*)\s*\{"
    r"|(?<!enum )\b(?:class|struct)\s+(?P<cls>\w+)\s*(?:final\s*)?(?P<open>[:{])"
    r"|\b(?P<kind>TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(?P<suite>\w+)\s*,\s*(?P<case>\w+)\s*\)"
    r"|[{}]")
FIXTURE_KINDS = {"TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}


def scan(path):
    """(classes defined at namespace scope as (name, in an unnamed
    namespace), tests as (kind, suite, case))."""
    classes, tests, scopes = [], [], []
    for m in TOKEN.finditer(strip(open(path, encoding="utf-8", errors="replace").read())):
        text = m.group(0)
        if m.group("ns") is not None and text.startswith("namespace"):
            scopes.append("unnamed" if not m.group("ns") else "named")
        elif m.group("cls"):
            if "block" not in scopes:
                classes.append((m.group("cls"), "unnamed" in scopes))
            if m.group("open") == "{":
                scopes.append("block")
        elif m.group("kind"):
            tests.append((m.group("kind"), m.group("suite"), m.group("case")))
        elif text == "{":
            scopes.append("block")
        elif text == "}" and scopes:
            scopes.pop()
    return classes, tests


def check(folder, files):
    clashes = []
    defined = collections.defaultdict(list)
    suites = collections.defaultdict(set)
    cases = collections.defaultdict(list)
    for f in files:
        name = os.path.basename(f)
        classes, tests = scan(f)
        for cls, unnamed in classes:
            defined[cls].append((name, unnamed))
        for kind, suite, case in tests:
            suites[suite].add((kind, name))
            cases[(suite, case)].append(name)
    for cls, where in sorted(defined.items()):
        if len({f for f, _ in where}) > 1 and not all(u for _, u in where):
            clashes.append(f"class {cls} defined in {', '.join(sorted({f for f, _ in where}))}"
                           " outside an unnamed namespace")
    for suite, uses in sorted(suites.items()):
        kinds = {k for k, _ in uses}
        names = sorted({f for _, f in uses})
        if len(names) > 1 and kinds & FIXTURE_KINDS:
            clashes.append(f"fixture suite {suite} in {', '.join(names)}")
        elif len(kinds) > 1 and kinds & FIXTURE_KINDS and "TEST" in kinds:
            clashes.append(f"suite {suite} mixes TEST with fixture tests")
    for (suite, case), names in sorted(cases.items()):
        if len(names) > 1:
            clashes.append(f"{suite}.{case} twice ({', '.join(sorted(names))})")
    return [f"tests/{folder}: {c}" for c in clashes]


def main():
    root = os.path.join(sys.argv[1], "tests")
    clashes = []
    for d in sorted(glob.glob(os.path.join(root, "**", ""), recursive=True)):
        files = sorted(f for f in glob.glob(os.path.join(d, "*_test.cpp"))
                       if not re.search(r"^int main\(", open(f, encoding="utf-8", errors="replace").read(), re.M))
        if len(files) > 1:
            clashes += check(os.path.relpath(d, root), files)
    for c in clashes:
        print(c)
    print(f"{len(clashes)} clash(es)")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
