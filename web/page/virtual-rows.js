// A table body that holds only the rows in sight (plus a margin) of its scrolling box, with spacer
// rows standing in for the rest: tables of 9999 rows scroll and update as fast as tables of ten.
// Every row has the same height; aria-rowcount and aria-rowindex keep the whole table's size true
// for screen readers. showAll() draws the rows for printing.
//
// Drawing never reads the layout: the scroll position, the box's height and where the rows start
// are kept from the scroll event and from one measurement per frame, so that a table redrawn on
// every keystroke costs no forced layout of the page.
(function() {
'use strict';
const App = window.App;
const MARGIN_ROWS = 12;
const GUESSED_VIEW = 600;  // until the box has been measured
// A printed table stops here: a thousand rows are some thirty pages, and drawing all 9999 rows
// of three tables for the printer would hold the page for seconds.
const PRINTED_ROWS = 1000;

App.VirtualRows = class {
  // options: scrollBox, table, columns (number of cells per row), renderRow(index, tr); with
  // reuseRows, renderRow also brings a drawn row up to date (see fillCells), and a refresh that
  // draws the same rows passes it the rows already there: only what changed is laid out again.
  constructor(options) {
    this.box = options.scrollBox;
    this.table = options.table;
    this.tbody = options.table.tBodies[0];
    this.columns = options.columns;
    this.renderRow = options.renderRow;
    this.reuseRows = !!options.reuseRows;
    // A table of results: out of sight, its rows are drawn once the browser is idle (sight.js).
    this.later = !!options.later;
    this.drawnCount = -1;  // the count that the spacers were drawn for
    this.count = 0;
    this.first = 0;
    this.last = -1;
    this.all = false;
    this.rowHeight = 0;  // measured from a drawn row
    this.scrollTop = 0;
    this.view = 0;    // the box's visible height
    this.offset = 0;  // where the first row starts in the box's content
    this.box.addEventListener('scroll', () => {
      this.scrollTop = this.box.scrollTop;
      this.schedule();
    }, {passive: true});
    window.addEventListener('resize', () => {
      this.view = 0;
      this.schedule();
    });
  }

  // A table whose rows change their number of cells: the rows drawn go, to be drawn anew.
  setColumns(columns) {
    if (columns === this.columns) return;
    this.columns = columns;
    this.tbody.replaceChildren();
    this.first = 0;
    this.last = -1;
    this.drawnCount = -1;
  }

  setCount(count) {
    this.count = count;
    const rowCount = String(count + 1);
    if (this.table.getAttribute('aria-rowcount') !== rowCount)
      this.table.setAttribute('aria-rowcount', rowCount);
    if (this.later)
      App.Sight.run(this.box, () => this.refresh());
    else
      this.refresh();
  }

  // Next frame: measure what the drawing needs, and draw again when the rows in sight changed.
  schedule() {
    if (this.pending) return;
    this.pending = requestAnimationFrame(() => {
      this.pending = 0;
      this.measureLayout();
      const [first, last] = this.range();
      if (first !== this.first || last !== this.last) this.refresh(true);
    });
  }

  measureLayout() {
    if (this.box.offsetParent === null) return;  // hidden: nothing to measure
    const drawn = this.tbody.querySelector('tr:not(.spacer)');
    if (drawn) this.rowHeight = drawn.getBoundingClientRect().height || this.rowHeight;
    this.view = this.box.clientHeight;
    this.offset = this.table.offsetTop + this.tbody.offsetTop;
    this.scrollTop = this.box.scrollTop;
  }

  height() { return this.rowHeight || 34; }

  // The first and last row index to draw.
  range() {
    if (this.count === 0) return [0, -1];
    if (this.all) return [0, Math.min(this.count, PRINTED_ROWS) - 1];
    const height = this.height();
    const top = Math.floor((this.scrollTop - this.offset) / height);
    const rows = Math.ceil((this.view || GUESSED_VIEW) / height);
    const first = Math.max(0, top - MARGIN_ROWS);
    const last = Math.min(this.count - 1, top + rows + MARGIN_ROWS);
    return [first, Math.max(first - 1, last)];
  }

  spacer(rows) {
    const tr = document.createElement('tr');
    tr.className = 'spacer';
    tr.setAttribute('aria-hidden', 'true');
    const td = document.createElement('td');
    td.colSpan = this.columns;
    td.style.height = rows * this.height() + 'px';
    tr.appendChild(td);
    return tr;
  }

  // Draws the rows in sight anew. With keepFocused (a scroll, the rows unchanged) the row that
  // holds the keyboard focus stays the same element, so typing and the caret go on undisturbed.
  refresh(keepFocused) {
    const [first, last] = this.range();
    if (this.reuseRows && first === this.first && last === this.last &&
        this.drawnCount === this.count) {
      for (const tr of this.tbody.rows)
        if (tr.className !== 'spacer')
          this.renderRow(Number(tr.getAttribute('aria-rowindex')) - 2, tr);
      return;
    }
    let kept = null;
    let keptIndex = -1;
    const hadFocus = this.tbody.contains(document.activeElement);
    if (keepFocused && hadFocus) {
      kept = document.activeElement.closest('tr');
      keptIndex = kept ? Number(kept.getAttribute('aria-rowindex')) - 2 : -1;
    }
    if (keptIndex < first || keptIndex > last) kept = null;
    const before = document.createDocumentFragment();
    const after = document.createDocumentFragment();
    let into = before;
    if (first > 0) into.appendChild(this.spacer(first));
    for (let i = first; i <= last; i++) {
      if (kept && i === keptIndex) {
        into = after;
        continue;
      }
      const tr = document.createElement('tr');
      tr.setAttribute('aria-rowindex', String(i + 2));
      this.renderRow(i, tr);
      into.appendChild(tr);
    }
    if (last < this.count - 1) into.appendChild(this.spacer(this.count - 1 - last));
    if (kept) {
      // Removing the other rows around the focused one keeps its focus.
      for (const child of Array.from(this.tbody.children))
        if (child !== kept) child.remove();
      kept.before(before);
      kept.after(after);
    } else {
      this.tbody.replaceChildren(before);
      // The focused row scrolled away: the box keeps the focus, so the keys still scroll it.
      if (keepFocused && hadFocus) this.box.focus({preventScroll: true});
    }
    this.first = first;
    this.last = last;
    this.drawnCount = this.count;
    if (!this.rowHeight || !this.view) this.schedule();
  }

  // Writes values into a row's cells, making them (with their classes) when the row is new and
  // touching only the texts that changed when it is drawn already; the cell of titleColumn
  // carries its text as a tooltip too (for a name cut short).
  static fillCells(tr, values, classes, titleColumn) {
    const fresh = tr.cells.length === 0;
    values.forEach((value, i) => {
      const text = String(value);
      const td = fresh ? tr.appendChild(App.el('td', classes[i])) : tr.cells[i];
      // The text node itself is changed where there is one: a node replaced is laid out anew.
      const node = td.firstChild;
      if (node && node.nodeType === Node.TEXT_NODE && !node.nextSibling) {
        if (node.nodeValue !== text) node.nodeValue = text;
      } else if (td.textContent !== text) {
        td.textContent = text;
      }
      if (i === titleColumn && td.title !== text) td.title = text;
    });
  }

  // The drawn row of an index, or null.
  rowElement(index) {
    if (index < this.first || index > this.last) return null;
    return this.tbody.querySelector('tr[aria-rowindex="' + (index + 2) + '"]');
  }

  // Scrolls the box so that the row is in sight, and draws it.
  reveal(index) {
    if (index < 0 || index >= this.count) return;
    this.measureLayout();
    const height = this.height();
    const head = this.offset;  // the sticky header stays over the first rows' place
    const top = this.offset + index * height;
    const view = this.view || GUESSED_VIEW;
    let scrollTop = this.scrollTop;
    if (top < scrollTop + head)
      scrollTop = Math.max(0, top - head);
    else if (top + height > scrollTop + view)
      scrollTop = top + height - view;
    if (scrollTop !== this.scrollTop) {
      this.scrollTop = scrollTop;
      this.box.scrollTop = scrollTop;
    }
    const [first, last] = this.range();
    if (first !== this.first || last !== this.last || !this.rowElement(index)) this.refresh();
  }

  // Printing: the first PRINTED_ROWS rows, and a line saying so when there are more.
  showAll(all) {
    this.all = all;
    if (!this.note) {
      this.note = App.el('p', 'print-note');
      this.box.after(this.note);
    }
    this.note.textContent = all && this.count > PRINTED_ROWS ?
        'Напечатаны первые ' + PRINTED_ROWS + ' строк из ' + this.count + '.' :
        '';
    this.refresh();
  }
};
})();
