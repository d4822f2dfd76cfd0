// Start-up and the loop of the page: the table shows at once (restored from the address when it
// carries one), the calculation's module loads beside it, and every change of the table or of the
// own order is calculated again after a short pause and shown.
(function() {
'use strict';
const App = window.App;
const Entry = App.Entry;

// The worked example of the rule: a (3, 6), b (5, 2), c (1, 2), d (7, 5) gives c, a, d, b.
const EXAMPLE = [['a', '3', '6'], ['b', '5', '2'], ['c', '1', '2'], ['d', '7', '5']];

let timer = 0;
let lastCost = 0;         // how long the last calculation took, in milliseconds
let lastEnd = -Infinity;  // when it ended
function calculate() {
  timer = 0;
  if (!App.J) return;
  let answer;
  try {
    const start = performance.now();
    // The page shows no text report: leaving it out saves a third of the call.
    answer = App.answer(App.J.analyze(Entry.tableText(), App.Own.text(), {textReport: false}));
    lastEnd = performance.now();
    lastCost = lastEnd - start;
  } catch (error) {
    App.say(
        App.byId('status'), 'Расчёт не удался: ' + (error && error.message ? error.message : error),
        'error');
    return;
  }
  App.Results.show(answer);
}

// The calculation runs in the next task, so the changes of one event make one calculation.
// After a slow calculation (a long table) the next one waits as long again, so typing never
// queues up calculations and the page stays responsive between them.
function schedule() {
  clearTimeout(timer);
  const wait = Math.max(0, lastEnd + Math.min(500, lastCost) - performance.now());
  timer = setTimeout(calculate, wait);
}

// Whether a change is still waiting for its calculation (the tests and benchmarks wait on it).
App.calculationPending = () => timer !== 0;

let linkTimer = 0;
Entry.onChange(() => {
  schedule();
  clearTimeout(linkTimer);
  linkTimer = setTimeout(App.updateLink, 150);
});
App.on('changed', schedule);

App.byId('example').addEventListener('click', () => {
  Entry.setRows(EXAMPLE.map((row) => row.slice()));
  Entry.say('Пример вписан в таблицу: элементы a, b, c, d.');
});

App.restoreFromLink();

if (typeof createJohnson !== 'function') {
  App.say(App.byId('status'), 'Модуль расчёта не найден: страница собрана без него.', 'error');
  return;
}
createJohnson()
    .then((module) => {
      App.J = module;
      calculate();
    })
    .catch((error) => {
      App.say(
          App.byId('status'),
          'Модуль расчёта не загрузился: ' + (error && error.message ? error.message : error),
          'error');
    });
})();
