#!/usr/bin/env python3
"""Times the browser page beside its yardstick (the same quiz as plain HTML,
make_yardstick.py) in headless Chromium, each round in a fresh browser:
file size, open -> first frame (the page's first contentful paint), ticket
click -> drawn (from the press's event time to the frame after it, real
mouse input through the DevTools protocol) and the tab's memory (the
renderer's resident set and the script heap, after the 13 ticket clicks).

  web_bench.py --plan WEB_PLAN --page QUIZ.html --yardstick YARD.html [--rounds N]
"""
import argparse
import json
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
import browser_walk  # noqa: E402  the same Chromium driver as the tests

# Records, for every click, the time from the press to the frame after it:
# a message posted from the next animation frame runs once it is painted.
PROBE = r"""
(() => {
  window.__bench = [];
  window.addEventListener('mousedown', (e) => { window.__pressed = e.timeStamp; }, true);
  window.addEventListener('click', () => {
    const from = window.__pressed;
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.__bench.push(performance.now() - from);
      channel.port2.postMessage(0);
    });
  });
})();
"""


def renderer_private_kb(browser_pid):
    """The private memory (clean and dirty pages, shared libraries left out)
    of the browser's largest renderer process, the page's, in kB."""
    children = {}
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            stat = pathlib.Path(f"/proc/{pid}/stat").read_text()
            cmdline = pathlib.Path(f"/proc/{pid}/cmdline").read_bytes()
        except OSError:
            continue
        ppid = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(ppid, []).append((int(pid), cmdline))
    largest = 0
    todo = [browser_pid]
    while todo:
        for pid, cmdline in children.get(todo.pop(), []):
            todo.append(pid)
            if b"--type=renderer" not in cmdline:
                continue
            private = 0
            for line in pathlib.Path(f"/proc/{pid}/smaps_rollup").read_text().splitlines():
                if line.startswith(("Private_Clean:", "Private_Dirty:")):
                    private += int(line.split()[1])
            largest = max(largest, private)
    return largest


def one_round(page, hub_buttons, tickets):
    profile = tempfile.mkdtemp(prefix="quiz-bench-")
    b = browser_walk.Chromium(profile)
    try:
        b.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        b.open("file://" + os.path.abspath(page))
        walk = browser_walk.Walk(b, {"windows": [], "hub_buttons": hub_buttons}, "")
        browser_walk.wait_for("the ticket grid", lambda: walk.visible("Form1", hub_buttons[0]))
        first = browser_walk.wait_for("the first frame", lambda: b.eval(
            "(performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime"))
        clicks = []
        for k, button in enumerate(hub_buttons):
            # Past the quiz's score timers and its guard on a button just
            # shown; the yardstick is paced the same.
            time.sleep(1.1)
            b.eval("window.__bench.length = 0")
            walk.click("Form1", button)
            ticket = tickets[k]
            browser_walk.wait_for("the ticket", lambda: walk.visible(ticket["window"]))
            clicks.append(browser_walk.wait_for(
                "its frame", lambda: (b.eval("window.__bench") or [None])[0]))
            for question in ticket["questions"]:
                browser_walk.wait_for("the question",
                                      lambda: walk.visible(ticket["window"], question["chain"][0]))
                time.sleep(0.45)
                walk.click(ticket["window"], question["scoring"])
            browser_walk.wait_for("Результаты", lambda: walk.visible(ticket["window"], ticket["results"]))
            time.sleep(0.45)
            walk.click(ticket["window"], ticket["results"])
            browser_walk.wait_for("the hub", lambda: walk.visible("Form1"))
        b.call("Performance.enable")
        heap = {m["name"]: m["value"] for m in b.call("Performance.getMetrics")["metrics"]}
        return first, clicks, renderer_private_kb(b.proc.pid), heap.get("JSHeapUsedSize", 0) / 1024
    finally:
        b.close()


def summary(values, unit, digits=1):
    return (f"{statistics.median(values):.{digits}f} {unit} "
            f"({min(values):.{digits}f}–{max(values):.{digits}f})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plan", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--yardstick", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    plan = json.loads(subprocess.run([args.plan], check=True, capture_output=True, text=True).stdout)
    print(f"== the browser page beside plain HTML (Chromium headless, {args.rounds} rounds; "
          "median (min–max)) ==")
    print("| page | file, bytes | open → first frame | ticket click → drawn | renderer private memory | script heap |")
    print("|---|---|---|---|---|---|")
    for name, page in (("the quiz (WebAssembly)", args.page),
                       ("the same quiz, plain HTML", args.yardstick)):
        firsts, clicks, rss, heap = [], [], [], []
        for _ in range(args.rounds):
            f, c, r, h = one_round(page, plan["hub_buttons"], plan["tickets"])
            firsts.append(f)
            clicks += c
            rss.append(r / 1024)
            heap.append(h / 1024)
        print(f"| {name} | {os.path.getsize(page)} | {summary(firsts, 'ms')} | "
              f"{summary(clicks, 'ms')} | {summary(rss, 'MB')} | {summary(heap, 'MB', 2)} |")


if __name__ == "__main__":
    sys.exit(main())
