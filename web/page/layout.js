// The page on a projector and on a phone: the charts are drawn by the calculation for the width
// of their box (so that their texts keep their size whatever the zoom), and the keyboard has ways
// past the long table «Элементы»: the skip links at the top, and Escape inside the table, which
// goes on to the results.
(function() {
'use strict';
const App = window.App;

// The width the charts are drawn for: the content width of a section across the page, where the
// main chart and the own order's charts stand. It is worked out from the page's column (always
// shown, unlike the charts' sections before the first results) and kept from a resize observer,
// so that a calculation never reads the layout.
const mainBox = document.querySelector('main');
const panel = App.byId('entry');
const px = (style, name) => parseFloat(style.getPropertyValue(name)) || 0;
function measure() {
  const main = getComputedStyle(mainBox);
  const inside = getComputedStyle(panel);
  const sides = (style, what) => px(style, what + '-left') + px(style, what + '-right');
  return Math.floor(
      mainBox.clientWidth - sides(main, 'padding') - sides(inside, 'padding') -
      px(inside, 'border-left-width') - px(inside, 'border-right-width'));
}
// Measured when first asked for (the first calculation), not while the page is still being read.
let chartWidth = 0;
App.chartWidth = () => chartWidth || (chartWidth = measure());

if (typeof ResizeObserver === 'function') {
  new ResizeObserver(() => {
    const width = measure();
    if (width === chartWidth || width <= 0) return;
    const first = chartWidth === 0;
    chartWidth = width;
    if (!first) App.emit('changed');  // drawn again for the new width
  }).observe(mainBox);
}

// Escape in the table leaves it for the results: one key past a table of any length.
const escapeTo = (table, heading) => App.byId(table).addEventListener('keydown', (event) => {
  if (event.key !== 'Escape' || event.altKey || event.ctrlKey || event.metaKey) return;
  event.preventDefault();
  App.byId(typeof heading === 'function' ? heading() : heading).focus();
});
escapeTo('entry-table', 'results-title');
escapeTo('shop-table', () => (App.Shop.kind === 'job' ? 'jobshop-title' : 'shop-compare-title'));

// The skip links of more processes: those of the kind of task shown.
App.on('shop-mode', () => {
  document.querySelectorAll('.shop-skip-links a').forEach((link) => {
    link.hidden = link.dataset.kind !== App.Shop.kind;
  });
});

// A skip link moves the focus too, not only the view, so that Tab goes on from there.
document.querySelectorAll('.skip-links a').forEach((link) => {
  link.addEventListener('click', (event) => {
    const target = App.byId(link.getAttribute('href').slice(1));
    if (!target) return;
    event.preventDefault();
    const heading = target.querySelector('h2') || target;
    heading.focus();
    heading.scrollIntoView({block: 'start'});
  });
});
})();
