// The link of a table of three and more processes or of a job shop: the fragment «s=» and, as
// base64url of UTF-8 text, a first line with the kind and the number of processes («flow	5» or
// «job»), then the rows as tab-separated lines; a table that is still one of Taillard's instances
// as loaded, «taillard=ta111» (the largest would not fit in a link). A two-process table keeps its
// own «t=» link.
(function() {
'use strict';
const App = window.App;
const Shop = App.Shop;
const PREFIX = 's=';
const TAILLARD = 'taillard=';

App.shopFragment = () => {
  if (Shop.taillard) return TAILLARD + Shop.taillard;
  const rows = Shop.filledRows();
  const head = Shop.kind === 'job' ? 'job' : 'flow\t' + Shop.m;
  const text = [head].concat(rows.map((row) => row.join('\t'))).join('\n');
  const bytes = new TextEncoder().encode(text);
  if (PREFIX.length + Math.ceil((bytes.length * 4) / 3) > App.linkCodec.MAX_FRAGMENT) return null;
  return PREFIX + App.linkCodec.toBase64Url(bytes);
};

// Restores a fragment of ours (true), or leaves any other to the two-process link (false),
// going back to two processes first when the page shows more.
App.restoreShopLink = (fragment) => {
  if (fragment.startsWith(TAILLARD)) {
    const name = fragment.slice(TAILLARD.length);
    if (/^ta\d{3}$/.test(name))
      Shop.loadTaillard(name, true);
    else
      App.Entry.say('Ссылка повреждена: таблицу из неё не прочитать.', 'error');
    return true;
  }
  if (!fragment.startsWith(PREFIX)) {
    if (Shop.active()) Shop.restore({m: 2, kind: 'flow', rows: null});
    return false;
  }
  try {
    const text = new TextDecoder('utf-8', {fatal: true})
                     .decode(App.linkCodec.fromBase64Url(fragment.slice(PREFIX.length)));
    const lines = text.split('\n');
    const head = lines[0].split('\t');
    const kind = head[0];
    const m = kind === 'job' ? 2 : Number(head[1]);
    if ((kind !== 'flow' && kind !== 'job') || !(m >= 2 && m <= 10) ||
        (kind === 'flow' && m === 2) || lines.length - 1 > App.MAX_ELEMENTS)
      throw new Error('not a table');
    const width = kind === 'job' ? 4 : 1 + m;
    const rows = lines.slice(1).map((line) => line.split('\t').map(App.stripControls));
    if (rows.some((row) => row.length !== width)) throw new Error('not a table');
    Shop.restore({m, kind, rows});
  } catch (error) {
    App.Entry.say('Ссылка повреждена: таблицу из неё не прочитать.', 'error');
  }
  return true;
};
})();
