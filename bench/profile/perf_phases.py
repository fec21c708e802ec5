#!/usr/bin/env python3
"""Where the CPU time of each phase goes, from a system-wide perf profile.

The frame clock, with FRAME_CLOCK_DEBUG set, logs each phase (its trigger
on CLOCK_MONOTONIC and the time of its frame); perf records the whole
machine on the same clock:

    FRAME_CLOCK_DEBUG=1 perf record -a -g -k CLOCK_MONOTONIC -F 20000 -o perf.data -- \\
        xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/frame_clock \\
        quiz wait build-bench/app/veldran-quiz 2> phases.txt
    perf script -i perf.data -F comm,tid,time,ip,sym,dso --ns --comms veldran-quiz,Xvfb > samples.txt
    bench/profile/perf_phases.py samples.txt phases.txt 20000

For each kind of phase (exec, opening a ticket, answering, leaving) it
prints the CPU time per phase of the program and of the X server, in and
out of the kernel, and the symbols that take most of it (inclusive).
"""

import bisect
import collections
import re
import sys


def read_phases(path):
    kinds = collections.defaultdict(list)
    with open(path, encoding='utf-8', errors='replace') as log:
        for line in log:
            match = re.match(r'(.*?): from (\d+) ns:(.*)', line)
            if not match:
                continue
            frame = re.search(r'([\d.]+)\*', match.group(3))
            kind = re.sub(r' \d+$', '', re.sub(r'question \d of ', '', match.group(1)))
            start = int(match.group(2)) / 1e9
            kinds[kind].append((start, start + float(frame.group(1)) / 1e3))
    return kinds


def read_samples(path):
    samples = []
    with open(path, encoding='utf-8', errors='replace') as script:
        for line in script:
            if line.startswith('\t'):
                frame = re.match(r'\t\s*[0-9a-f]+ (.*) \((.*)\)', line)
                if frame and samples:
                    samples[-1][2].append((frame.group(1), frame.group(2).split('/')[-1]))
            elif line.strip():
                head = re.match(r'(\S+)\s+\d+\s+([\d.]+):', line)
                if head:
                    samples.append((head.group(1), float(head.group(2)), []))
    samples.sort(key=lambda s: s[1])
    return samples


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    kinds = read_phases(sys.argv[2])
    samples = read_samples(sys.argv[1])
    times = [s[1] for s in samples]
    per_sample_ms = 1000.0 / float(sys.argv[3])
    for kind, windows in kinds.items():
        chosen = []
        for start, end in windows:
            chosen.extend(samples[bisect.bisect_left(times, start):bisect.bisect_right(times, end)])
        n = len(windows)
        print(f'== {kind}: {n}x, frame after {sum(e - s for s, e in windows) * 1e3 / n:.2f} ms on average')
        where = collections.Counter()
        for comm, _, stack in chosen:
            where[comm + (' kernel' if stack and stack[0][1] == '[kernel.kallsyms]' else ' user')] += 1
        for name, count in where.most_common():
            print(f'   {name:22s} {count * per_sample_ms / n:6.2f} ms CPU')
        for comm in ('veldran-quiz', 'Xvfb'):
            inclusive = collections.Counter()
            for sample_comm, _, stack in chosen:
                if sample_comm == comm:
                    inclusive.update({f'{sym} [{dso}]' for sym, dso in stack})
            if inclusive:
                print(f'  {comm}, inclusive:')
                for symbol, count in inclusive.most_common(15):
                    print(f'     {count * per_sample_ms / n:6.3f} {symbol}')


if __name__ == '__main__':
    main()
