// «Открыть файл…» and «Сохранить data.dat»: a Windows-1251 data.dat opens into the table, the
// saved data.dat is byte for byte what the desktop input window writes, and every file that
// cannot be used leaves the table as it was with one clear message and no console error.
import assert from 'node:assert/strict';
import {closeSync, mkdtempSync, openSync, rmSync, writeFileSync, writeSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {allowDownloads, enterRows, launch, openPage, settled, tableRows} from './browser.mjs';

let session;
let dir;
before(async () => {
  session = await launch();
  dir = mkdtempSync(path.join(tmpdir(), 'johnson-web-files-'));
});
after(async () => {
  if (session) await session.close();
  rmSync(dir, {recursive: true, force: true});
});

// Windows-1251 for the Latin letters, digits and the Russian alphabet used here.
function cp1251(text) {
  const byte = (ch) => {
    const code = ch.codePointAt(0);
    if (code < 0x80) return code;
    if (code >= 0x410 && code <= 0x44f) return code - 0x410 + 0xc0;
    if (code === 0x401) return 0xa8;
    if (code === 0x451) return 0xb8;
    throw new Error(`not in the test's code page: ${ch}`);
  };
  return Buffer.from(Array.from(text, byte));
}
const dataFile = (rows) => cp1251(rows.flat().map((line) => line + '\r\n').join(''));

const EXAMPLE = [['Токарная', '4', '2'], ['Фрезерная', '1', '5'], ['Ёлка', '3', '3']];

async function openFile(page, file) {
  const input = await page.$('#file-input');
  const before = await page.$eval('#table-message', (node) => node.textContent);
  await input.uploadFile(file);
  await page.waitForFunction(
      (before) =>
          (document.getElementById('table-message').textContent !== before &&
           !/^Читается/.test(document.getElementById('table-message').textContent)),
      {timeout: 10000}, before);
  await settled(page);
  return page.$eval(
      '#table-message',
      (node) => ({text: node.textContent, error: node.classList.contains('error')}));
}

test('a Windows-1251 data.dat opens into the table and is calculated', async () => {
  const file = path.join(dir, 'data.dat');
  writeFileSync(file, dataFile(EXAMPLE));
  const {page, errors} = await openPage(session.browser);
  const message = await openFile(page, file);
  assert.deepEqual(message, {text: 'Открыт файл «data.dat»: 3 элемента.', error: false});
  assert.deepEqual(await tableRows(page), EXAMPLE);
  assert.equal(
      await page.$eval('#sequence', (node) => node.textContent), 'Фрезерная → Ёлка → Токарная');
  // A .csv dropped on «Элементы» opens the same way.
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(['Имя;А;В\nx;2;1\n'], 'drop.csv'));
    const drop = new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true});
    document.querySelector('#entry-table').dispatchEvent(drop);
  });
  await page.waitForFunction(
      () => /drop\.csv/.test(document.getElementById('table-message').textContent));
  assert.deepEqual(await tableRows(page), [['x', '2', '1']]);
  assert.deepEqual(errors, []);
  await page.close();
});

test('«Сохранить data.dat» saves the bytes that the desktop input window writes', async () => {
  const {page, errors} = await openPage(session.browser);
  const downloads = mkdtempSync(path.join(dir, 'save-'));
  const saved = await allowDownloads(page, downloads);
  await enterRows(page, [...EXAMPLE, ['с пробелом ', ' 7', '$A']]);
  await page.click('#save-file');
  const bytes = await saved('data.dat');
  assert.deepEqual(bytes, dataFile([...EXAMPLE, ['с пробелом ', ' 7', '$A']]));
  // A name that Windows-1251 cannot hold is refused, naming its row; nothing is saved.
  await page.focus('#entry-table input[data-row="1"][data-col="0"]');
  await page.keyboard.type('雪');
  await page.click('#save-file');
  const message = await page.$eval(
      '#table-message',
      (node) => ({text: node.textContent, error: node.classList.contains('error')}));
  assert.equal(message.error, true);
  assert.match(message.text, /^data\.dat не сохранён: .*2/);
  assert.deepEqual(errors, []);
  await page.close();
});

// Writes a file of size bytes, filled with one byte value, in pieces.
function bigFile(name, size, fill) {
  const file = path.join(dir, name);
  const fd = openSync(file, 'w');
  const piece = Buffer.alloc(1 << 20, fill);
  for (let left = size; left > 0; left -= piece.length)
    writeSync(fd, piece, 0, Math.min(left, piece.length));
  closeSync(fd);
  return file;
}

const BAD_FILES = [
  {
    name: 'a binary file',
    make: () => {
      const bytes = Buffer.alloc(4096);
      for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 151 + 7) % 256;
      const file = path.join(dir, 'picture.dat');
      writeFileSync(file, bytes);
      return file;
    },
  },
  {
    name: 'a table with two columns',
    make: () => {
      const file = path.join(dir, 'two.csv');
      writeFileSync(file, 'Имя;Время\na;1\nb;2\n');
      return file;
    },
  },
  {name: 'a name line of 100 MB', make: () => bigFile('line.dat', 100 * 1000 * 1000, 0x41)},
  {name: 'a file just over 64 MiB', make: () => bigFile('big.csv', 64 * 1024 * 1024 + 1, 0x31)},
  {
    name: 'a name line of 20 MB within the bound',
    make: () => bigFile('long.dat', 20 * 1000 * 1000, 0x42)
  },
];

test(
    'a file that cannot be used: one clear message, the table kept, no console error', async () => {
      const {page, errors} = await openPage(session.browser);
      await enterRows(page, EXAMPLE);
      for (const bad of BAD_FILES) {
        const file = bad.make();
        const message = await openFile(page, file);
        assert.equal(message.error, true, bad.name);
        assert.match(
            message.text, new RegExp(`^Файл «${path.basename(file)}» .*Таблица не изменилась\\.$`),
            bad.name);
        assert.deepEqual(await tableRows(page), EXAMPLE, bad.name);
        rmSync(file);
        // The next file gets a message of its own even when the text would be the same.
        await page.evaluate(() => window.App.Entry.say(''));
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

test('the chart downloads as the SVG document and as a PNG drawn from it', async () => {
  const {page, errors} = await openPage(session.browser);
  const downloads = mkdtempSync(path.join(dir, 'chart-'));
  const saved = await allowDownloads(page, downloads);
  await enterRows(page, EXAMPLE);
  await page.click('#download-svg');
  const svg = (await saved('gantt.svg')).toString('utf8');
  assert.match(svg, /<svg[^>]*width="1100" height="208"/);
  assert.match(
      svg,
      /<title id="gantt-title">Последовательность: Фрезерная, Ёлка, Токарная — общее время 11<\/title>/);
  await page.click('#download-png');
  const png = await saved('gantt.png');
  assert.deepEqual([...png.subarray(1, 4)], [...Buffer.from('PNG')]);
  assert.deepEqual(
      [png.readUInt32BE(16), png.readUInt32BE(20)], [2200, 416]);  // twice the chart's size
  assert.deepEqual(errors, []);
  await page.close();
});
