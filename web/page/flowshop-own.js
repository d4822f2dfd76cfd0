// «Своя последовательность» for three and more processes: the order typed (names by commas, #N
// for row N) against the best order the methods found (the optimum when proven), with both
// charts on one time scale, the own one above.
(function() {
'use strict';
const App = window.App;

const input = App.byId('shop-own-text');
const verdict = App.byId('shop-own-verdict');
const ownFig = App.byId('shop-own-fig');
const bestFig = App.byId('shop-best-fig');

function check() {
  const text = input.value.trim();
  if (!App.J || !App.ShopResults.comparison || !text) {
    App.say(verdict, text ? '' : 'Впишите порядок, чтобы сравнить его с лучшим.');
    ownFig.hidden = true;
    bestFig.hidden = true;
    return;
  }
  const answer = JSON.parse(App.J.flowCheck(text, App.shopChartWidth()));
  if (!answer) return;
  if (answer.error) {
    App.say(verdict, answer.error, 'error');
    ownFig.hidden = true;
    bestFig.hidden = true;
    return;
  }
  App.say(verdict, answer.verdict);
  ownFig.hidden = false;
  bestFig.hidden = false;
  App.setText(App.byId('shop-best-caption'), 'Лучший порядок: ' + answer.best_method);
  App.Results.placeChart(App.byId('shop-own-chart'), answer.svg, 'shop-own-gantt');
  App.Results.placeChart(App.byId('shop-best-chart'), answer.best_svg, 'shop-best-gantt');
}

input.addEventListener('input', check);
App.on('shop-results', () => queueMicrotask(check));
App.on('shop-exact-done', check);
})();
