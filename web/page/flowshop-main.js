// The loop of three and more processes and of the job shop: every change of the table is
// calculated again by the module and drawn in the same frame; the exact search then goes on in
// slices of a few milliseconds between frames, showing its progress, until it ends or the table
// changes again (which cancels it: the module keeps only the last table).
(function() {
'use strict';
const App = window.App;
const Shop = App.Shop;
const SLICE_MS = 8;  // the search's share of a frame; the page stays responsive between slices

let generation = 0;  // the table's version: a search slice of an older one stops
let queued = false;
let linkTimer = 0;

// The width the charts are drawn for: every chart box spans its section, whose width the page
// keeps from a resize observer (reading a box's width here would lay the page out in the middle of
// the keystroke's changes).
App.shopChartWidth = () => Math.round(Math.max(240, Math.min(4000, App.chartWidth() || 1100)));

function calculate() {
  queued = false;
  if (!App.J || !Shop.active()) return;
  generation++;
  if (Shop.kind === 'job') {
    App.ShopResults.clear();
    App.JobShop.show(JSON.parse(
        App.J.jobShop(Shop.tableText(), App.shopChartWidth())));
    return;
  }
  App.JobShop.clear();
  const answer = JSON.parse(App.J.flowShop(Shop.tableText(), Shop.m, Shop.taillard));
  App.ShopResults.show(answer);
  if (answer.comparison && answer.comparison.exact_pending) startExact(generation);
}

// The search's slices: as many nodes per call as fit in about a millisecond, as many calls as fit
// in SLICE_MS, then the next frame.
let nodesPerCall = 2000;
function startExact(version) {
  App.ShopResults.exactProgress(null);
  const slice = () => {
    if (version !== generation) return;
    const start = performance.now();
    let progress;
    do {
      const before = performance.now();
      progress = JSON.parse(App.J.exactRun(nodesPerCall));
      const took = performance.now() - before;
      if (took < 0.5) nodesPerCall = Math.min(nodesPerCall * 2, 1000000);
      else if (took > 2) nodesPerCall = Math.max(100, Math.floor(nodesPerCall / 2));
    } while (progress.running && performance.now() - start < SLICE_MS);
    App.ShopResults.exactProgress(progress);
    if (progress.running) setTimeout(slice, 0);
  };
  setTimeout(slice, 0);
}

// Whether a search or a calculation is still under way (the tests wait on it).
App.shopBusy = () => queued || App.ShopResults.exactRunning() || App.Sight.waiting();

function schedule() {
  if (!queued) {
    queued = true;
    queueMicrotask(calculate);
  }
  clearTimeout(linkTimer);
  linkTimer = setTimeout(App.updateLink, 150);
}

Shop.onChange(schedule);
App.on('shop-mode', schedule);
App.on('module-ready', schedule);
App.on('changed', () => {  // the charts' width, among others
  if (Shop.active()) schedule();
});
})();
