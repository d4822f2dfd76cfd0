// The calculation's module starts loading as soon as it has been read, while the browser reads the
// rest of the page: its WebAssembly comes gzip-compressed as base64 text (scripts/bundle-web.py),
// which the browser unpacks and compiles beside the page's own scripts (main.js waits for it).
// Without that text the module finds its own.
(function() {
'use strict';
async function wasmBytes() {
  const holder = document.getElementById('johnson-wasm');
  if (!holder) return undefined;
  const text = holder.textContent.trim();
  holder.remove();
  let packed;
  if (typeof Uint8Array.fromBase64 === 'function') {
    packed = Uint8Array.fromBase64(text);
  } else {
    const binary = atob(text);
    packed = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) packed[i] = binary.charCodeAt(i);
  }
  const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(unpacked).arrayBuffer());
}

window.johnsonModule = typeof createJohnson === 'function' ?
    wasmBytes().then((wasmBinary) => createJohnson({wasmBinary})) :
    null;
})();
