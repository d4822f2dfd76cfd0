#!/usr/bin/env node
// The web page's figures, measured in Debian's chromium (headless) on build/web/index.html:
// - the analysis of 9999 elements in WebAssembly against the same analysis native: the bridge's
//   AnalyzeForPage (what the page's J.results runs) with the first block of tie notes, compiled
//   by emcc and run in chromium (bench_web_browser) and in node (bench_web_wasm), against the
//   same source by g++ (bench_web_native), alternately, in one run: what the WebAssembly costs.
//   Beside it, for comparison only, the page's whole call in chromium (J.results read as the page
//   reads it: the table encoded to UTF-8, the answers decoded into JavaScript) and J.analyze (the
//   whole report as JSON);
// - the page's size;
// - opening the page from disk to a usable table (the calculation loaded and its first answer
//   painted);
// - a data.dat of 9999 elements chosen in «Открыть файл…» to everything painted (the table, the
//   results, the steps, the schedule, the chart);
// - a keystroke in a cell to the new results painted, at 30 and at 9999 elements: what the user
//   waits for, the page's whole call and its drawing included.
// "Painted" is the end of the animation frame after the page's DOM update (a message posted from
// requestAnimationFrame arrives after that frame's paint). Every repetition starts from the same
// state; figures are medians.
//
//   node bench/web_bench.mjs --native BUILD/bench/web/bench_web_native
//                            [--wasm build/web-build/web/bench_web_wasm.cjs]
//                            [--browser-wasm build/web-build/web/bench_web_browser.js] [--runs N]
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';
import { openPage, PAGE_FILE, PAGE_URL, REPO, settled } from '../web/tests/browser.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const NATIVE = option('--native', null);
const WASM = option('--wasm', path.join(REPO, 'build/web-build/web/bench_web_wasm.cjs'));
const BROWSER_WASM = option('--browser-wasm', path.join(REPO, 'build/web-build/web/bench_web_browser.js'));
const RUNS = Number(option('--runs', '21'));
const ELEMENTS = 9999;
if (!NATIVE) {
  console.error('usage: web_bench.mjs --native PATH/bench_web_native [--runs N]');
  process.exit(2);
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const quantile = (values, q) => {
  const s = sorted(values);
  return s[Math.min(s.length - 1, Math.round(q * (s.length - 1)))];
};
const median = (values) => {
  const s = sorted(values);
  const mid = Math.floor(s.length / 2);
  return s.length % 2 ? s[mid] : (s[mid - 1] + s[mid]) / 2;
};
const spread = (values) => `p10..p90 ${quantile(values, 0.1).toFixed(2)}..${quantile(values, 0.9).toFixed(2)}`;

// The runner's figure lines (bench/figures.h).
// The machine's load is printed with each ratio: on a shared machine both sides lose time to
// others, not alike.
function ratioFigure(what, ours, baseline, target) {
  const ratios = ours.map((value, i) => value / baseline[i]);
  console.log(`  ${ours.length} paired runs, load average ${loadavg().map((v) => v.toFixed(2)).join(' ')}`);
  const ratio = median(ratios);
  console.log(
    `FIGURE ${what} | ours ${median(ours).toFixed(2)} ms | baseline ${median(baseline).toFixed(2)} ms | ` +
      `ratio ${ratio.toFixed(2)} (median of paired ratios, ${spread(ratios)}) | target <= ${target.toFixed(2)} | ` +
      (ratio <= target ? 'met' : 'NOT MET'),
  );
}
function timeFigure(what, values, target) {
  const value = median(values);
  console.log(`  ${what}: median ${value.toFixed(1)} ms, ${spread(values)} ms, ${values.length} runs`);
  console.log(
    `FIGURE ${what} | ours ${value.toFixed(2)} ms | baseline - | ratio - | target <= ${target} ms | ` +
      (value <= target ? 'met' : 'NOT MET'),
  );
}

// A comparison without a target: for the figures that explain others.
function comparisonLine(what, ours, baseline) {
  const ratios = ours.map((value, i) => value / baseline[i]);
  console.log(
    `  for comparison, ${what}: ours ${median(ours).toFixed(2)} ms, native ${median(baseline).toFixed(2)} ms, ` +
      `ratio ${median(ratios).toFixed(2)} (${spread(ratios)})`,
  );
}

// In the page: every answer of the calculation, painted, leaves its time in window.__painted.
// The page draws every answer in the task that calculated it, but for the charts and result tables
// far from the view, which it draws once idle after that frame (sight.js); the probe's 'report'
// listener is the last one, so its frame is the first to hold everything in sight, and
// window.__allDrawn gets the time of the frame after the last of those was drawn (the second
// figure of a keystroke). So that the figures cannot leave out a later drawing, the changes of the
// page's DOM made after the first frame (but the link's note, which follows the address, and the
// parts drawn late) are counted in window.__late, and a keystroke followed by any within 100 ms is
// reported.
async function installPaintProbe(page) {
  await page.evaluate(() => {
    window.__painted = [];
    window.__allDrawn = [];
    window.__late = 0;
    let paintedAt = Infinity;
    const afterFrame = (then) => requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => then(performance.now());
      channel.port2.postMessage(0);
    });
    const whenAllDrawn = () => {
      if (window.App.Sight.waiting()) requestAnimationFrame(whenAllDrawn);
      else afterFrame((at) => window.__allDrawn.push(at));
    };
    // Two processes end their drawing with 'report'; more processes with the chosen method's
    // 'shop-method' (after the comparison, its order, schedule, chart and step).
    const drawn = () => {
      paintedAt = Infinity;
      window.__late = 0;
      afterFrame((at) => {
        window.__painted.push((paintedAt = at));
        whenAllDrawn();
      });
    };
    window.App.on('report', drawn);
    window.App.on('shop-method', drawn);
    new MutationObserver((records) => {
      const element = (node) => (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);
      if (performance.now() > paintedAt &&
          records.some((r) => !element(r.target).closest('#link-note, .chart-box, .table-box')))
        window.__late++;
    }).observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    document.getElementById('file-input').addEventListener('change', () => (window.__chosen = performance.now()), true);
    document.addEventListener('keydown', (event) => (window.__key = event.timeStamp), true);
  });
}
const paintedCount = (page) => page.evaluate(() => window.__painted.length);
const nextPaint = (page, count) =>
  page.waitForFunction((n) => window.__painted.length > n, { timeout: 30000 }, count).then(() =>
    page.evaluate(() => window.__painted[window.__painted.length - 1]),
  );

// The analysis in a program of its own (native, or in node), one run per request.
function startRunner(command, args) {
  const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const waiting = [];
  lines.on('line', (line) => waiting.shift().resolve(Number(line.split(' ')[0])));
  child.on('exit', (code) => {
    for (const { reject } of waiting.splice(0)) reject(new Error(`${command} ended (${code})`));
  });
  return {
    run: (kind) =>
      new Promise((resolve, reject) => {
        waiting.push({ resolve, reject });
        child.stdin.write(kind + '\n');
      }),
    stop: () => child.stdin.end(),
  };
}

// Opening a page from disk until it is usable: the frame after the calculation's first answer
// (withCalculation), or the page's first frame.
async function startUp(browser, url, withCalculation) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((withCalculation) => {
      const tick = () => {
        const status = document.getElementById('status');
        const ready = !withCalculation || (window.App && window.App.J && status &&
          !/Загрузка/.test(status.textContent) && document.querySelector('#entry-table input'));
        if (!ready) return requestAnimationFrame(tick);
        const channel = new MessageChannel();
        channel.port1.onmessage = () => (window.__usable = performance.now());
        channel.port2.postMessage(0);
      };
      requestAnimationFrame(tick);
    }, withCalculation);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__usable !== undefined, { timeout: 30000 });
    times.push(await page.evaluate(() => window.__usable));
    await page.close();
  }
  return times;
}

async function fileChosen(page, dataFile) {
  const picker = await page.$('#file-input');
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    let count = await paintedCount(page);
    await page.evaluate(() => window.App.Entry.setRows([]));
    await nextPaint(page, count);
    await settled(page);
    count = await paintedCount(page);
    await picker.uploadFile(dataFile);
    const painted = await nextPaint(page, count);
    times.push(painted - (await page.evaluate(() => window.__chosen)));
    await settled(page);
  }
  return times;
}

// Types "1" after the time of A of row 1 and measures it; Backspace (not measured) brings the
// table back to the same state for the next run.
async function keystrokes(page, table = 'Entry') {
  const times = [];
  const all = [];
  let late = 0;
  for (let i = 0; i < RUNS; ++i) {
    await page.evaluate((table) => {
      window.App[table].focusCell(0, 1);
      const input = document.activeElement;
      input.setSelectionRange(input.value.length, input.value.length);
    }, table);
    await new Promise((resolve) => setTimeout(resolve, 100));
    let count = await paintedCount(page);
    await page.keyboard.press('1');
    const painted = await nextPaint(page, count);
    const key = await page.evaluate(() => window.__key);
    times.push(painted - key);
    await page.waitForFunction((n) => window.__allDrawn.length > n, {timeout: 30000}, count);
    all.push((await page.evaluate(() => window.__allDrawn[window.__allDrawn.length - 1])) - key);
    await new Promise((resolve) => setTimeout(resolve, 100));
    if (await page.evaluate(() => window.__late)) late++;
    count = await paintedCount(page);
    await page.keyboard.press('Backspace');
    await nextPaint(page, count);
  }
  if (late) console.log(`  the page's DOM changed after the measured frame in ${late} of ${RUNS} keystrokes`);
  console.log(`  the same keystrokes to everything drawn, the charts and tables out of sight too: median ` +
              `${median(all).toFixed(1)} ms, ${spread(all)} ms`);
  return times;
}

// What the browser itself takes: a keystroke in a bare text field (a page of its own, no script
// but the probe) to its frame painted, measured as the page's keystrokes are.
async function bareKeystrokes(browser) {
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 800});
  await page.setContent('<input id="field">');
  await page.evaluate(() => {
    window.__painted = [];
    document.addEventListener('keydown', (event) => (window.__key = event.timeStamp), true);
    document.getElementById('field').addEventListener('input', () => requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => window.__painted.push(performance.now());
      channel.port2.postMessage(0);
    }));
  });
  await page.focus('#field');
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    for (const key of ['1', 'Backspace']) {
      const count = await paintedCount(page);
      await page.keyboard.press(key);
      const painted = await nextPaint(page, count);
      if (key === '1') times.push(painted - (await page.evaluate(() => window.__key)));
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  await page.close();
  return times;
}

// The tests' browser, and gc() in the page, so that every timed analysis starts from a collected
// heap (the answers run to megabytes each).
async function launch() {
  const profile = mkdtempSync(path.join(tmpdir(), 'johnson-web-bench-profile-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`, '--js-flags=--expose-gc'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

const dir = mkdtempSync(path.join(tmpdir(), 'johnson-web-bench-'));
const session = await launch();
try {
  const dataFile = path.join(dir, 'data.dat');
  execFileSync(NATIVE, ['--write-data', dataFile, String(ELEMENTS)]);

  const size = statSync(PAGE_FILE).size;
  // A megabyte counted in thousands, the stricter reading.
  console.log(
    `FIGURE web page size (one file, the WebAssembly inside) | ours ${size} bytes | baseline - | ` +
      `ratio - | target <= 1000000 bytes | ${size <= 1000000 ? 'met' : 'NOT MET'}`,
  );

  timeFigure('web page opened from disk -> usable table', await startUp(session.browser, PAGE_URL, true), 300);
  {
    // What the browser itself takes: a page of one paragraph opened from disk to its first frame.
    const bare = path.join(dir, 'bare.html');
    writeFileSync(bare, '<!DOCTYPE html><html lang="ru"><meta charset="utf-8"><title>-</title><p>Страница');
    const times = await startUp(session.browser, 'file://' + bare, false);
    console.log(`  for comparison, a page of one paragraph opened from disk -> its first frame: median ` +
                `${median(times).toFixed(1)} ms, ${spread(times)} ms`);
  }

  const { page } = await openPage(session.browser);
  await installPaintProbe(page);
  timeFigure(`web: data.dat of ${ELEMENTS} elements chosen -> everything painted`, await fileChosen(page, dataFile), 1000);

  // The same table in both: the text the page hands to the calculation.
  const tableFile = path.join(dir, 'table.txt');
  const tableText = await page.evaluate(() => (window.__table = window.App.Entry.tableText()));
  writeFileSync(tableFile, tableText);
  const native = startRunner(NATIVE, [tableFile]);
  // Runs of two sides alternately, after ten of each to warm them (a browser compiles a module's
  // hot functions again, optimised, only after some runs); their times in ms.
  const paired = async (ours, baseline) => {
    const a = [];
    const b = [];
    for (let i = 0; i < 10; ++i) await ours(), await baseline();
    for (let i = 0; i < RUNS; ++i) {
      a.push(await ours());
      b.push(await baseline());
    }
    return [a, b];
  };
  // As the page calls it: J.results, its summary parsed and its names split (App.readResults),
  // and the notes of the first screenful of passes fetched, as the steps' table draws them.
  console.log(
    `  compared: the page's App.readResults(J.results(table, ''), J) and the first pass's note ` +
      `in chromium (the table encoded to UTF-8, the C++ compiled by emcc, the figures and names ` +
      `decoded into JavaScript strings and the numbers copied into typed arrays, the figures ` +
      `parsed, the names split, the first block of notes fetched and parsed; gc() before each ` +
      `run) against AnalyzeForPage(table, '') and the same block of notes natively (the same C++ ` +
      `by g++); the same table of ${ELEMENTS} rows, alternately`,
  );
  {
    const results = () => {
      window.gc();
      const start = performance.now();
      const answer = window.App.readResults(window.App.J.results(window.__table, ''), window.App.J);
      const note = answer.report.passes.get(0).tie_note;
      const took = performance.now() - start;
      window.__kept = note;
      return took;
    };
    const [wasm, cpp] = await paired(() => page.evaluate(results), () => native.run('page'));
    comparisonLine(`the page's whole call (the analysis, the crossing of its text and answers), in the page`, wasm, cpp);
  }
  // J.analyze, the whole johnson-trace report as one JSON text, which the page does not call: for
  // comparison only, no target.
  for (const [kind, options, what] of [
    ['lean', { textReport: false }, 'J.analyze without the text report'],
    ['full', null, 'J.analyze with the text report'],
  ]) {
    const analyze = (options) => {
      window.gc();
      const start = performance.now();
      if (options) window.App.J.analyze(window.__table, '', options);
      else window.App.J.analyze(window.__table, '');
      return performance.now() - start;
    };
    const [wasm, cpp] = await paired(() => page.evaluate(analyze, options), () => native.run(kind));
    comparisonLine(`${what}, in the page`, wasm, cpp);
  }
  // The analysis compiled to WebAssembly against the same analysis native: the page's C++
  // (bench/web_analysis_run.h) by emcc and by g++, the same answer in memory on both sides, no
  // crossing into JavaScript (which the page's whole call above adds, and which the keystroke and
  // file figures below include). In chromium, a module of its own beside the page, each run timed
  // inside it; and in node.
  console.log(
    `  compared: web_analysis_run.h (AnalyzeForPage with the first block of notes; AnalyzeTable) ` +
      `compiled by emcc, run in chromium and in node, against the same source by g++, alternately`,
  );
  const KINDS = [
    ['page', 'as the page takes it'],
    ['lean', 'J.analyze without the text report'],
    ['full', 'J.analyze with the text report'],
  ];
  const compareKinds = async (where, run) => {
    for (const [kind, what] of KINDS) {
      const [inWasm, cpp] = await paired(() => run(kind), () => native.run(kind));
      if (kind === 'page')
        ratioFigure(`web: analysis of ${ELEMENTS} elements ${what}, WebAssembly in ${where} / native`, inWasm, cpp, 1.5);
      else comparisonLine(`${what}, WebAssembly in ${where}`, inWasm, cpp);
    }
  };
  {
    const bench = await session.browser.newPage();
    await bench.addScriptTag({ path: BROWSER_WASM });
    await bench.evaluate(async (table) => {
      window.__bench = await createBench();
      window.__bench.setTable(table);
    }, tableText);
    await compareKinds('chromium', (kind) => bench.evaluate((k) => window.__bench.run(k), kind));
    // NEH on Taillard's 500 × 20 instance ta111, the flow shop's heaviest heuristic.
    const [neh, nehNative] = await paired(() => bench.evaluate(() => window.__bench.run('neh')),
                                          () => native.run('neh'));
    ratioFigure('web: NEH on ta111 (500 × 20), WebAssembly in chromium / native', neh, nehNative, 1.5);
    await bench.close();
  }
  {
    const wasm = startRunner(process.execPath, [WASM, tableFile]);
    await compareKinds('node', (kind) => wasm.run(kind));
    wasm.stop();
  }
  native.stop();

  {
    const bare = await bareKeystrokes(session.browser);
    console.log(`  for comparison, a keystroke in a bare text field -> painted (the browser's own ` +
                `part of every figure below): median ${median(bare).toFixed(1)} ms, ${spread(bare)} ms`);
  }
  timeFigure(`web: keystroke in a cell -> painted, ${ELEMENTS} elements`, await keystrokes(page), 100);
  const count = await paintedCount(page);
  await page.evaluate(() => window.App.Entry.setRows(window.App.Entry.rows.slice(0, 30)));
  await nextPaint(page, count);
  timeFigure('web: keystroke in a cell -> painted, 30 elements', await keystrokes(page), 16);
  // Five processes, 20 jobs: every method (no exact search beyond 12 jobs), then ta111.
  {
    const before = await paintedCount(page);
    await page.select('#shop-m', '5');
    await page.evaluate(() => window.App.Shop.setRows(Array.from({length: 20}, (_, j) =>
        ['J' + (j + 1), ...Array.from({length: 5}, (_, i) => String(1 + ((j * 37 + i * 11) % 97)))])));
    await nextPaint(page, before);
    await page.waitForFunction(() => !window.App.shopBusy());
    timeFigure('web: keystroke in a cell -> painted, 20 jobs × 5 processes', await keystrokes(page, 'Shop'), 16);
    const loaded = await paintedCount(page);
    await page.select('#shop-taillard', 'ta111');
    await nextPaint(page, loaded);
    await page.waitForFunction(() => !window.App.shopBusy());
    timeFigure('web: keystroke in a cell -> painted, ta111 (500 × 20)', await keystrokes(page, 'Shop'), 100);
  }
  await page.close();
} finally {
  await session.close();
  rmSync(dir, { recursive: true, force: true });
}
