// The results of three and more processes: «Сравнение методов» (a row per method, the exact
// search's while it runs, the lower bound; the best row marked) and the chosen method's order,
// time line of every process and Gantt chart. Every figure and text comes from the module.
(function() {
'use strict';
const App = window.App;
const Shop = App.Shop;
const SHOWN_ERRORS = 20;

const sections = ['shop-results', 'shop-method', 'shop-steps', 'shop-own'].map(App.byId);
const status = App.byId('shop-status');
const compareBody = App.byId('shop-compare').tBodies[0];
const errorsBox = App.byId('shop-cell-errors');
const orderBox = App.byId('shop-order');
const chartBox = App.byId('shop-chart');
const scheduleTable = App.byId('shop-schedule');

const ShopResults = (App.ShopResults = {
  answer: null,     // the last flowShop answer
  comparison: null,
  chosen: '',       // the method whose order is shown
  method: null,     // its flowMethod answer
  timeEnd: 0,       // every chart of the page on one time scale: up to the largest total
  exact: null,      // the search's last progress
});

const setHidden = (node, hidden) => {
  if (node.hidden !== hidden) node.hidden = hidden;
};

ShopResults.clear = () => {
  sections.forEach((section) => setHidden(section, true));
  ShopResults.answer = null;
  ShopResults.comparison = null;
  ShopResults.exact = null;
};

function showCellErrors(errors) {
  const marks = new Map();
  const list = document.createDocumentFragment();
  errors.forEach((error, i) => {
    const id = 'shop-cell-error-' + i;
    if (i < SHOWN_ERRORS) {
      const line = App.el('p');
      const text = App.el('span', '', error.message);
      text.id = id;
      line.appendChild(text);
      if (error.row > 0) {
        const go = App.el('button', '', 'Перейти к строке ' + error.row);
        go.type = 'button';
        go.addEventListener('click', () => Shop.focusCell(error.row - 1, error.column));
        line.append(' ', go);
      }
      list.appendChild(line);
    }
    if (error.row > 0)
      marks.set((error.row - 1) + ':' + error.column, i < SHOWN_ERRORS ? id : 'shop-cell-errors');
  });
  if (errors.length > SHOWN_ERRORS)
    list.appendChild(App.el('p', '', 'И ещё ' + (errors.length - SHOWN_ERRORS) + ' с ошибкой.'));
  errorsBox.replaceChildren(list);
  setHidden(errorsBox, errors.length === 0);
  Shop.setErrors(marks);
}
ShopResults.showCellErrors = showCellErrors;

// A cell of the comparison, with its column's heading for the cards of a narrow screen.
const LABELS = {1: 'Общее время', 2: 'Над нижней границей, %', 3: 'Над оптимумом, %',
                4: 'Над лучшим опубликованным, %'};
const cell = (text, className, column) => {
  const td = App.el('td', className || '', text === null ? '—' : text);
  if (LABELS[column]) td.dataset.label = LABELS[column];
  return td;
};

// The comparison's rows: each method's can be chosen; the best are marked.
function showComparison(comparison) {
  ShopResults.comparison = comparison;
  const rows = document.createDocumentFragment();
  const published = comparison.published_upper !== null;
  App.byId('shop-compare').classList.toggle('no-published', !published);
  let largest = 0;
  comparison.rows.forEach((row) => {
    largest = Math.max(largest, row.makespan);
    const tr = App.el('tr', row.best ? 'best' : '');
    tr.dataset.method = row.method;
    const th = App.el('th');
    th.scope = 'row';
    const pick = App.el('button', 'method-pick', row.title);
    pick.type = 'button';
    pick.dataset.method = row.method;
    pick.setAttribute('aria-pressed', String(row.method === ShopResults.chosen));
    th.appendChild(pick);
    if (row.best) th.appendChild(App.el('span', 'best-mark', ' ★ лучший'));
    tr.append(th, cell(row.makespan, 'num', 1), cell(row.over_bound, 'num', 2),
              cell(row.over_optimum, 'num', 3), cell(row.over_published, 'num shop-published', 4),
              cell(row.note || ''));
    rows.appendChild(tr);
  });
  if (comparison.exact_pending) {
    const tr = App.el('tr', 'pending');
    const th = App.el('th', '', 'Точный (ветви и границы)');
    th.scope = 'row';
    const progress = App.el('td', '', 'идёт поиск…');
    progress.colSpan = 5;
    progress.id = 'shop-exact-progress';
    tr.append(th, progress);
    rows.appendChild(tr);
  }
  const bound = App.el('tr', 'bound');
  const boundHead = App.el('th', '', 'Нижняя граница');
  boundHead.scope = 'row';
  let boundNote = 'ни один порядок не закончит раньше';
  if (comparison.published_lower !== null)
    boundNote += '; опубликованная нижняя граница ' + comparison.published_lower +
        ', лучшее опубликованное общее время ' + comparison.published_upper;
  bound.append(boundHead, cell(comparison.lower_bound, 'num', 1), cell(''), cell(''),
               cell('', 'num shop-published'), cell(boundNote));
  rows.appendChild(bound);
  compareBody.replaceChildren(rows);
  ShopResults.timeEnd = largest;
}

// The chosen method's order, schedule and chart.
ShopResults.choose = (method) => {
  if (!ShopResults.comparison) return;
  const rows = ShopResults.comparison.rows;
  if (!rows.some((row) => row.method === method)) method = ShopResults.comparison.best_method;
  ShopResults.chosen = method;
  compareBody.querySelectorAll('.method-pick').forEach((button) => {
    button.setAttribute('aria-pressed', String(button.dataset.method === method));
  });
  const answer = JSON.parse(
      App.J.flowMethod(method, App.shopChartWidth(), ShopResults.timeEnd));
  ShopResults.method = answer;
  App.setText(App.byId('shop-method-title'), 'Порядок метода: ' + answer.title);
  const names = answer.order.map((place) => place.name);
  App.setText(orderBox, names.join(' → ') + ' (общее время ' + answer.makespan + ')');
  App.setText(App.byId('shop-idle'), 'Простой процессов от 0 до конца: ' +
      answer.idle.map((idle, i) => 'процесс ' + (i + 1) + ' — ' + idle).join(', ') + '.');
  showSchedule(answer);
  App.Results.placeChart(chartBox, answer.svg, 'shop-gantt', ['shop-chart-title']);
  App.emit('shop-method', method);
};

// The schedule: a row per place, a cell «start–end» per process.
const scheduleView = new App.VirtualRows({
  scrollBox: App.byId('shop-schedule-scroll'),
  table: scheduleTable,
  columns: 3,
  reuseRows: true,
  later: true,
  renderRow: (index, tr) => {
    const answer = ShopResults.method;
    if (!answer) return;
    const m = answer.idle.length;
    const place = answer.order[index];
    const values = [index + 1, place.row, place.name];
    const classes = ['num', 'num', ''];
    for (let i = 0; i < m; i++) {
      values.push(answer.starts[index * m + i] + '–' + answer.ends[index * m + i]);
      classes.push('num');
    }
    App.VirtualRows.fillCells(tr, values, classes, 2);
  },
});
let scheduleColumns = 0;
function showSchedule(answer) {
  const m = answer.idle.length;
  if (m !== scheduleColumns) {
    scheduleColumns = m;
    const heads = ['Место', '№', 'Элемент'];
    for (let i = 1; i <= m; i++) heads.push('Процесс ' + i);
    scheduleTable.tHead.rows[0].replaceChildren(...heads.map((title, i) => {
      const th = App.el('th', i === 2 ? '' : 'num', title);
      th.scope = 'col';
      return th;
    }));
    scheduleView.setColumns(heads.length);
  }
  // The rows in sight are drawn into those already there (renderRow updates a drawn row).
  scheduleView.setCount(answer.order.length);
}

compareBody.addEventListener('click', (event) => {
  const button = event.target.closest('.method-pick');
  if (button) ShopResults.choose(button.dataset.method);
});

ShopResults.show = (answer) => {
  ShopResults.answer = answer;
  ShopResults.exact = null;
  showCellErrors(answer.cell_errors || []);
  const ok = !answer.error && (!answer.cell_errors || answer.cell_errors.length === 0);
  setHidden(sections[0], false);
  [1, 2, 3].forEach((i) => setHidden(sections[i], !ok));
  if (!ok) {
    const count = (answer.cell_errors || []).length;
    App.say(status, answer.error ||
        'Нельзя рассчитать: ' + count + ' ' + App.plural(count, 'ячейка', 'ячейки', 'ячеек') +
        ' с ошибкой (' + answer.cell_errors[0].message + ').', 'error');
    compareBody.replaceChildren();
    ShopResults.comparison = null;
    App.emit('shop-results', null);
    return;
  }
  App.say(status, 'Рассчитано: ' + App.elements(answer.count) + ', ' + answer.processes + ' ' +
      App.plural(answer.processes, 'процесс', 'процесса', 'процессов') +
      (answer.taillard ? ', задача ' + answer.taillard : '') + '.');
  showComparison(answer.comparison);
  App.emit('shop-results', answer);
  ShopResults.choose(ShopResults.chosen);
};

ShopResults.exactRunning = () => !!(ShopResults.comparison && ShopResults.comparison.exact_pending);

// The search's progress in words; once it ends, the comparison with the optimum.
ShopResults.exactProgress = (progress) => {
  ShopResults.exact = progress;
  if (!progress) return;
  if (progress.comparison) {
    showComparison(progress.comparison);
    ShopResults.choose(ShopResults.chosen);
    App.emit('shop-exact-done');
    return;
  }
  const box = App.byId('shop-exact-progress');
  if (box)
    App.setText(box, 'идёт поиск: просмотрено узлов ' + progress.nodes + ', лучшее общее время ' +
        progress.best + ', граница ' + progress.bound);
};

App.on('shop-mode', () => {
  if (!Shop.active() || Shop.kind === 'job') ShopResults.clear();
});
})();
