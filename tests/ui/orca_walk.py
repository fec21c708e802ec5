#!/usr/bin/python3
"""Plays the quiz by keyboard with the real Orca screen reader running and
checks what Orca speaks, from the SPEECH OUTPUT lines of its speech log
(without its debug output, as a player runs it; ORCA_WALK_DEBUG=1 turns the
debug output on and reads them from there).

Usage: orca_walk.py PROGRAM EXPECTATIONS

PROGRAM is the quiz; EXPECTATIONS prints what the ticket windows read (see
reader_expectations.cpp). Needs a display with a window manager (Alt+F4
leaves a ticket), orca, speech-dispatcher with its espeak-ng module,
dbus-run-session, the accessibility bus launcher, unshare, xdotool and
xmodmap. The walk runs apart from any other Orca on the machine, with buses
and folders of its own (see run_apart). Speech goes to ALSA's null device.

Three tickets are played through; every other ticket is opened and left at
once with Alt+F4, which brings the final view. Checked: the credits are
heard at the start, and the hub's rules once, after its focused ticket;
F10, Alt+М and a bare Alt (eight times in a row) reach the menu, and keys
after a bare Alt stay in it; "Выход" asks a dialog whose question is heard
once, before "Нет"; "О программе" says the credits after "Скрыть", and
"Скрыть" the rules again; each question is spoken once, with where it
stands, before its first answer, each answer with its place ("вариант 2 из
4"), an answer alone after Tab, and F5 says the question again in full;
the hub says each ticket's points and the tickets left, and how many
questions a ticket left early left unanswered; flat review of the hub reads
the results caption and each results row with its points and "пройден" for
the tickets taken, and no notice; the final view speaks the total with
"ВЫХОД". Printed: what was heard at the start, on the hub's arrival, after
F5 and at the exit question; the time from Return on "Результаты" to the
hub's first speech; how often the reader answered a key late (the toolkit
waits 100 ms for it, then warns on standard error), and after which keys:
a figure of the reader's speed as much as the quiz's, never a failure.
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

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*(?:\{.*\}|None)?\s*$")
PLACE = re.compile(r"^вариант ([1-4]) из 4\.?$")
DEBUG = os.environ.get("ORCA_WALK_DEBUG") == "1"
# Orca without its debug output, as a player runs it: what it speaks still
# goes to the file named first, from its speech log.
SPEECH_LOG = ("import logging, runpy, sys\n"
              "handler = logging.StreamHandler(open(sys.argv.pop(1), 'w', buffering=1))\n"
              "handler.setFormatter(logging.Formatter('%(message)s'))\n"
              "logging.getLogger('speech').addHandler(handler)\n"
              "sys.argv[0] = '/usr/bin/orca'\n"
              "runpy.run_path(sys.argv[0], run_name='__main__')\n")
HUB_BUTTON = re.compile(r"^Билет (\d+) push button\.$")
NOTICE = re.compile(r"^notification (?:Вопросов без ответа: (\d)\. )?Билет (\d+): (\d+) "
                    r"балл(?:а|ов)?\. (?:Осталось билетов: (\d+)\.|Все билеты пройдены\.)$")


class WalkFailed(Exception):
    pass


def notification(text):
    """Accepts Orca's utterance of a notification named text: Orca ends it
    with a full stop where the text has none."""
    return lambda s: s.rstrip(".") == f"notification {text}".rstrip(".")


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
        self.times = []  # when each utterance came, on the monotonic clock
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
            now = time.monotonic()
            lines = (self._rest + data).split(b"\n")
            self._rest = lines.pop()
            with self._lock:
                self._lines.extend((now, line) for line in lines)

    def close(self):
        self._open = False
        self._thread.join(STOP_TIMEOUT)
        os.close(self._slave)
        os.close(self._master)

    def poll(self):
        with self._lock:
            lines, self._lines = self._lines, []
        for at, line in lines:
            match = SPEECH.search(line.decode("utf-8", "replace"))
            if match:
                self.heard.append(match.group(1))
                self.times.append(at)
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
# Bare Alt presses tried in a row: with a reader, 4 in 16 once did nothing.
BARE_ALTS = 8


# The quiz's standard error, for the key warnings so far.
WARNINGS = None
# Each key pressed, with the key warnings before it: those that came after
# it and before the next key are its.
PRESSED = []


def key_warnings():
    if WARNINGS is None:
        return 0
    with open(WARNINGS, errors="replace") as said:
        return sum("keyEventError" in line for line in said)


def press(*keys):
    """Presses the keys; returns when xdotool started to, on the monotonic
    clock."""
    if keys != ("Tab",):
        time.sleep(PACE)
    count = key_warnings()
    PRESSED.append(("+".join(keys), count))
    if LOG:
        print(f"orca_walk: press {'+'.join(keys)}, key warnings so far: {count}", flush=True)
    started = time.monotonic()
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, timeout=STEP_TIMEOUT)
    return started


def russian_keys():
    """Puts М on the key that carries it on a Russian keyboard (V's), before
    the quiz starts.

    xdotool types a key that the key map lacks by binding a spare key code
    to it for the 6 ms of its press and unbinding it after: a program that
    reads the changed map any later (as on a loaded machine) gets a key
    without a symbol, and Alt+М opens nothing (every time with xdotool's
    --delay 0). A player's keyboard keeps its letters in its map."""
    subprocess.run(["xmodmap", "-e", "keysym v = Cyrillic_em Cyrillic_EM"], check=True,
                   timeout=STEP_TIMEOUT)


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
        self.errors = None
        self.review_warnings = 0  # key warnings while Orca reviewed a window
        self.credits = expected["credits"]
        self.rules = expected["rules"]
        self.latencies = []  # from Return on Результаты to the next utterance, in s
        self.heard_at_start = self.heard_on_arrival = self.heard_exit_question = []
        self.heard_again = None
        self.speech = Speech()

    def start(self, args, env, stderr=None):
        process = subprocess.Popen(args, env=env, start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=stderr)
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
        prefs = ["--user-prefs", os.path.join(self.home, "orca")]
        if DEBUG:
            self.start(["orca", *prefs, "--debug-file", self.speech.path], env)
        else:
            self.start([sys.executable, "-c", SPEECH_LOG, self.speech.path, *prefs], env)
        self.speech.wait_for(lambda s: s == "Screen reader on.", "that it is on", START_TIMEOUT)
        russian_keys()
        # The bridge starts with the session's accessibility state, as on a
        # desktop where the screen reader already runs.
        global WARNINGS
        self.errors = open(os.path.join(self.home, "quiz.stderr"), "w+")
        WARNINGS = self.errors.name
        self.quiz = self.start([self.program], env, stderr=self.errors)
        heard = self.check_start()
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
            if LOG:
                print(f"orca_walk: key warnings so far: {self.key_errors()}", flush=True)
            if turn < 12:
                heard = [s for s in heard + self.speech.settle() if HUB_BUTTON.match(s)]
                if not heard:
                    raise WalkFailed("the focus did not come back on a ticket of the hub")
                if turn < PLAYED:
                    self.review_hub(taken)
                if turn == 0:
                    heard = self.check_menu()
                    heard = self.ask_to_end()
                if turn == 1:
                    heard = self.about()
        self.final_view(taken, heard)

    def check_start(self):
        """The credits are heard as they show, then the first ticket of the
        grid and after it, once, the rules. Returns what was heard up to
        the ticket."""
        heard = self.speech.wait_for(lambda s: HUB_BUTTON.match(s), "a ticket of the hub",
                                     START_TIMEOUT)
        if len([s for s in heard if notification(self.credits)(s)]) != 1:
            raise WalkFailed(f"at the start Orca said {heard}; want the credits once: "
                             f"{self.credits!r}")
        self.heard_at_start = heard
        rules = self.speech.wait_for(lambda s: s.startswith("notification Чтобы начать"),
                                     "the rules after the first ticket")
        arrival = [heard[-1], *rules, *self.speech.settle()]
        self.heard_on_arrival = arrival
        said = [s for s in arrival if "Чтобы начать" in s]
        if len(said) != 1 or not notification(self.rules)(said[0]):
            raise WalkFailed(f"the hub said its rules as {said}; want once {self.rules!r}")
        for must in ("засчитывается сразу", "F5", "F10"):
            if must not in self.rules:
                raise WalkFailed(f"the rules a reader hears do not say {must!r}: {self.rules!r}")
        # Flat review follows the screen: the rules once (the notice that said
        # them is gone), the results caption, the empty total box once.
        review = self.flat_review()
        if review.count("Чтобы начать") != 1 or "РЕЗУЛЬТАТЫ" not in review \
                or "Итого: Итого:" in review:
            raise WalkFailed(f"flat review of the grid on its arrival reads {review}")
        return [heard[-1]]

    def check_menu(self):
        """F10, Alt+М and a bare Alt each open or enter the menu; a Down and a
        Return after a bare Alt move in the menu, never open a ticket."""
        for keys in (("F10",), ("alt+Cyrillic_em",)):
            press(*keys)
            self.speech.wait_for(lambda s: s.startswith("Выход"),
                                 f"the menu's first item after {'+'.join(keys)}")
            # The first Escape closes the menu, the second leaves the bar.
            press("Escape")
            press("Escape")
            self.speech.wait_for(lambda s: HUB_BUTTON.match(s), "a ticket after the menu")
        entered = 0
        for _ in range(BARE_ALTS):
            press("alt")
            said = self.speech.settle()
            if any(s.startswith("Меню") for s in said):
                entered += 1
            press("Escape")
            self.speech.settle()
        if entered != BARE_ALTS:
            raise WalkFailed(f"a bare Alt entered the menu bar {entered} times of {BARE_ALTS}")
        press("alt")
        self.speech.wait_for(lambda s: s.startswith("Меню"), "the menu bar after a bare Alt")
        press("Down")
        self.speech.wait_for(lambda s: s.startswith("Выход"), "the menu's first item after Down")
        press("Escape")
        press("Escape")
        said = self.speech.settle()
        if any(s == f"{t['window']} frame." for t in self.tickets for s in said):
            raise WalkFailed(f"the keys after a bare Alt left the hub: {said}")
        # Back on the grid: Tab hears a ticket again.
        press("Tab")
        return [self.speech.wait_for(lambda s: HUB_BUTTON.match(s), "a ticket after the menu")[-1]]

    def ask_to_end(self):
        """"Выход" in a run in progress asks first: a dialog whose question
        is heard once, before its focused button; Escape answers "Нет"."""
        press("F10")
        self.speech.wait_for(lambda s: s.startswith("Выход"), "Выход")
        press("Return")
        heard = self.speech.wait_for(lambda s: s == "Нет push button.", "Нет of the exit question")
        heard += self.speech.settle()
        self.heard_exit_question = heard
        question = "Завершить викторину? Набранные баллы не сохранятся."
        said = " ".join(heard)
        if said.count(question) != 1 or not re.search(
                rf"Выход dialog\.? .*{re.escape(question)}.* Нет push button\.", said):
            raise WalkFailed(f"the exit question said {heard}; want the dialog, its question "
                             "once, then Нет")
        press("Escape")
        return [self.speech.wait_for(lambda s: HUB_BUTTON.match(s), "a ticket after Нет")[-1]]

    def about(self):
        """"О программе" shows the credits with "Скрыть": heard after it;
        "Скрыть" brings the grid back, with its rules."""
        press("F10")
        self.speech.wait_for(lambda s: s.startswith("Выход"), "the menu")
        press("Down")
        self.speech.wait_for(lambda s: s.startswith("О программе"), "О программе")
        press("Return")
        heard = self.speech.wait_for(notification(self.credits), "the credits after О программе")
        if "Скрыть push button." not in heard:
            raise WalkFailed(f"О программе said {heard}; want Скрыть, then the credits")
        press("Return")
        heard = self.speech.wait_for(notification(self.rules), "the rules after Скрыть")
        tickets = [s for s in heard if HUB_BUTTON.match(s)]
        if not tickets:
            raise WalkFailed(f"Скрыть said {heard}; want a ticket, then the rules")
        return tickets[-1:]

    def key_errors(self):
        with open(self.errors.name, errors="replace") as said:
            return [line.rstrip() for line in said if "keyEventError" in line]

    def play(self, k, tabs):
        ticket = self.tickets[k - 1]
        press("Return")
        self.speech.wait_for(lambda s: s == f"{ticket['window']} frame.", f"the window of ticket {k}")
        for q, question in enumerate(ticket["questions"]):
            def answer(s):
                return s.endswith(" push button.") and s[:-len(" push button.")] in question[
                    "answers"]
            heard = self.speech.wait_for(answer, f"an answer of question {q + 1} of ticket {k}")
            group = f"{question['reads']} form"
            asked = [s.rstrip(".") for s in heard if question["text"] in s]
            if asked != [group]:
                raise WalkFailed(f"ticket {k}, question {q + 1}: the question was said as "
                                 f"{asked}, want once as {group!r} before the answers")
            self.check_place(1, f"the first answer of question {q + 1} of ticket {k}")
            # Tab to the next answer: only that answer and its place are said.
            for t in range(tabs if q == 0 else 0):
                press("Tab")
                heard = self.speech.wait_for(answer, "the next answer")
                if any(question["text"] in s for s in heard):
                    raise WalkFailed(f"ticket {k}: the question was said again on Tab: {heard}")
                self.check_place(t + 2, f"answer {t + 2} of ticket {k}")
            if q == 0:
                # F5 says the question again, in full.
                press("F5")
                again = self.speech.wait_for(lambda s: question["text"] in s,
                                             "the question again after F5")
                if not notification(question["reads"])(again[-1]):
                    raise WalkFailed(f"F5 said {again[-1]!r}; want {question['reads']!r}")
                self.heard_again = again[-1]
            press("Return")
        heard = self.speech.wait_for(lambda s: s == f"{ticket['results']} push button.",
                                     f"the results button of ticket {k}")
        for question in ticket["questions"]:
            if any(question["text"] in s for s in heard):
                raise WalkFailed(f"ticket {k}: a question was said with the results button")
        self.speech.settle()
        pressed = press("Return")
        # Orca echoes the key first ("return "), before the hub comes.
        self.speech.wait_for(lambda s: not s.endswith(" "), "anything after Результаты")
        self.latencies.append(self.speech.times[self.speech.mark - 1] - pressed)

    def check_place(self, place, what):
        said = self.speech.wait_for(lambda s: PLACE.match(s), f"the place of {what}")
        if said[-1].rstrip(".") != f"вариант {place} из 4":
            raise WalkFailed(f"{what} said {said[-1]!r}; want вариант {place} из 4")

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
        before = len(self.key_errors())
        press("KP_Add", "KP_Add")
        said = self.speech.wait_for(lambda s: s != "plus ", "the flat review")
        review = " | ".join(s for s in said + self.speech.settle() if s != "plus ")
        # Orca answers the key of its own command once it has run it; the
        # review of a whole window takes it longer than the toolkit waits.
        self.review_warnings += len(self.key_errors()) - before
        return review

    def review_hub(self, taken):
        review = self.flat_review()
        if "РЕЗУЛЬТАТЫ" not in review:
            raise WalkFailed(f"flat review misses the results caption: {review}")
        for shown_nowhere in ("Осталось билетов", "Итого: Итого:"):
            if shown_nowhere in review:
                raise WalkFailed(f"flat review reads {shown_nowhere!r}: {review}")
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
    # A chroot refuses an ordinary user a namespace of its own (as in an
    # autopkgtest's chroot). There the walk runs in a session of its own,
    # and Orca's look for another Orca of the user (pgrep -u UID -x orca,
    # found on PATH) sees only that session.
    apart = subprocess.run([*command, "--", "true"], capture_output=True).returncode == 0
    if not apart:
        print("orca_walk: no process namespace to be had here; the walk runs in a session "
              "of its own, with buses and folders of its own", file=sys.stderr)
        command = ["setsid", "--wait"]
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
        if not apart:
            shims = os.path.join(home, "bin")
            os.mkdir(shims)
            pgrep = os.path.join(shims, "pgrep")
            with open(pgrep, "w", encoding="utf-8") as script:
                script.write('#!/bin/sh\nexec /usr/bin/pgrep -s 0 "$@"\n')
            os.chmod(pgrep, 0o755)
            env["PATH"] = shims + os.pathsep + env.get("PATH", os.defpath)
        return subprocess.run([*command, "--", "dbus-run-session", "--",
                               os.path.join(here, "with_atspi_bus.sh"), sys.executable,
                               *argv], env=env).returncode


def report(walk):
    """What was heard at the moments a player needs most, and how long the
    hub took to speak after each ticket played."""
    for what, heard in (("start", walk.heard_at_start), ("hub arrival", walk.heard_on_arrival),
                        ("F5", [walk.heard_again or ""]),
                        ("exit question", walk.heard_exit_question)):
        print(f"orca_walk: heard at {what}: " + " | ".join(heard))
    latencies = ", ".join(f"{1000 * t:.0f}" for t in walk.latencies)
    print(f"orca_walk: from Return on Результаты to the hub's first speech, Orca's debug output "
          f"{'on' if DEBUG else 'off'}: {latencies or '-'} ms")
    # The toolkit holds each key back until the reader has seen it, and warns
    # when the reader took over 100 ms: a figure of speed, printed.
    warnings = len(walk.key_errors()) if walk.errors else 0
    late = {}
    for (keys, before), (_, after) in zip(PRESSED, PRESSED[1:] + [("", warnings)]):
        if after > before:
            late[keys] = late.get(keys, 0) + after - before
    by_key = ", ".join(f"{keys} {n}" for keys, n in late.items())
    print(f"orca_walk: the reader answered a key late {warnings} times "
          f"({walk.review_warnings} of them in Orca's flat review of a window)"
          + (f"; after {by_key}" if by_key else ""))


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
        report(walk)
    print(f"orca_walk: {PLAYED} tickets played and 10 left early, final view; "
          f"{len(walk.speech.heard)} utterances in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
