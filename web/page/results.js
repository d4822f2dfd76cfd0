// The results of the calculation as the page shows them: the status line (announced politely),
// the sequence, the three figures with the sentence on B's idle time, the cells to mend, the
// schedule table and the Gantt chart with its downloads. Every figure comes from the calculation's
// answer; nothing here orders or times anything.
(function() {
'use strict';
const App = window.App;
const Entry = App.Entry;
const SHOWN_ERRORS = 20;  // messages listed under the table; the rest are counted

const status = App.byId('status');
const body = App.byId('result-body');
const sections = ['steps', 'schedule', 'chart', 'own-order'].map(App.byId);
const errorsBox = App.byId('cell-errors');

const Results = (App.Results = {
  report: null,
  svg: null
});

const units = (value) => (value === null || value === undefined ? '—' : value + ' ед. времени');

// The status line; the live region announces it when it changes.
function setStatus(text, kind) {
  if (status.textContent !== text)
    App.say(status, text, kind);
  else
    status.classList.toggle('error', kind === 'error');
}

// Sets the hidden state only when it changes (an attribute set again is a change to the page).
const setHidden = (node, hidden) => {
  if (node.hidden !== hidden) node.hidden = hidden;
};

function showSections(visible) {
  setHidden(body, !visible);
  sections.forEach((section) => setHidden(section, !visible));
}

// The cells that are not integers: marked in the table, listed under it, named in the status.
function showCellErrors(errors) {
  const marks = new Map();
  const list = document.createDocumentFragment();
  errors.forEach((error, i) => {
    const row = error.row - 1;
    const col = Entry.fieldIndex(error.field);
    const id = 'cell-error-' + error.row + '-' + error.field;
    if (i < SHOWN_ERRORS) {
      const line = App.el('p');
      const text = App.el('span', '', error.message);  // it names the row and the column
      text.id = id;                                    // the cell's description
      line.append(text, ' ');
      const go = App.el('button', '', 'Перейти к строке ' + error.row);
      go.type = 'button';
      go.addEventListener('click', () => Entry.focusCell(row, col));
      line.appendChild(go);
      list.appendChild(line);
    }
    marks.set(row + ':' + col, i < SHOWN_ERRORS ? id : 'cell-errors');
  });
  if (errors.length > SHOWN_ERRORS) {
    const more = errors.length - SHOWN_ERRORS;
    list.appendChild(App.el(
        'p', '',
        'И ещё ' + more + ' ' + App.plural(more, 'ячейка', 'ячейки', 'ячеек') + ' с ошибкой.'));
  }
  if (errors.length || errorsBox.hasChildNodes()) errorsBox.replaceChildren(list);
  setHidden(errorsBox, errors.length === 0);
  Entry.setErrors(marks);
}

// Shows one answer of the calculation (App.readResults of App.J.results).
Results.show = (answer) => {
  showCellErrors(answer.cell_errors || []);
  const report = answer.report;
  Results.report = report;
  Results.svg = answer.svg;
  if (answer.capacity_error) {
    setStatus(answer.capacity_error + ': в таблице ' + answer.count + '.', 'error');
    showSections(false);
  } else if (answer.cell_errors && answer.cell_errors.length) {
    const first = answer.cell_errors[0];
    const more = answer.cell_errors.length - 1;
    setStatus(
        'Исправьте ячейку. ' + first.message + '.' +
            (more > 0 ? ' Ещё ячеек с ошибкой: ' + more + '.' : ''),
        'error');
    showSections(false);
  } else if (!report) {
    setStatus('Впишите элементы в таблицу «Элементы»: имя, время процесса А и время процесса В.');
    showSections(false);
  } else {
    showReport(report, answer.words || {});
    showSections(true);
    const total =
        report.makespan === null ? '' : ', общее время обработки ' + units(report.makespan);
    const idleB = report.idle_b === null ? '' : ', простой процесса В ' + units(report.idle_b);
    setStatus('Рассчитано: ' + App.elements(report.count) + total + idleB + '.');
  }
  App.emit('report', report, answer);
};

// The sequence as text; a long one in blocks that the browser lays out only when scrolled to,
// so that a keystroke in a table of 9999 elements does not wait for the layout of all the names.
const SEQUENCE_BLOCK = 200;
let shownSequence = '';
function showSequence(names) {
  const text = names.join(' → ');
  if (text === shownSequence) return;
  shownSequence = text;
  const box = App.byId('sequence');
  if (names.length <= SEQUENCE_BLOCK) {
    box.textContent = text;
    return;
  }
  const blocks = document.createDocumentFragment();
  for (let i = 0; i < names.length; i += SEQUENCE_BLOCK) {
    const more = i + SEQUENCE_BLOCK < names.length;
    blocks.appendChild(App.el(
        'div', 'sequence-block',
        names.slice(i, i + SEQUENCE_BLOCK).join(' → ') + (more ? ' →' : '')));
  }
  box.replaceChildren(blocks);
}

// The textbook's figures first; the desktop program's figure after them, with the page's own
// sentence on when and why it differs (words.desktop_note).
function showReport(report, words) {
  showSequence(report.sequence.map((place) => place.name));
  App.setText(App.byId('makespan'), units(report.makespan));
  App.setText(App.byId('timeline-idle'), units(report.idle_b));
  App.setText(App.byId('idle-a'), units(words.idle_a));
  App.setText(App.byId('window-idle'), units(report.window_idle_b));
  App.setText(App.byId('idle-note'), words.desktop_note || report.schedule_error || '');
  App.setText(App.byId('schedule-error'), report.schedule_error || '');
  scheduleRows.setCount(report.schedule ? report.schedule.length : 0);
  setHidden(App.byId('schedule-scroll'), !report.schedule);
}

// The schedule table, its rows drawn where visible.
const SCHEDULE_CLASSES = ['num', 'num', 'name', 'num', 'num', 'num', 'num', 'num'];
const scheduleRows = new App.VirtualRows({
  scrollBox: App.byId('schedule-scroll'),
  table: App.byId('schedule-table'),
  columns: 8,
  reuseRows: true,
  later: true,
  renderRow(index, tr) {
    const place = Results.report.schedule.get(index);
    const values = [
      place.position, place.row, place.name, place.start_a, place.finish_a, place.start_b,
      place.finish_b, place.wait_b
    ];
    App.VirtualRows.fillCells(tr, values, SCHEDULE_CLASSES, 2);
  },
});

// Brings the drawn element `old` to `fresh` (of another document) in place: the attributes and
// texts that differ are set and a child of another kind is replaced, so that only what changed is
// laid out again.
function patchElement(old, fresh) {
  for (const attribute of fresh.attributes) {
    if (old.getAttributeNS(attribute.namespaceURI, attribute.localName) !== attribute.value)
      old.setAttributeNS(attribute.namespaceURI, attribute.name, attribute.value);
  }
  for (const attribute of Array.from(old.attributes)) {
    if (!fresh.hasAttributeNS(attribute.namespaceURI, attribute.localName))
      old.removeAttributeNS(attribute.namespaceURI, attribute.localName);
  }
  const olds = old.childNodes;
  const freshes = fresh.childNodes;
  while (olds.length > freshes.length) old.lastChild.remove();
  for (let i = 0; i < freshes.length; i++) {
    const was = olds[i];
    const now = freshes[i];
    if (!was)
      old.appendChild(document.importNode(now, true));
    else if (was.nodeType !== now.nodeType || was.nodeName !== now.nodeName)
      old.replaceChild(document.importNode(now, true), was);
    else if (was.nodeType === Node.ELEMENT_NODE)
      patchElement(was, now);
    else if (was.nodeValue !== now.nodeValue)
      was.nodeValue = now.nodeValue;
  }
}

// Puts a chart's SVG text into a box as inline SVG. Its ids, and the references to them, get the
// prefix, so that charts on one page never share one. The chart's title names it (after the
// figure's caption when given: labelIds), describedBy says where its numbers are in text.
// A chart out of sight is drawn later (see sight.js); an empty one at once, as its box may get a
// text in its place.
const shownCharts = new WeakMap();  // box -> the SVG text shown in it
const chartParser = document.createElement('template');
Results.placeChart = (box, svgText, prefix, labelIds, describedBy) => {
  const draw = () => drawChart(box, svgText, prefix, labelIds, describedBy);
  if (svgText) {
    App.Sight.run(box, draw);
  } else {
    App.Sight.cancel(box);
    draw();
  }
};

function drawChart(box, svgText, prefix, labelIds, describedBy) {
  if (shownCharts.get(box) === svgText) return;
  shownCharts.set(box, svgText);
  if (!svgText) {
    box.replaceChildren();
    return;
  }
  const unique = svgText.replace(/^<\?xml[^>]*\?>/, '')
                     .replace(/\bid="([^"]+)"/g, 'id="' + prefix + '-$1"')
                     .replace(/url\(#([^)]+)\)/g, 'url(#' + prefix + '-$1)');
  // The page's own parser, into an inert template, is the quickest way to the chart's elements.
  chartParser.innerHTML = unique;
  const svg = chartParser.content.querySelector('svg');
  const title = svg ? svg.querySelector('title') : null;
  if (!title) {
    shownCharts.delete(box);
    box.textContent = 'Диаграмму не удалось показать.';
    return;
  }
  // The chart's style sheet would apply to the whole page (the last chart's hatching to every
  // chart's waits, its .grid to the page's tables): each rule is kept to its own chart.
  svg.id = prefix;
  for (const style of svg.querySelectorAll('style')) {
    style.textContent = style.textContent.replace(
        /(^|\})\s*([^{}]+)\{/g,
        (_, end, selectors) => end +
            selectors.split(',').map((one) => '#' + prefix + ' ' + one.trim()).join(',') + '{');
  }
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-labelledby', [...(labelIds || []), title.id].join(' '));
  if (describedBy)
    svg.setAttribute('aria-describedby', describedBy);
  else
    svg.removeAttribute('aria-describedby');
  svg.setAttribute('focusable', 'false');
  const drawn = box.firstElementChild;
  if (drawn && drawn.nodeName === 'svg' && box.childNodes.length === 1)
    patchElement(drawn, svg);
  else
    box.replaceChildren(svg);
  chartParser.innerHTML = '';
}

// The chart: its SVG is bounded (short operations merge into runs), so it is placed at once,
// with the figures, and only when it changed.
App.on('report', (report) => {
  const box = App.byId('chart-box');
  App.byId('download-svg').disabled = App.byId('download-png').disabled = !Results.svg;
  if (!Results.svg) {
    // No time line (a negative time): the chart's place says why.
    Results.placeChart(box, null);
    box.textContent = report ? report.schedule_error || '' : '';
    return;
  }
  Results.placeChart(box, Results.svg, 'chart-main', [], 'chart-desc');
});

// The files downloaded are the chart at the width johnson-trace draws (the page shows it at its
// box's width): drawn again for the click, from the same table.
function fullSizeSvg() {
  if (!Results.svg || !App.J) return null;
  return App.J.results(Entry.tableText(), '').svg || null;
}

App.byId('download-svg').addEventListener('click', () => {
  const svgText = fullSizeSvg();
  if (svgText) App.download(svgText, 'gantt.svg', 'image/svg+xml');
});

// PNG: the SVG drawn as an image into a canvas at twice its size.
App.byId('download-png').addEventListener('click', () => {
  const svgText = fullSizeSvg();
  if (!svgText) return;
  const image = new Image();
  image.onload = () => {
    const scale = 2;
    const canvas = document.createElement('canvas');
    canvas.width = image.naturalWidth * scale;
    canvas.height = image.naturalHeight * scale;
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => {
      if (blob)
        App.download(blob, 'gantt.png', 'image/png');
      else
        Entry.say('PNG не получился: браузер не отдал картинку.', 'error');
    }, 'image/png');
  };
  image.onerror = () => Entry.say('PNG не получился: браузер не нарисовал диаграмму.', 'error');
  image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText);
});

window.addEventListener('beforeprint', () => scheduleRows.showAll(true));
window.addEventListener('afterprint', () => scheduleRows.showAll(false));
})();
