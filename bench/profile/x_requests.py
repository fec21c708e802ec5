#!/usr/bin/env python3
"""Counts the X requests and replies of one program, phase by phase.

Reads an xtrace log of a whole quiz played by the frame clock, split at the
clicks (each button release the program receives):

    xvfb-run -a -s "-screen 0 1280x1024x24" build-bench/bench/frame_clock \\
        quiz wait xtrace -c -o trace.txt -- build-bench/app/veldran-quiz
    bench/profile/x_requests.py trace.txt wait

The second argument says how the credits went: "wait" (the quiz's own
timer) or "click" (the peers). A reply is a round trip: the program waited
for the server.
"""

import collections
import re
import sys

RELEASE = re.compile(r'ButtonRelease\(5\) deviceid=0x02|:>:[0-9a-f]+: Event ButtonRelease\(5\)')
REQUEST = re.compile(r'\d+:<:[0-9a-f]+:\s*\d+: ')
REPLY = re.compile(r'\d+:>:[0-9a-f]+:\s*\d+: (?:Reply to (\w+)|unexpected Reply)')
REQUEST_NAME = re.compile(r'\): ?(\w+)')


def phases(lines, credits):
    names = (['credits'] if credits == 'click' else []) + ['open', 'answer', 'answer', 'answer', 'return'] * 13
    current = ('start-up' + (' and menu' if credits == 'wait' else ''), [])
    found = [current]
    for line in lines:
        if RELEASE.search(line):
            index = len(found) - 1
            current = (names[index] if index < len(names) else 'after', [])
            found.append(current)
        else:
            current[1].append(line)
    return found


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ('wait', 'click'):
        sys.exit(__doc__)
    with open(sys.argv[1], encoding='utf-8', errors='replace') as log:
        lines = log.read().splitlines()
    totals = collections.OrderedDict()
    for name, phase in phases(lines, sys.argv[2]):
        entry = totals.setdefault(name, [0, collections.Counter(), collections.Counter()])
        entry[0] += 1
        for line in phase:
            if REQUEST.match(line):
                match = REQUEST_NAME.search(line)
                entry[1][match.group(1) if match else '?'] += 1
            elif (match := REPLY.match(line)):
                entry[2][match.group(1) or '?'] += 1
    for name, (count, requests, replies) in totals.items():
        print(f'{name}: {count}x, {sum(requests.values()) / count:.1f} requests and '
              f'{sum(replies.values()) / count:.1f} replies each')
        print('   replies:', ', '.join(f'{k} {v / count:.1f}' for k, v in replies.most_common(8)))


if __name__ == '__main__':
    main()
