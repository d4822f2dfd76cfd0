#!/usr/bin/env python3
"""Reads, through the accessibility bus as a screen reader does, the descriptions of the tables in
one window of a running program, and times each read.

  read_descriptions.py PID WINDOW_NAME EXPECTED_TABLE EXPECTED_SEQUENCE EXPECTED_TOTALS

Finds the program by its process id on the accessibility bus, its window by name and the tables
in it; the table whose description starts with "Таблица:" must say EXPECTED_TABLE, the other
EXPECTED_SEQUENCE. The line of totals must read EXPECTED_TOTALS, and so must the description of
the idle figure's label. Prints what it read and how long each description took; for comparison it also
times reading the first cells of each table one by one. Exits 1 when a description differs.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

FIND_TIMEOUT = 20.0  # seconds for the program and its tables to appear on the bus
CELLS_TIMED = 100


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find_roles(node, role, found):
    # The tables' own children are only the cells on screen, so the walk stays short.
    if node.get_role() == role:
        found.append(node)
        return found
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            find_roles(child, role, found)
    return found


def find_window_tables(pid, window_name):
    deadline = time.monotonic() + FIND_TIMEOUT
    while time.monotonic() < deadline:
        app = find_application(pid)
        if app is not None:
            for i in range(app.get_child_count()):
                window = app.get_child_at_index(i)
                if window is not None and window.get_name() == window_name:
                    tables = find_roles(window, Atspi.Role.TABLE, [])
                    if len(tables) >= 2:
                        return window, tables
        time.sleep(0.2)
    return None, []


def timed(read):
    start = time.monotonic()
    value = read()
    return value, (time.monotonic() - start) * 1000


def cells_read_one_by_one(table):
    columns = Atspi.Table.get_n_columns(table)
    count = min(CELLS_TIMED, Atspi.Table.get_n_rows(table) * columns)

    def read():
        for k in range(count):
            Atspi.Table.get_accessible_at(table, k // columns, k % columns).get_name()

    _, ms = timed(read)
    return count, ms


def main():
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    pid, window_name = int(sys.argv[1]), sys.argv[2]
    expected_table, expected_sequence, expected_totals = sys.argv[3], sys.argv[4], sys.argv[5]
    Atspi.set_timeout(10000, 30000)  # milliseconds: a slow (sanitized) program still answers

    window, tables = find_window_tables(pid, window_name)
    if len(tables) < 2:
        print(f"a11y: FAIL: no two tables in the window \"{window_name}\" of process {pid}")
        return 1
    failed = False
    for table in tables:
        Atspi.Accessible.clear_cache(table)
        description, ms = timed(table.get_description)
        rows, cols = Atspi.Table.get_n_rows(table), Atspi.Table.get_n_columns(table)
        expected = expected_table if description.startswith("Таблица:") else expected_sequence
        verdict = "ok" if description == expected else "DIFFERS"
        failed |= description != expected
        cells, cells_ms = cells_read_one_by_one(table)
        shown = description if len(description) <= 160 else description[:150] + " … " + description[-20:]
        print(f"a11y: table {cols} x {rows}: description of {len(description)} characters read "
              f"in {ms:.1f} ms ({verdict}): {shown}")
        print(f"a11y:   for comparison, {cells} cells read one by one in {cells_ms:.1f} ms")
        if description != expected:
            print(f"a11y:   expected: {expected[:200]}")
    labels = find_roles(window, Atspi.Role.LABEL, [])
    figures = [(label.get_name(), label.get_description()) for label in labels
               if label.get_name().endswith(" ед. времени") and
               not label.get_name().startswith("Общее")]
    totals = [label.get_name() for label in labels if label.get_name() == expected_totals]
    print(f"a11y: the idle figure's label reads (name, description): {figures}")
    print(f"a11y: the line of totals reads: {totals}")
    if not totals or [description for _, description in figures] != [expected_totals]:
        print(f"a11y:   expected the totals: {expected_totals}")
        failed = True
    print("a11y: FAIL" if failed else "a11y: PASS: the descriptions and the totals read as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
