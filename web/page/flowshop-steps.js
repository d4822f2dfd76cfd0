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
  stepTable.tHead.rows[0].replaceChildren(...answer.columns.map((title) => {
    const th = App.el('th', '', title);
    th.scope = 'col';
    return th;
  }));
  const rows = answer.rows.map((cells, i) => {
    const tr = App.el('tr', i === answer.highlight ? 'pick-row' : '');
    cells.forEach((value) => tr.appendChild(App.el('td', '', value)));
    return tr;
  });
  stepTable.tBodies[0].replaceChildren(...rows);
  App.Results.placeChart(chart, answer.svg || '', 'shop-step-gantt', ['shop-steps-title']);
}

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
