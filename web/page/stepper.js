// «Правило по шагам»: the rule's passes one at a time. «Шаг назад» and «Шаг вперёд» (and the
// arrow keys while the region has the focus) move through them; each step shows the smallest free
// time picked (highlighted in «Элементы»), the places filled from the front and from the back,
// the places still free, and the step's note on equal times. Step 0 is the start: all places free.
(function() {
'use strict';
const App = window.App;
const Entry = App.Entry;
const ALL_PLACES = 30;  // up to this many places are all drawn; more are drawn around the edges

const stepper = App.byId('stepper');
const back = App.byId('step-back');
const forward = App.byId('step-forward');
const count = App.byId('step-count');
const text = App.byId('step-text');
const tie = App.byId('step-tie');
const places = App.byId('places');

const Stepper = (App.Stepper = {
  step: 0,
  passes: App.Rows.none
});

const PASS_CLASSES = ['num', 'num', '', 'num', 'name', '', ''];
const processName = (process) => (process === 'A' ? 'А' : 'В');

const passRows = new App.VirtualRows({
  scrollBox: App.byId('passes-scroll'),
  table: App.byId('passes-table'),
  columns: 7,
  reuseRows: true,
  later: true,
  renderRow(index, tr) {
    const pass = Stepper.passes.get(index);
    const values = [
      pass.step, pass.time, processName(pass.process), pass.row, pass.name,
      pass.position + (pass.from === 'front' ? ' спереди' : ' сзади'), pass.tie_note || ''
    ];
    App.VirtualRows.fillCells(tr, values, PASS_CLASSES, 4);
    const current = index === Stepper.step - 1;
    tr.classList.toggle('current', current);
    if (current)
      tr.setAttribute('aria-current', 'step');
    else
      tr.removeAttribute('aria-current');
  },
});

// The positions to draw: all of them, or the edges and both fronts with gaps between.
function shownPositions(total, frontFilled, backFilled) {
  if (total <= ALL_PLACES) return Array.from({length: total}, (_, i) => i + 1);
  const wanted = new Set();
  const around = (centre, radius) => {
    for (let p = centre - radius; p <= centre + radius; p++)
      if (p >= 1 && p <= total) wanted.add(p);
  };
  around(1, 2);
  around(total, 2);
  around(frontFilled, 2);
  around(frontFilled + 1, 1);
  around(total - backFilled, 1);
  around(total - backFilled + 1, 2);
  return Array.from(wanted).sort((x, y) => x - y);
}

function drawPlaces() {
  const total = Stepper.passes.length;
  const filled = new Map();
  let frontFilled = 0;
  let backFilled = 0;
  for (let i = 0; i < Stepper.step; i++) {
    const pass = Stepper.passes.get(i);
    filled.set(pass.position, pass);
    if (pass.from === 'front')
      frontFilled++;
    else
      backFilled++;
  }
  // The items are kept and rewritten in place: a step or a keystroke changes few of them.
  const items = [];
  let previous = 0;
  for (const position of shownPositions(total, frontFilled, backFilled)) {
    if (position > previous + 1) items.push({className: 'gap', text: '…'});
    previous = position;
    const pass = filled.get(position);
    items.push({
      className: (pass ? pass.from : 'free') + (pass && pass.step === Stepper.step ? ' now' : ''),
      place: 'место ' + position,
      text: pass ? pass.name : 'свободно',
      title: pass ? pass.name : '',
    });
  }
  while (places.children.length > items.length) places.lastChild.remove();
  items.forEach((wanted, i) => {
    const item = places.children[i] || places.appendChild(App.el('li'));
    if (item.className !== wanted.className) item.className = wanted.className;
    const title = wanted.title || '';
    if (item.title !== title) item.title = title;
    if (!wanted.place) {
      App.setText(item, wanted.text);
      return;
    }
    if (item.childNodes.length !== 2 || !item.firstChild.classList) {
      item.replaceChildren(App.el('span', 'pos'), document.createTextNode(''));
    }
    App.setText(item.firstChild, wanted.place);
    if (item.lastChild.nodeValue !== wanted.text) item.lastChild.nodeValue = wanted.text;
  });
}

function draw() {
  const total = Stepper.passes.length;
  const step = Stepper.step;
  App.setText(count, 'Шаг ' + step + ' из ' + total);
  back.disabled = step === 0;
  forward.disabled = step === total;
  const pass = step > 0 ? Stepper.passes.get(step - 1) : null;
  if (!pass) {
    App.setText(
        text, 'Начало: свободных мест — ' + total + '. «Шаг вперёд» делает первый шаг правила.');
  } else {
    App.setText(
        text,
        'Шаг ' + step + ': наименьшее время среди свободных — ' + pass.time + ', время процесса ' +
            processName(pass.process) + ' элемента «' + pass.name + '» (строка ' + pass.row +
            '). Элемент встаёт на ' +
            (pass.from === 'front' ? 'первое свободное место спереди' :
                                     'последнее свободное место сзади') +
            ' — место ' + pass.position + '.');
  }
  App.setText(tie, pass && pass.tie_note ? pass.tie_note : '');
  drawPlaces();
  // The table «Элементы»: rows placed before this step shaded, the picked time highlighted.
  const placed = new Set();
  for (let i = 0; i < step - 1; i++) placed.add(Stepper.passes.get(i).row - 1);
  Entry.setMarks({
    placed: step > 0 ? placed : null,
    pickRow: pass ? pass.row - 1 : -1,
    pickCol: pass ? (pass.process === 'A' ? 1 : 2) : -1,
  });
  App.emit('step', step, placed, pass);  // the compact copy of the table beside the places
}

Stepper.go = (step) => {
  Stepper.step = Math.max(0, Math.min(Stepper.passes.length, step));
  draw();
  // A button disabled at either end hands the focus to the region, where the arrows go on.
  if (document.activeElement && document.activeElement.disabled) stepper.focus();
  passRows.refresh();
  const pass = Stepper.passes.get(Stepper.step - 1);
  if (pass) {
    passRows.reveal(Stepper.step - 1);
    Entry.view.reveal(pass.row - 1);
  }
};

back.addEventListener('click', () => Stepper.go(Stepper.step - 1));
forward.addEventListener('click', () => Stepper.go(Stepper.step + 1));
stepper.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey) return;
  const moves = {ArrowLeft: -1, ArrowRight: 1};
  if (event.key in moves)
    Stepper.go(Stepper.step + moves[event.key]);
  else if (event.key === 'Home')
    Stepper.go(0);
  else if (event.key === 'End')
    Stepper.go(Stepper.passes.length);
  else
    return;
  event.preventDefault();
});

App.on('report', (report) => {
  if (!report) {
    Stepper.passes = App.Rows.none;
    Stepper.step = 0;
    Entry.setMarks({placed: null, pickRow: -1, pickCol: -1});
    return;
  }
  Stepper.passes = report.passes;
  Stepper.step = Math.min(Stepper.step, report.passes.length);
  passRows.setCount(report.passes.length);
  draw();
});

window.addEventListener('beforeprint', () => passRows.showAll(true));
window.addEventListener('afterprint', () => passRows.showAll(false));
})();
