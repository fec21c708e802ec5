#!/usr/bin/python3
"""Plays the quiz by keyboard with the real Orca screen reader running and
checks what Orca speaks, from the SPEECH OUTPUT lines of its debug file.

Usage: orca_walk.py PROGRAM EXPECTATIONS

PROGRAM is the quiz; EXPECTATIONS prints what the ticket windows read (see
reader_expectations.cpp). Needs a display with a window manager (Alt+F4
leaves a ticket), orca, speech-dispatcher with its espeak-ng module,
dbus-run-session, the accessibility bus launcher, unshare and xdotool. The
walk runs apart from any other Orca on the machine, with buses and folders
of its own (see run_apart). Speech goes to ALSA's null device.

Three tickets are played through; every other ticket is opened and left at
once with Alt+F4, which brings the final view. Checked: each question is
spoken once, with where it stands, before its first answer, and an answer
alone after Tab; the hub says each ticket's points and the tickets left,
and how many questions a ticket left early left unanswered; flat review of
the hub reads each results row with its points and "пройден" for the
tickets taken; the final view speaks the total with "ВЫХОД".
ORCA_WALK_LOG=1 prints every utterance as it is heard.
"""

import json
import os
import pty
import re
import select
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

START_TIMEOUT = 90  # Orca (slow to start on a loaded machine), then the quiz's credits and its grid
STEP_TIMEOUT = 15
STOP_TIMEOUT = 5
PLAYED = 3
LOG = os.environ.get("ORCA_WALK_LOG") == "1"

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\{.*\}|None)?\s*$")
HUB_BUTTON = re.compile(r"^Билет (\d+) push button\.$")
NOTICE = re.compile(r"^notification (?:Без ответа вопросов: (\d)\. )?Билет (\d+): (\d+) "
                    r"балл(?:а|ов)?\. (?:Осталось билетов: (\d+)\.|Все билеты пройдены\.)$")


class WalkFailed(Exception):
    pass


class Speech:
    """What Orca has spoken so far, from its debug output as it comes.

    Orca writes its debug file through a buffer that it flushes only when
    full, except on a terminal, where every line goes out at once: so the
    debug file is a pseudo-terminal, drained by a thread of its own so that
    Orca never waits on it."""

    def __init__(self):
        self._master, self._slave = pty.openpty()
        tty.setraw(self._slave)
        self.path = os.ttyname(self._slave)
        self.heard = []
        self.mark = 0
        self._lock = threading.Lock()
        self._lines = []
        self._rest = b""
        self._open = True
        self._thread = threading.Thread(target=self._drain, daemon=True)
        self._thread.start()

    def _drain(self):
        while self._open:
            ready, _, _ = select.select([self._master], [], [], 0.1)
            if not ready:
                continue
            try:
                data = os.read(self._master, 1 << 16)
            except OSError:
                return
            lines = (self._rest + data).split(b"\n")
            self._rest = lines.pop()
            with self._lock:
                self._lines.extend(lines)

    def close(self):
        self._open = False
        self._thread.join(STOP_TIMEOUT)
        os.close(self._slave)
        os.close(self._master)

    def poll(self):
        with self._lock:
            lines, self._lines = self._lines, []
        for line in lines:
            match = SPEECH.search(line.decode("utf-8", "replace"))
            if match:
                self.heard.append(match.group(1))
                if LOG:
                    print(f"orca: {match.group(1)}", flush=True)

    def wait_for(self, accept, what, timeout=STEP_TIMEOUT):
        """Waits for an utterance that accept() takes; returns the ones heard
        since the last wait, that one last, and moves the mark past it."""
        end = time.monotonic() + timeout
        while True:
            self.poll()
            for i in range(self.mark, len(self.heard)):
                if accept(self.heard[i]):
                    since = self.heard[self.mark:i + 1]
                    self.mark = i + 1
                    return since
            if time.monotonic() > end:
                heard = "\n  ".join(self.heard[self.mark:]) or "nothing"
                raise WalkFailed(f"Orca did not say {what} within {timeout} s; it said:\n  {heard}")
            time.sleep(0.05)

    def settle(self, quiet=0.6, timeout=STEP_TIMEOUT):
        """Waits until Orca has said nothing new for quiet seconds; returns
        what it said since the last wait."""
        end = time.monotonic() + timeout
        count, since = len(self.heard), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            self.poll()
            if len(self.heard) != count:
                count, since = len(self.heard), time.monotonic()
            elif time.monotonic() - since >= quiet:
                break
        said = self.heard[self.mark:]
        self.mark = len(self.heard)
        return said


# A key that presses a button waits this long first: a press on a button
# that appeared within the desktop's double-click interval is not taken.
PACE = 0.5


def press(*keys):
    if keys != ("Tab",):
        time.sleep(PACE)
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, timeout=STEP_TIMEOUT)


def stop(process):
    """SIGTERM to the process's group, then SIGKILL if it has not gone."""
    if process is None or process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(STOP_TIMEOUT)
            return
        except subprocess.TimeoutExpired:
            continue


class Walk:
    def __init__(self, program, expected, home):
        self.program = program
        self.tickets = expected["tickets"]
        self.total = expected["total"]
        self.home = home
        self.processes = []
        self.quiz = None
        self.speech = Speech()

    def start(self, args, env):
        process = subprocess.Popen(args, env=env, start_new_session=True,
                                   stdout=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def alive(self):
        if self.quiz is not None and self.quiz.poll() is not None:
            raise WalkFailed(f"the quiz exited with status {self.quiz.returncode}")

    def environment(self):
        """The walk's own home and runtime folder, set by run_apart()."""
        runtime = os.environ["XDG_RUNTIME_DIR"]
        os.makedirs(os.path.join(runtime, "speech-dispatcher"), mode=0o700)
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop(APART, None)
        env["SPEECHD_ADDRESS"] = "unix_socket:" + os.path.join(runtime, "speech-dispatcher",
                                                               "speechd.sock")
        return env

    def start_speech(self, env):
        config = os.path.join(self.home, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       f'LogDir "{self.home}"\n')
        open(os.path.join(config, "modules", "espeak-ng.conf"), "w").close()
        socket = env["SPEECHD_ADDRESS"].split(":", 1)[1]
        self.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                    "--socket-path", socket, "--log-dir", self.home], env)
        end = time.monotonic() + START_TIMEOUT
        while not os.path.exists(socket):
            if time.monotonic() > end:
                raise WalkFailed("speech-dispatcher did not open its socket")
            time.sleep(0.05)

    def run(self):
        env = self.environment()
        self.start_speech(env)
        self.start(["orca", "--user-prefs", os.path.join(self.home, "orca"),
                    "--debug-file", self.speech.path], env)
        self.speech.wait_for(lambda s: s == "Screen reader on.", "that it is on", START_TIMEOUT)
        # The bridge starts with the session's accessibility state, as on a
        # desktop where the screen reader already runs.
        self.quiz = self.start([self.program], env)
        heard = self.speech.wait_for(lambda s: HUB_BUTTON.match(s), "a ticket of the hub",
                                     START_TIMEOUT)
        taken = {}
        for turn in range(13):
            k = int(HUB_BUTTON.match(heard[-1]).group(1))
            if k in taken:
                raise WalkFailed(f"the focus came back on ticket {k}, taken already")
            if turn < PLAYED:
                self.play(k, tabs=turn)
                unanswered = 0
            else:
                self.leave_early(k)
                unanswered = 3
            # The hub comes back with the focus on a ticket, and then says
            # the points.
            heard = self.speech.wait_for(lambda s: NOTICE.match(s), f"the points of ticket {k}")
            taken[k] = self.check_notice(heard[-1], k, unanswered, left=12 - turn)
            if turn < 12:
                heard = [s for s in heard + self.speech.settle() if HUB_BUTTON.match(s)]
                if not heard:
                    raise WalkFailed("the focus did not come back on a ticket of the hub")
                if turn < PLAYED:
                    self.review_hub(taken)
        self.final_view(taken, heard)

    def play(self, k, tabs):
        ticket = self.tickets[k - 1]
        press("Return")
        self.speech.wait_for(lambda s: s == f"{ticket['window']} frame.", f"the window of ticket {k}")
        for q, question in enumerate(ticket["questions"]):
            def answer(s):
                return s.endswith(" push button.") and s[:-len(" push button.")] in question[
                    "answers"]
            heard = self.speech.wait_for(answer, f"an answer of question {q + 1} of ticket {k}")
            group = f"{question['reads']} panel."
            asked = [s for s in heard if question["text"] in s]
            if asked != [group]:
                raise WalkFailed(f"ticket {k}, question {q + 1}: the question was said as "
                                 f"{asked}, want once as {group!r} before the answers")
            # Tab to the next answer: only that answer is said.
            for _ in range(tabs if q == 0 else 0):
                press("Tab")
                heard = self.speech.wait_for(answer, "the next answer")
                if any(question["text"] in s for s in heard):
                    raise WalkFailed(f"ticket {k}: the question was said again on Tab: {heard}")
            press("Return")
        heard = self.speech.wait_for(lambda s: s == f"{ticket['results']} push button.",
                                     f"the results button of ticket {k}")
        for question in ticket["questions"]:
            if any(question["text"] in s for s in heard):
                raise WalkFailed(f"ticket {k}: a question was said with the results button")
        press("Return")

    def leave_early(self, k):
        ticket = self.tickets[k - 1]
        press("Return")
        self.speech.wait_for(lambda s: s == f"{ticket['window']} frame.", f"the window of ticket {k}")
        self.speech.wait_for(lambda s: s.endswith(" push button."), f"an answer of ticket {k}")
        press("alt+F4")

    @staticmethod
    def check_notice(notice, k, unanswered, left):
        match = NOTICE.match(notice)
        said = (int(match.group(1) or 0), int(match.group(2)),
                int(match.group(4)) if match.group(4) else 0)
        if said != (unanswered, k, left):
            raise WalkFailed(f"the hub said {notice!r}; want ticket {k}, {left} left and "
                             f"{unanswered} unanswered")
        return int(match.group(3))

    def flat_review(self):
        """Orca's flat review of the whole window (the keypad plus key
        twice): what it reads, as one text."""
        self.speech.settle()
        press("KP_Add", "KP_Add")
        said = self.speech.wait_for(lambda s: s != "plus ", "the flat review")
        return " | ".join(s for s in said + self.speech.settle() if s != "plus ")

    def review_hub(self, taken):
        review = self.flat_review()
        for k, points in taken.items():
            if not re.search(rf"Билет {k} {points}(?!\d)", review):
                raise WalkFailed(f"flat review does not read ticket {k}'s row with {points}: "
                                 f"{review}")
            if f"Билет {k} пройден" not in review:
                raise WalkFailed(f"flat review does not read ticket {k} as taken: {review}")

    def final_view(self, taken, heard):
        """heard: what Orca said as the hub came back the last time."""
        want = self.total.replace("{}", str(sum(taken.values())))
        said = " ".join(heard)
        if f"ВЫХОД push button. {want}" not in said:
            raise WalkFailed(f"the final view said {heard}; want ВЫХОД with {want!r}")
        review = self.flat_review()
        for k in taken:
            if f"Билет {k} пройден" in review:
                raise WalkFailed(f"flat review reads the hidden ticket grid: {review}")
        if "ВЫХОД" not in review or "/39" not in review:
            raise WalkFailed(f"flat review of the final view reads {review}")
        press("Return")
        try:
            status = self.quiz.wait(STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise WalkFailed("ВЫХОД did not end the quiz")
        if status != 0:
            raise WalkFailed(f"the quiz ended with status {status}")

    def stop_all(self):
        for process in reversed(self.processes):
            stop(process)
        self.speech.close()


APART = "ORCA_WALK_APART"


def run_apart(argv):
    """Runs the walk again apart from any other screen reader on the machine:
    in a process namespace of its own (Orca refuses to start while it sees
    another Orca of the same user, and its --replace ends the other), with a
    session bus, accessibility bus, home and runtime folder of its own.
    Without root, in a user namespace too. Whatever the walk starts ends with
    the namespace."""
    command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.getuid() != 0:
        command[1:1] = ["--user", "--map-root-user"]
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory(prefix="orca-walk-") as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DBUS_", "AT_SPI", "XDG_", "SPEECHD_"))}
        env.update({APART: "1", "HOME": home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": os.path.join(home, "config"),
                    "XDG_DATA_HOME": os.path.join(home, "data"),
                    "XDG_CACHE_HOME": os.path.join(home, "cache"),
                    "XDG_STATE_HOME": os.path.join(home, "state")})
        return subprocess.run([*command, "--", "dbus-run-session", "--",
                               os.path.join(here, "with_atspi_bus.sh"), sys.executable,
                               *argv], env=env).returncode


def main():
    if os.environ.get(APART) != "1":
        return run_apart(sys.argv)
    program, expectations = sys.argv[1:3]
    expected = json.loads(subprocess.run([expectations], check=True, capture_output=True,
                                         timeout=STEP_TIMEOUT).stdout)
    started = time.monotonic()
    walk = Walk(program, expected, os.environ["HOME"])
    try:
        walk.run()
    except (WalkFailed, subprocess.SubprocessError) as failure:
        print(f"orca_walk: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        walk.stop_all()
    spoken = len(walk.speech.heard)
    print(f"orca_walk: {PLAYED} tickets played and 10 left early, final view; "
          f"{spoken} utterances in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
