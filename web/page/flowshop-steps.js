// «Метод по шагам» for the chosen method of three and more processes: «Шаг назад», «Шаг вперёд»
// and the arrow keys walk through the steps that the module gives one at a time — the sentence,
// the step's table with its row marked, NEH's total at every position tried as small bars, the
// order as it stands and NEH's partial chart.
(function() {
'use strict';
const App = window.App;

const section = App.byId('shop-steps');
const stepper = App.byId('shop-stepper');
const back = App.byId('shop-step-back');
const forward = App.byId('shop-step-forward');
const count = App.byId('shop-step-count');
const text = App.byId('shop-step-text');
const bars = App.byId('shop-step-bars');
const order = App.byId('shop-step-order');
const stepTable = App.byId('shop-step-table');
const stepScroll = App.byId('shop-step-scroll');
const chart = App.byId('shop-step-chart');

const Steps = (App.ShopSteps = {method: '', step: 0, total: 0});

function draw() {
  if (!App.J || !Steps.method) return;
  // The partial charts on the scale of every other chart of the page.
  const answer = JSON.parse(App.J.flowStep(Steps.method, Steps.step, App.shopChartWidth(),
                                           App.ShopResults.timeEnd));
  if (!answer) return;
  Steps.step = answer.step;
  Steps.total = answer.count;
  App.setText(App.byId('shop-steps-title'),
              'Метод по шагам: ' + (App.ShopResults.method ? App.ShopResults.method.title : ''));
  App.setText(count, 'Шаг ' + (answer.step + 1) + ' из ' + answer.count);
  App.setText(text, answer.text);
  back.disabled = answer.step === 0;
  forward.disabled = answer.step >= answer.count - 1;

  // The totals at every position tried, the chosen one marked: a bar each, as long as its total.
  bars.hidden = answer.bars.length === 0;
  if (answer.bars.length) {
    const largest = Math.max(...answer.bars.map((bar) => bar.value), 1);
    const items = answer.bars.map((bar, i) => {
      const item = App.el('div', 'step-bar' + (bar.chosen ? ' chosen' : ''));
      const label = App.el('span', 'step-bar-label', 'место ' + (i + 1) + ': ' + bar.value +
                           (bar.chosen ? ' — выбрано' : ''));
      const fill = App.el('span', 'step-bar-fill');
      fill.style.width = Math.max(2, Math.round((bar.value / largest) * 100)) + '%';
      fill.setAttribute('aria-hidden', 'true');
      item.append(label, fill);
      return item;
    });
    bars.replaceChildren(...items);
  }
  App.setText(order, answer.order.length ?
      'Порядок: ' + answer.order.map((name) => (name === null ? '·' : name)).join(' → ') : '');

  stepScroll.hidden = answer.columns.length === 0;
  const head = stepTable.tHead.rows[0];
  if (head.textContent !== answer.columns.join('') || head.cells.length !== answer.columns.length) {
    head.replaceChildren(...answer.columns.map((title) => {
      const th = App.el('th', '', title);
      th.scope = 'col';
      return th;
    }));
  }
  shown = answer;
  stepRows.setColumns(answer.columns.length);
  stepRows.setCount(answer.rows.length);
  App.Results.placeChart(chart, answer.svg || '', 'shop-step-gantt', ['shop-steps-title']);
}

// The step's rows (a step of NEH lists every element), those in sight drawn into the rows already
// there: a keystroke changes few of their cells, so only those are laid out again.
let shown = null;
const stepRows = new App.VirtualRows({
  scrollBox: stepScroll,
  table: stepTable,
  columns: 0,
  reuseRows: true,
  later: true,
  renderRow: (index, tr) => {
    if (!shown) return;
    const cells = shown.rows[index];
    if (tr.cells.length !== cells.length) tr.replaceChildren();
    const className = index === shown.highlight ? 'pick-row' : '';
    if (tr.className !== className) tr.className = className;
    App.VirtualRows.fillCells(tr, cells, cells.map(() => ''), -1);
  },
});

Steps.go = (step) => {
  Steps.step = Math.max(0, step);
  draw();
};

back.addEventListener('click', () => Steps.go(Steps.step - 1));
forward.addEventListener('click', () => Steps.go(Steps.step + 1));
stepper.addEventListener('keydown', (event) => {
  if (event.target.nodeName === 'INPUT') return;
  if (event.key === 'ArrowLeft') Steps.go(Steps.step - 1);
  else if (event.key === 'ArrowRight') Steps.go(Steps.step + 1);
  else return;
  event.preventDefault();
});

// A new method or a new table starts at the first step.
App.on('shop-method', (method) => {
  if (section.hidden) return;
  if (method !== Steps.method) Steps.step = 0;
  Steps.method = method;
  draw();
});
App.on('shop-results', () => {
  Steps.step = 0;
});
})();
