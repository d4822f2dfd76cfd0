// A table body that holds only the rows in sight (plus a margin) of its scrolling box, with spacer
// rows standing in for the rest: tables of 9999 rows scroll and update as fast as tables of ten.
// Every row has the same height; aria-rowcount and aria-rowindex keep the whole table's size true
// for screen readers. showAll() draws every row (for printing).
(function () {
  'use strict';
  const App = window.App;
  const MARGIN_ROWS = 12;

  App.VirtualRows = class {
    // options: scrollBox, table, columns (number of cells per row), renderRow(index, tr).
    constructor(options) {
      this.box = options.scrollBox;
      this.table = options.table;
      this.tbody = options.table.tBodies[0];
      this.columns = options.columns;
      this.renderRow = options.renderRow;
      this.count = 0;
      this.first = 0;
      this.last = -1;
      this.all = false;
      this.rowHeight = 0;
      this.box.addEventListener('scroll', () => this.schedule(), { passive: true });
      window.addEventListener('resize', () => this.schedule());
    }

    setCount(count) {
      this.count = count;
      this.table.setAttribute('aria-rowcount', String(count + 1));
      this.refresh();
    }

    schedule() {
      if (this.pending) return;
      this.pending = requestAnimationFrame(() => {
        this.pending = 0;
        const [first, last] = this.range();
        if (first !== this.first || last !== this.last) this.refresh(true);
      });
    }

    measure() {
      if (this.rowHeight) return this.rowHeight;
      const css = parseFloat(getComputedStyle(this.tbody).getPropertyValue('--row-height'));
      return css > 0 ? css : 34;
    }

    // The first and last row index to draw.
    range() {
      if (this.all || this.count === 0) return [0, this.count - 1];
      const height = this.measure();
      const bodyTop = this.bodyTop();
      const view = this.box.clientHeight || 480;
      const top = Math.floor((this.box.scrollTop - bodyTop) / height);
      const first = Math.max(0, top - MARGIN_ROWS);
      const last = Math.min(this.count - 1, top + Math.ceil(view / height) + MARGIN_ROWS);
      return [first, Math.max(first - 1, last)];
    }

    // Where the first row starts, in the scrolling box's content.
    bodyTop() {
      return (
        this.tbody.getBoundingClientRect().top - this.box.getBoundingClientRect().top +
        this.box.scrollTop
      );
    }

    spacer(rows) {
      const tr = document.createElement('tr');
      tr.className = 'spacer';
      tr.setAttribute('aria-hidden', 'true');
      const td = document.createElement('td');
      td.colSpan = this.columns;
      td.style.height = rows * this.measure() + 'px';
      tr.appendChild(td);
      return tr;
    }

    // Draws the rows in sight anew. With keepFocused (a scroll, the rows unchanged) the row that
    // holds the keyboard focus stays the same element, so typing and the caret go on undisturbed.
    refresh(keepFocused) {
      const [first, last] = this.range();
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
        for (const child of Array.from(this.tbody.children)) if (child !== kept) child.remove();
        kept.before(before);
        kept.after(after);
      } else {
        this.tbody.replaceChildren(before);
        // The focused row scrolled away: the box keeps the focus, so the keys still scroll it.
        if (keepFocused && hadFocus) this.box.focus({ preventScroll: true });
      }
      this.first = first;
      this.last = last;
      if (!this.rowHeight && last >= first) {
        const drawn = this.tbody.querySelector('tr:not(.spacer)');
        const height = drawn ? drawn.getBoundingClientRect().height : 0;
        if (height > 0) {
          this.rowHeight = height;
          if (!this.all) this.refresh();
        }
      }
    }

    // The drawn row of an index, or null.
    rowElement(index) {
      if (index < this.first || index > this.last) return null;
      return this.tbody.querySelector('tr[aria-rowindex="' + (index + 2) + '"]');
    }

    // Scrolls the box so that the row is in sight, and draws it.
    reveal(index) {
      if (index < 0 || index >= this.count) return;
      const height = this.measure();
      const head = this.table.tHead ? this.table.tHead.getBoundingClientRect().height : 0;
      const top = this.bodyTop() + index * height;
      const box = this.box;
      if (top < box.scrollTop + head) box.scrollTop = Math.max(0, top - head);
      else if (top + height > box.scrollTop + box.clientHeight)
        box.scrollTop = top + height - box.clientHeight;
      const [first, last] = this.range();
      if (first !== this.first || last !== this.last || !this.rowElement(index)) this.refresh();
    }

    showAll(all) {
      this.all = all;
      this.refresh();
    }
  };
})();
