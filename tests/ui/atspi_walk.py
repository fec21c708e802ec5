#!/usr/bin/python3
"""Plays the whole quiz with the keyboard alone and listens the way a screen
reader does: through AT-SPI, from the focus events the toolkit's bridge sends
and the objects they name.

Usage: atspi_walk.py PROGRAM EXPECTATIONS

PROGRAM is the quiz; EXPECTATIONS prints what each ticket window must read
(its name, each question as its group of answers reads, the answers, the results button). Needs a display, a session bus
with the accessibility bus running, and xdotool for the keys.
"""

import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

HUB_WINDOW = "Тест-викторина по\u00a0роману «Велдран»"
TICKET_BUTTON = re.compile(r"^Билет (\d+)( пройден)?$")
# An answer's description: its place among the four, in tab order.
PLACE = re.compile(r"^вариант ([1-4]) из 4$")
EXIT_BUTTON = "ВЫХОД"
# The credits give way to the ticket grid after four seconds.
FIRST_FOCUS_TIMEOUT = 20
STEP_TIMEOUT = 10
# ATSPI_WALK_LOG=1 prints every focus event as it is heard.
LOG = os.environ.get("ATSPI_WALK_LOG") == "1"


class WalkFailed(Exception):
    pass


class Heard:
    """One focus event as the listener received it: the object and what it
    read at that moment."""

    def __init__(self, source):
        self.source = source
        self.name = self.description = self.window = self.group = None
        self.role = None
        try:
            self.name = source.get_name()
            self.description = source.get_description()
            self.role = source.get_role()
            self.window = window_of(source)
            parent = source.get_parent()
            if parent is not None and parent.get_role() == Atspi.Role.FORM:
                self.group = parent.get_name()
        except GLib.Error:
            pass  # gone already: a window that closed

    def still_focused(self):
        try:
            return self.source.get_state_set().contains(Atspi.StateType.FOCUSED)
        except GLib.Error:
            return False

    def __str__(self):
        role = Atspi.role_get_name(self.role) if self.role is not None else "?"
        return f"{self.window!r} / {role} {self.name!r} ({self.description!r})"


def window_of(obj):
    while obj is not None:
        if obj.get_role() in (Atspi.Role.WINDOW, Atspi.Role.FRAME, Atspi.Role.DIALOG):
            return obj.get_name()
        obj = obj.get_parent()
    return None


# Besides the focus, what a screen reader listens to: the toolkit sends only
# the kinds of event that someone has asked for, so these make it send what
# it would send with a screen reader running.
ALSO_LISTENED = ["object:property-change", "object:children-changed", "window:activate",
                 "window:deactivate"]


class Listener:
    def __init__(self):
        self.heard = []
        self._focus = Atspi.EventListener.new(self._on_focus)
        self._focus.register("object:state-changed:focused")
        self._others = Atspi.EventListener.new(self._on_other)
        for kind in ALSO_LISTENED:
            self._others.register(kind)

    def _on_focus(self, event):
        if event.detail1 == 1:
            self.heard.append(Heard(event.source))
            if LOG:
                print(f"focus: {self.heard[-1]}", flush=True)

    def _on_other(self, event):
        if LOG:
            print(f"{event.type}: {Heard(event.source)}", flush=True)

    def deregister(self):
        self._focus.deregister("object:state-changed:focused")
        for kind in ALSO_LISTENED:
            self._others.deregister(kind)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


# A key that presses a button waits this long first: a press on a button
# that appeared within the desktop's double-click interval is not taken.
PACE = 0.5


def press(key):
    if key != "Tab":
        pump(PACE)
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)


class Walk:
    def __init__(self, program, expected):
        self.expected = expected["tickets"]
        self.total = expected["total"]
        self.listener = Listener()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.quiz = subprocess.Popen([program], env=env)
        self.mark = 0

    def settled_focus(self, accept, what, timeout=STEP_TIMEOUT):
        """Waits for the focus to come to rest on an object that accept()
        takes; returns every focus event heard since the last step, the
        resting one last."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            pump(0.05)
            if self.quiz.poll() is not None:
                raise WalkFailed(f"the quiz exited with status {self.quiz.returncode} "
                                 f"while waiting for {what}")
            heard = self.listener.heard[self.mark:]
            if heard and accept(heard[-1]) and heard[-1].still_focused():
                self.mark = len(self.listener.heard)
                return heard
        heard = "\n  ".join(str(h) for h in self.listener.heard[self.mark:]) or "nothing"
        raise WalkFailed(f"no focus on {what} within {timeout} s; heard:\n  {heard}")

    def expect_only(self, heard, allowed, what):
        for h in heard:
            if not allowed(h):
                raise WalkFailed(f"focus event on {h}, while {what}")

    def hub_button(self, taken):
        def accept(h):
            match = TICKET_BUTTON.match(h.name or "")
            return (h.window == HUB_WINDOW and h.role == Atspi.Role.PUSH_BUTTON and match
                    and not match.group(2) and int(match.group(1)) not in taken
                    and h.description == "")
        return accept

    def answer_of(self, ticket, q):
        question = ticket["questions"][q]

        def accept(h):
            return (h.window == ticket["window"] and h.role == Atspi.Role.PUSH_BUTTON
                    and h.name in question["answers"] and PLACE.match(h.description or "")
                    and h.group == question["reads"])
        return accept

    def results_of(self, ticket):
        def accept(h):
            return (h.window == ticket["window"] and h.name == ticket["results"]
                    and h.description == "")
        return accept

    def run(self):
        taken = set()
        heard = self.settled_focus(self.hub_button(taken), "a ticket of the hub",
                                   FIRST_FOCUS_TIMEOUT)
        for turn in range(13):
            k = int(TICKET_BUTTON.match(heard[-1].name).group(1))
            ticket = self.expected[k - 1]
            self.check_hub(taken)
            press("Return")
            for q in range(3):
                answer = self.answer_of(ticket, q)
                heard = self.settled_focus(answer, f"an answer of question {q + 1} of ticket {k}")
                # Nothing else is heard first: the group of the first answer
                # heard reads the question.
                self.expect_only(heard, answer, f"question {q + 1} of ticket {k} came up")
                place = int(PLACE.match(heard[-1].description).group(1))
                if place != 1:
                    raise WalkFailed(f"the first answer of question {q + 1} of ticket {k} says "
                                     f"{heard[-1].description!r}")
                for _ in range((k + q) % 4):
                    before = heard[-1].name
                    press("Tab")
                    heard = self.settled_focus(lambda h: answer(h) and h.name != before,
                                               f"the next answer of question {q + 1}")
                    self.expect_only(heard, answer, f"tabbing through question {q + 1}")
                    place = place % 4 + 1
                    if heard[-1].description != f"вариант {place} из 4":
                        raise WalkFailed(f"after Tab, {heard[-1]}; want вариант {place} из 4")
                press("space" if q == 1 else "Return")
            heard = self.settled_focus(self.results_of(ticket), f"the results button of ticket {k}")
            self.expect_only(heard, self.results_of(ticket), "the results button came up")
            press("Return")
            taken.add(k)
            if turn < 12:
                heard = self.settled_focus(self.hub_button(taken), "a ticket of the hub")
        self.check_final_view()
        press("Return")
        try:
            status = self.quiz.wait(STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise WalkFailed("ВЫХОД did not end the quiz")
        if status != 0:
            raise WalkFailed(f"the quiz ended with status {status}")
        self.listener.deregister()

    def hub(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.quiz.pid:
                for j in range(app.get_child_count()):
                    window = app.get_child_at_index(j)
                    if window.get_name() == HUB_WINDOW:
                        return window
        raise WalkFailed("the hub window is not in the accessibility tree")

    def find(self, root, accept):
        found = []
        stack = [root]
        while stack:
            obj = stack.pop()
            if accept(obj):
                found.append(obj)
            stack.extend(obj.get_child_at_index(i) for i in range(obj.get_child_count()))
        return found

    def check_hub(self, taken):
        """Every ticket button reads "Билет k", and a taken one "Билет k
        пройден" and is not enabled."""
        buttons = self.find(self.hub(), lambda o: o.get_role() == Atspi.Role.PUSH_BUTTON
                            and TICKET_BUTTON.match(o.get_name() or ""))
        numbers = sorted(int(TICKET_BUTTON.match(b.get_name()).group(1)) for b in buttons)
        if numbers != list(range(1, 14)):
            raise WalkFailed(f"the hub's ticket buttons read {numbers}")
        for button in buttons:
            k = int(TICKET_BUTTON.match(button.get_name()).group(1))
            name = button.get_name()
            enabled = button.get_state_set().contains(Atspi.StateType.ENABLED)
            want = (f"Билет {k} пройден", False) if k in taken else (f"Билет {k}", True)
            if (name, enabled) != want:
                raise WalkFailed(f"hub button of ticket {k}: name {name!r}, "
                                 f"enabled {enabled}; want {want}")

    def check_final_view(self):
        heard = self.settled_focus(lambda h: h.window == HUB_WINDOW and h.name == EXIT_BUTTON,
                                   "ВЫХОД in the final view")
        self.check_hub(set(range(1, 14)))
        total_box = self.find(self.hub(), lambda o: o.get_name() == "Итого:"
                              and o.get_role() != Atspi.Role.LABEL)
        if len(total_box) != 1:
            raise WalkFailed("no single total box in the hub")
        # The total box is written once a second, the final caption by the
        # watcher: wait until both show the same total.
        end = time.monotonic() + STEP_TIMEOUT
        while True:
            points = Atspi.Text.get_text(total_box[0], 0,
                                         Atspi.Text.get_character_count(total_box[0]))
            want = self.total.replace("{}", points)
            labels = self.find(self.hub(), lambda o: o.get_role() == Atspi.Role.LABEL
                               and (o.get_name() or "").endswith(" из 39"))
            names = sorted({o.get_name() for o in labels})
            exit_description = heard[-1].source.get_description()
            if names == [want] and exit_description == want:
                return
            if time.monotonic() > end:
                raise WalkFailed(f"the total reads {names}, ВЫХОД is described as "
                                 f"{exit_description!r}; want {want!r}")
            pump(0.1)


def main():
    program, expectations = sys.argv[1:3]
    expected = json.loads(subprocess.run([expectations], check=True, capture_output=True).stdout)
    walk = Walk(program, expected)
    started = time.monotonic()
    try:
        walk.run()
    except WalkFailed as failure:
        print(f"atspi_walk: FAILED: {failure}", file=sys.stderr)
        walk.quiz.kill()
        walk.quiz.wait()
        return 1
    heard = len(walk.listener.heard)
    print(f"atspi_walk: 13 tickets, 39 questions heard with their answers; "
          f"{heard} focus events in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
