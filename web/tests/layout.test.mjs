// The page on a projector (1024×768 at zoom 150%: a CSS viewport of 683×512 at 1.5 device pixels
// per CSS pixel) and on a phone (390×844): chart texts of at least 12 CSS pixels and inside their
// box, the notes on equal times not cut, the step's row beside the places, nothing that scrolls
// sideways; and the ways past the long table.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {enterRows, launch, openPage, settled} from './browser.mjs';

let session;
before(async () => (session = await launch()));
after(async () => session && (await session.close()));

// Ties on every step: the notes on equal times are long.
const TIES = [['a', '1', '3'], ['b', '1', '3'], ['c', '1', '1'], ['d', '5', '1'], ['e', '4', '4']];

const PROJECTOR = {
  width: 683,
  height: 512,
  deviceScaleFactor: 1.5
};
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3};

async function pageAt(viewport, rows) {
  const {page, errors} = await openPage(session.browser);
  await page.setViewport(viewport);
  await enterRows(page, rows);
  await page.type('#own-text', 'e, d, c, b, a');
  await settled(page);
  await page.click('#step-forward');
  await settled(page);
  return {page, errors};
}

// Every text of the charts: its size in CSS pixels and whether it lies inside its box.
const chartTexts = (page) => page.evaluate(() => {
  const found = [];
  for (const box of document.querySelectorAll('.chart-box')) {
    const svg = box.querySelector('svg');
    if (!svg || !svg.getClientRects().length) continue;
    const factor = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const edge = box.getBoundingClientRect();
    for (const text of svg.querySelectorAll('text')) {
      const r = text.getBoundingClientRect();
      found.push({
        box: box.id,
        text: text.textContent,
        size: parseFloat(getComputedStyle(text).fontSize) * factor,
        inside: r.left >= edge.left - 0.5 && r.right <= edge.right + 0.5,
      });
    }
  }
  return found;
});

// What scrolls sideways: the page, each section and each box inside.
const sideways = (page) => page.evaluate(() => {
  const wide = [];
  const root = document.documentElement;
  if (root.scrollWidth > root.clientWidth) wide.push('page ' + root.scrollWidth);
  for (const node of document.querySelectorAll(
           'section.panel, .scroll-box, .chart-box, .sequence')) {
    if (!node.getClientRects().length) continue;
    if (node.scrollWidth > node.clientWidth + 1)
      wide.push((node.id || node.className) + ' ' + node.scrollWidth + '>' + node.clientWidth);
  }
  return wide;
});

test(
    'on a projector at 150% the charts keep 12-pixel texts inside, and no note is cut',
    async () => {
      const {page, errors} = await pageAt(PROJECTOR, TIES);
      const texts = await chartTexts(page);
      assert.ok(texts.length > 20);
      for (const t of texts) {
        assert.ok(t.size >= 12 - 0.01, `${t.box} «${t.text}» ${t.size}px`);
        assert.ok(t.inside, `${t.box} «${t.text}» outside its box`);
      }
      // The last tick of the main chart is there, and inside.
      const ticks = texts.filter((t) => t.box === 'chart-box' && /^\d+$/.test(t.text));
      assert.ok(ticks.length >= 3);
      // «Равные времена»: the column is whole, its notes wrapped rather than cut.
      const notes = await page.evaluate(() => {
        const box = document.getElementById('passes-scroll');
        const head = box.querySelector('thead th:last-child').getBoundingClientRect();
        const cell = box.querySelector('tbody tr:not(.spacer) td:last-child');
        return {
          fits: box.scrollWidth <= box.clientWidth,
          headInside: head.right <= box.getBoundingClientRect().right + 0.5,
          cut: cell.scrollWidth > cell.clientWidth,
        };
      });
      assert.deepEqual(notes, {fits: true, headInside: true, cut: false});
      assert.deepEqual(await sideways(page), []);
      assert.deepEqual(errors, []);
      await page.close();
    });

test('on a projector the step\'s row of the table stands beside the places', async () => {
  const {page} = await pageAt(PROJECTOR, TIES);
  await page.click('#step-forward');  // step 2: b picked, a placed before
  await settled(page);
  const view = await page.evaluate(() => {
    document.querySelector('.step-view').scrollIntoView({block: 'start'});
    const now = document.querySelector('#step-rows tr.now');
    const placed =
        Array.from(document.querySelectorAll('#step-rows tr.placed th'), (th) => th.textContent);
    const place = document.querySelector('#places li.now').getBoundingClientRect();
    const row = now.getBoundingClientRect();
    return {
      row: Array.from(now.children, (cell) => cell.textContent),
      pick: now.querySelector('.pick').textContent,
      placed,
      besides: row.left > place.right - 1 || row.top > place.bottom - 1,
      bothInView: row.bottom <= innerHeight && place.bottom <= innerHeight && row.top >= 0 &&
          place.top >= 0,
    };
  });
  assert.deepEqual(
      view, {row: ['2', 'b', '1', '3'], pick: '1', placed: ['1'], besides: true, bothInView: true});
  await page.close();
});

test(
    'on a phone nothing scrolls sideways: the schedule and the steps are cards, the chart fits',
    async () => {
      const {page, errors} = await pageAt(PHONE, TIES);
      assert.deepEqual(await sideways(page), []);
      const cards = await page.evaluate(() => ['#schedule-table', '#passes-table'].map((table) => {
        const tr = document.querySelector(table + ' tbody tr:not(.spacer)');
        return getComputedStyle(tr).display + ' ' +
            getComputedStyle(tr.children[0], '::before').content;
      }));
      assert.deepEqual(cards, ['grid "Место"', 'grid "Шаг"']);
      const texts = await chartTexts(page);
      assert.ok(texts.length > 10);
      for (const t of texts) {
        assert.ok(t.size >= 12 - 0.01, `${t.box} «${t.text}» ${t.size}px`);
        assert.ok(t.inside, `${t.box} «${t.text}» outside its box`);
      }
      // A long table too: 300 rows of long names.
      const rows = Array.from(
          {length: 300},
          (_, i) =>
              ['деталь с длинным именем ' + i, String(1 + (i * 7) % 23),
               String(1 + (i * 11) % 19)]);
      await enterRows(page, rows);
      assert.deepEqual(await sideways(page), []);
      assert.deepEqual(errors, []);
      await page.close();
    });

test(
    'skip links lead past the table to the results and the chart; Escape leaves the table',
    async () => {
      const {page} = await openPage(session.browser);
      // Those shown (the links of more processes are there, hidden).
      const links = await page.$$eval(
          '.skip-links a', (all) => all.filter((a) => a.offsetParent).map((a) => a.textContent));
      assert.deepEqual(links, ['К результату', 'К диаграмме', 'К заданиям']);
      // The first stop of Tab on the page.
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'К результату');
      await enterRows(page, TIES);
      await page.focus('.skip-links a');
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'results-title');
      await page.click('.skip-links a[href="#chart"]');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'chart-title');
      // One key past a table of any length.
      await page.focus('#entry-table input[data-row="2"][data-col="1"]');
      await page.keyboard.press('Escape');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'results-title');
      await page.close();
    });
