// Work for what lies far from the view: a chart or a result table further down the page (or in a
// hidden section) is brought up to date once the browser is idle after showing a change, or as
// soon as it comes near the view. What is in sight is painted first, and a keystroke never waits
// for the parts of the page that nobody is looking at.
(function() {
'use strict';
const App = window.App;
const NEAR = '600px 0px';  // as near as this to the view counts as in sight
const LATEST = 100;        // milliseconds: the most that the work waits

const inSight = new WeakMap();  // box -> whether it is near the view, once the observer has said
const waiting = new Map();      // box -> its latest work, not yet done
const watched = new WeakSet();
let queued = false;

const observer = typeof IntersectionObserver === 'function' ?
    new IntersectionObserver((entries) => {
      for (const entry of entries) {
        inSight.set(entry.target, entry.isIntersecting);
        const work = entry.isIntersecting && waiting.get(entry.target);
        if (work) {
          waiting.delete(entry.target);
          work();
        }
      }
    }, {rootMargin: NEAR}) :
    null;

function doAll() {
  queued = false;
  const all = [...waiting.values()];
  waiting.clear();
  for (const work of all) work();
}

const Sight = (App.Sight = {
  // Does the work for the box now when it is in sight (or not known yet), or later; a later work
  // for the same box replaces one still waiting.
  run(box, work) {
    if (observer && !watched.has(box)) {
      watched.add(box);
      observer.observe(box);
    }
    if (inSight.get(box) !== false) {
      waiting.delete(box);
      work();
      return;
    }
    waiting.set(box, work);
    if (queued) return;
    queued = true;
    const later = () => queued && doAll();
    if (typeof requestIdleCallback === 'function') requestIdleCallback(later, {timeout: LATEST});
    setTimeout(later, LATEST);
  },
  // Drops the box's work still waiting.
  cancel: (box) => waiting.delete(box),
  // Whether some work is still waiting (the tests and the benchmarks wait on it).
  waiting: () => waiting.size > 0,
  // Everything now: before printing, the sheet has every part up to date.
  now: doAll,
});

window.addEventListener('beforeprint', Sight.now);
})();
