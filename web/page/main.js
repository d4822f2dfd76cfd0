// Start-up and the loop of the page: the table shows at once (restored from the address when it
// carries one), the calculation's module loads beside it, and every change of the table or of the
// own order is calculated again and shown (a short table's in the same frame).
(function() {
'use strict';
const App = window.App;
const Entry = App.Entry;

// The worked example of the rule: a (3, 6), b (5, 2), c (1, 2), d (7, 5) gives c, a, d, b.
const EXAMPLE = [['a', '3', '6'], ['b', '5', '2'], ['c', '1', '2'], ['d', '7', '5']];

let timer = 0;
let lastCost = 0;         // how long the last calculation and its drawing took, in milliseconds
let lastEnd = -Infinity;  // when it ended
function calculate() {
  timer = 0;
  if (!App.J) return;
  // A row in between being typed: the results stay as they were until it is complete or left.
  if (Entry.typingRow() >= 0 && !Entry.typingLast() && App.Results.report) return;
  const start = performance.now();
  let answer;
  try {
    // The long lists come as numbers, made into rows only where they are drawn.
    answer = App.readResults(
        App.J.results(Entry.tableText(), App.Own.text(), App.chartWidth()), App.J);
  } catch (error) {
    App.say(
        App.byId('status'), 'Расчёт не удался: ' + (error && error.message ? error.message : error),
        'error');
    return;
  }
  App.Results.show(answer);
  lastEnd = performance.now();
  lastCost = lastEnd - start;
}

// A calculation that fits well inside a frame (a short table) runs at the end of the event that
// changed the table, before the browser paints: the keystroke and its results show in one frame,
// and the changes of one event still make one calculation. A slow one (a long table) runs in a
// task of its own, and after it the next one waits as long again, so typing never queues up
// calculations and the page stays responsive between them.
const SAME_FRAME_COST = 30;  // milliseconds of calculating and drawing: about two frames
let queued = false;
function schedule() {
  if (queued) return;
  clearTimeout(timer);
  if (lastCost <= SAME_FRAME_COST) {
    queued = true;
    timer = -1;
    queueMicrotask(() => {
      queued = false;
      calculate();
    });
    return;
  }
  const wait = Math.max(0, lastEnd + Math.min(500, lastCost) - performance.now());
  timer = setTimeout(calculate, wait);
}

// Whether a change is still waiting for its calculation (the tests and benchmarks wait on it).
App.calculationPending = () => timer !== 0 || App.Sight.waiting();

let linkTimer = 0;
Entry.onChange(() => {
  schedule();
  clearTimeout(linkTimer);
  linkTimer = setTimeout(App.updateLink, 150);
});
App.on('changed', schedule);

App.byId('example').addEventListener('click', () => {
  App.Undo.recordTableChange('пример');
  Entry.setRows(EXAMPLE.map((row) => row.slice()));
  Entry.say('Пример вписан в таблицу: элементы a, b, c, d.');
});

App.restoreFromLink();

if (!window.johnsonModule) {
  App.say(App.byId('status'), 'Модуль расчёта не найден: страница собрана без него.', 'error');
  return;
}
window.johnsonModule
    .then((module) => {
      App.J = module;
      App.emit('ready');  // what waited for the module (a link to a variant)
      calculate();
      App.emit('module-ready');
    })
    .catch((error) => {
      App.say(
          App.byId('status'),
          'Модуль расчёта не загрузился: ' + (error && error.message ? error.message : error),
          'error');
    });
})();
