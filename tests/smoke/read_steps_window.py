#!/usr/bin/env python3
"""Reads the window «Решение по шагам» of a running program through the accessibility bus, as a
screen reader does.

  read_steps_window.py PID WINDOW_NAME controls REPORT_FIRST_LINE
      every control has its name and role: the report a text whose first line is
      REPORT_FIRST_LINE, the chart a graphic, the edit box an entry named by its label, the three
      buttons and the line of the check's result
  read_steps_window.py PID WINDOW_NAME result EXPECTED_RESULT
      the line of the check's result reads EXPECTED_RESULT (waits for it)
  read_steps_window.py PID WINDOW_NAME closed
      the window is gone from the bus or no longer showing (waits for it)

Prints what it read; exits 1 when something differs.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from read_descriptions import find_application  # noqa: E402

WAIT_TIMEOUT = 30.0  # seconds: a sanitized program on a loaded machine still answers
POLL = 0.1

REPORT_NAME = "Отчёт: правило Джонсона по шагам"
CHART_NAME = "Временная диаграмма"
ORDER_LABEL = "Своя последовательность:"
BUTTONS = ("Сохранить отчёт…", "Сохранить диаграмму…", "Закрыть")
ORDER_HINT_START = "Имена через запятую в своём порядке"


def find_window(pid, name):
    app = find_application(pid)
    if app is None:
        return None
    for i in range(app.get_child_count()):
        window = app.get_child_at_index(i)
        if window is not None and window.get_name() == name:
            return window
    return None


def has_state(node, state):
    return node.get_state_set().contains(state)


def showing(node):
    return has_state(node, Atspi.StateType.SHOWING)


def editable(node):
    return has_state(node, Atspi.StateType.EDITABLE)


def controls_of(window):
    """The window's own controls: its children (a control's parts are not walked)."""
    children = [window.get_child_at_index(i) for i in range(window.get_child_count())]
    return [child for child in children if child is not None and showing(child)]


def relation_targets(node, relation):
    names = []
    for found in node.get_relation_set():
        if found.get_relation_type() == relation:
            names += [found.get_target(i).get_name() for i in range(found.get_n_targets())]
    return names


def poll(read, accept, timeout=WAIT_TIMEOUT):
    """The last value read, read again until accepted or timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if accept(value) or time.monotonic() >= deadline:
            return value
        time.sleep(POLL)


def result_label(window):
    # The line of the check is the label that is neither the edit box's nor the chart's stand-in.
    for node in controls_of(window):
        if node.get_role() == Atspi.Role.LABEL and node.get_name() != ORDER_LABEL:
            return node
    return None


def check_controls(window, report_first_line):
    """The problems found and the lines read."""
    problems, lines = [], []
    controls = controls_of(window)
    for node in controls:
        lines.append(f"a11y: steps: {node.get_role_name()} «{node.get_name()[:80]}»")
    by_name = {node.get_name(): node for node in controls}

    def expect(name, roles):
        node = by_name.get(name)
        if node is None:
            problems.append(f"no control named «{name}»")
        elif node.get_role() not in roles:
            problems.append(f"«{name}» is a {node.get_role_name()}, expected "
                            + " or ".join(Atspi.Role(role).value_nick for role in roles))
        return node

    report = expect(REPORT_NAME, (Atspi.Role.TEXT, Atspi.Role.DOCUMENT_TEXT))
    if report is not None:
        count = Atspi.Text.get_character_count(report)
        head = Atspi.Text.get_text(report, 0, min(count, 200)).split("\n", 1)[0]
        if editable(report):
            problems.append("the report is editable, it is shown read-only")
        lines.append(f"a11y: steps: the report's {count} characters start with «{head}»")
        if head != report_first_line:
            problems.append(f"the report starts with «{head}», expected «{report_first_line}»")
    expect(CHART_NAME, (Atspi.Role.IMAGE,))
    label = expect(ORDER_LABEL, (Atspi.Role.LABEL,))
    # Qt gives an edit box the role "text" (a screen reader says "edit"); it is the editable one.
    entries = [node for node in controls
               if node.get_role() in (Atspi.Role.ENTRY, Atspi.Role.TEXT) and editable(node)]
    if len(entries) != 1:
        problems.append(f"{len(entries)} edit boxes, expected the one of «{ORDER_LABEL}»")
    else:
        entry = entries[0]
        labelled_by = relation_targets(entry, Atspi.RelationType.LABELLED_BY)
        lines.append(f"a11y: steps: the edit box «{entry.get_name()}», labelled by {labelled_by}")
        if entry.get_name().rstrip(":") != ORDER_LABEL.rstrip(":") and ORDER_LABEL not in labelled_by:
            problems.append(f"the edit box is «{entry.get_name()}», labelled by {labelled_by}")
        if label is not None and entry.get_name() not in relation_targets(
                label, Atspi.RelationType.LABEL_FOR):
            problems.append(f"«{ORDER_LABEL}» is not the label of the edit box")
    for caption in BUTTONS:
        expect(caption, (Atspi.Role.PUSH_BUTTON,))
    result = result_label(window)
    if result is None or not result.get_name().startswith(ORDER_HINT_START):
        problems.append("no line of the check reading «" + ORDER_HINT_START + "…»")
    return problems, lines


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    pid, window_name, what = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    Atspi.set_timeout(10000, 30000)  # milliseconds

    if what == "closed":
        window = poll(lambda: find_window(pid, window_name), lambda w: w is None or not showing(w))
        if window is not None and showing(window):
            print(f"a11y: FAIL: «{window_name}» still shows after Esc")
            return 1
        print(f"a11y: steps: «{window_name}» is closed")
        return 0

    window = poll(lambda: find_window(pid, window_name), lambda w: w is not None and showing(w))
    if window is None:
        print(f"a11y: FAIL: no window «{window_name}» of process {pid} on the bus")
        return 1
    if what == "controls" and len(sys.argv) == 5:
        # The window's controls appear on the bus shortly after the window itself.
        problems, lines = poll(lambda: check_controls(window, sys.argv[4]), lambda read: not read[0])
        print(f"a11y: steps: the window is a {window.get_role_name()}")
        print("\n".join(lines))
        if window.get_role() != Atspi.Role.FRAME:
            problems.append(f"the window is a {window.get_role_name()}, expected a frame")
    elif what == "result" and len(sys.argv) == 5:
        expected = sys.argv[4]
        read = lambda: (result_label(window).get_name() if result_label(window) else "")  # noqa
        shown = poll(read, lambda name: name == expected)
        print(f"a11y: steps: the check reads «{shown}»")
        problems = [] if shown == expected else [f"the check should read «{expected}»"]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for problem in problems:
        print(f"a11y: FAIL: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
