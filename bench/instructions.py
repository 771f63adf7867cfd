#!/usr/bin/env python3
"""The guarding figures of the dialect benchmarks, in instructions.

Runs each side of each measured path once under callgrind, counting only the
measured call (--toggle-collect), and prints the counts and the ratio against
its target. Instructions do not move with the machine's load, as times do.

    bench/instructions.py BUILD_DIR [batch] [fill] [extraction] [report]

The fill (RCR011's work-table rows against the reads they come from) and
the extraction need the demo company at a large scale: BRT_BENCH_DEMO names
a demo folder already built (brantel-demo build --out DIR --scale 1000),
else one is built at BRT_BENCH_SCALE (default 1000). The reports' forms run
once, natively, to give their SQL; then each side of each report runs once
under callgrind: RST001, RST013 and the heaviest report of each family.
"""
import os
import re
import subprocess
import sys
import tempfile


def instructions(cmd, toggle, env=None):
    toggles = [toggle] if isinstance(toggle, str) else toggle
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "cg.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no"] + [f"--toggle-collect={t}" for t in toggles] +
                       [f"--callgrind-out-file={out}"] + cmd, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=env)
        with open(out) as f:
            for line in f:
                m = re.match(r"^(?:totals|summary):\s+(\d+)", line)
                if m:
                    return int(m.group(1))
    raise RuntimeError("no totals in the callgrind output")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    which = sys.argv[2:] or ["batch", "fill", "extraction", "report"]
    rows = []
    if "batch" in which:
        exe = os.path.join(build, "bench", "batch_bench")
        brt = instructions([exe, "--instructions", "brt"], "brtBatchOnce")
        sql = instructions([exe, "--instructions", "sqlite"], "sqliteBatchOnce")
        rows.append(("10,000 INSERTs: sg_AddSQL + brt_ExecSQL / sqlite3_exec", brt, sql, 0.3))
    if "fill" in which:
        exe = os.path.join(build, "bench", "work_rows_bench")
        env = dict(os.environ)
        with tempfile.TemporaryDirectory() as tmp:
            if not env.get("BRT_BENCH_DEMO"):
                demo = os.path.join(tmp, "demo")
                subprocess.run([os.path.join(build, "demo", "brantel-demo"), "build", "--out", demo, "--scale",
                                env.get("BRT_BENCH_SCALE", "50"), "--quiet"], check=True)
                env["BRT_BENCH_DEMO"] = demo
            fill = instructions([exe, "--instructions"], ["*ReportPrintFlow::AddWorkValues*", "*ReportPrintFlow::EndWorkTable*"], env)
            reads = instructions([exe, "--instructions"], "*crd_OpenWith*", env)
        rows.append(("RCR011 work-table fill (bound rows) / its source reads", fill, reads, 2.0))
    if "extraction" in which:
        exe = os.path.join(build, "bench", "extraction_bench")
        with tempfile.TemporaryDirectory() as tmp:
            # The reports' SQL, once (the forms run natively, on a demo that
            # both sides then read).
            statements = os.path.join(tmp, "statements.json")
            env = dict(os.environ)
            if not env.get("BRT_BENCH_DEMO"):
                demo = os.path.join(tmp, "demo")
                subprocess.run([os.path.join(build, "demo", "brantel-demo"), "build", "--out", demo, "--scale",
                                env.get("BRT_BENCH_SCALE", "1000"), "--quiet"], check=True)
                env["BRT_BENCH_DEMO"] = demo
            codes = subprocess.run([exe, "--capture", statements], check=True, env=env, capture_output=True,
                                   text=True).stdout.split()
            os.environ["BRT_BENCH_DEMO"] = env["BRT_BENCH_DEMO"]
            for report in [c for c in codes if re.fullmatch(r"R[A-Z]{2}\d{3}", c)]:
                side = [exe, "--statements", statements, "--instructions", report]
                eng = instructions(side + ["engine"], "brtBenchEngine")
                sql = instructions(side + ["sqlite"], "brtBenchSqlite")
                rows.append((f"{report} extraction: engine / SQLite direct", eng, sql, 1.05))
    if "report" in which:
        exe = os.path.join(build, "bench", "report_bench")
        eng = instructions([exe, "--instructions", "engine"], "reportBenchEngine")
        floor = instructions([exe, "--instructions", "floor"], "reportBenchFloor")
        rows.append(("grouped report to PDF: engine page by page / QPainter drawing the same strings", eng, floor, 1.1))
    failed = False
    for name, a, b, target in rows:
        ratio = a / b
        ok = ratio <= target
        failed |= not ok
        print(f"{name}: {a:,} / {b:,} instructions = {ratio:.2f} (target <= {target}) {'ok' if ok else 'OVER'}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
