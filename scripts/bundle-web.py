#!/usr/bin/env python3
"""Bundles the web page into one self-contained HTML file.

    bundle-web.py PAGE_DIR MODULE_JS OUTPUT_HTML

Every <link rel="stylesheet" href="..."> and <script src="..."></script> of PAGE_DIR/index.html
that names a file of PAGE_DIR is replaced by that file's text inline, in place, so the order
stays; the module that emscripten made (MODULE_JS, which defines createJohnson) goes in as a
<script> right before the page's first script. Its WebAssembly, which emscripten writes into the
module as a data: address, goes beside it gzip-compressed, as the base64 text of <script
type="application/octet-stream" id="johnson-wasm">, which the browser neither runs nor fetches:
the page decodes and unpacks it once and hands the bytes to the module (main.js). The page is
half the size, and its start is spared reading a long string in the script and fetching a long
address. A reference to anything else (another folder, an
address) stops the bundling: the page must open from disk with no request anywhere.
"""
import base64
import gzip
import pathlib
import re
import sys

LINK = re.compile(r"<link\b[^>]*>", re.IGNORECASE)
SCRIPT = re.compile(r"<script\b([^>]*)>\s*</script\s*>", re.IGNORECASE)
ATTRIBUTE = re.compile(r"""\b([a-zA-Z-]+)\s*=\s*("([^"]*)"|'([^']*)'|([^\s>]+))""")


def attributes(tag_text):
    return {m.group(1).lower(): next(g for g in m.groups()[2:] if g is not None)
            for m in ATTRIBUTE.finditer(tag_text)}


def page_file(page_dir, reference, tag):
    path = (page_dir / reference).resolve()
    if "://" in reference or reference.startswith("//") or path.parent != page_dir:
        sys.exit(f"bundle-web: {tag} refers outside the page's folder: {reference}")
    if not path.is_file():
        sys.exit(f"bundle-web: {tag} refers to a missing file: {reference}")
    return path.read_text(encoding="utf-8")


def compact_script(text):
    """The page's own script without its whole-line comments, blank lines and indentation (the
    page stays under a megabyte): a line inside a template literal (`...` over several lines) is
    kept as it is."""
    lines = []
    in_template = False
    for line in text.split("\n"):
        stripped = line.strip()
        if in_template:
            lines.append(line)
        elif stripped.startswith("//"):
            continue
        elif stripped:
            lines.append(stripped)
        if line.count("`") % 2 == 1:
            in_template = not in_template
    return "\n".join(lines)


def inline_script(text):
    # "</script" would end the element early; "<\/script" means the same inside JavaScript.
    return "<script>\n" + re.sub(r"</(script)", r"<\\/\1", text, flags=re.IGNORECASE) + "\n</script>"


WASM_DATA = re.compile(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)")


def split_wasm(module_js):
    """The module without its WebAssembly, and the WebAssembly gzip-compressed as base64 text
    (the same bytes for the same module: no time stamp in the gzip header)."""
    found = list(WASM_DATA.finditer(module_js))
    if len(found) != 1:
        sys.exit(f"bundle-web: the module holds {len(found)} WebAssembly data addresses, not one")
    match = found[0]
    wasm = base64.b64decode(match.group(1), validate=True)
    packed = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode("ascii")
    return module_js[:match.start(1)] + module_js[match.end(1):], packed


def bundle(page_dir, module_js):
    html = (page_dir / "index.html").read_text(encoding="utf-8")
    module_js, wasm_base64 = split_wasm(module_js)

    def replace_link(match):
        attrs = attributes(match.group(0))
        if attrs.get("rel", "").lower() != "stylesheet":
            if not attrs.get("href", "data:").startswith("data:"):
                sys.exit(f"bundle-web: a <link> would load {attrs['href']}")
            return match.group(0)
        css = page_file(page_dir, attrs.get("href", ""), "<link>")
        return "<style>\n" + re.sub(r"</(style)", r"<\\/\1", css, flags=re.IGNORECASE) + "\n</style>"

    module_placed = False

    def replace_script(match):
        nonlocal module_placed
        attrs = attributes(match.group(1))
        if "src" not in attrs:
            return match.group(0)
        text = inline_script(compact_script(page_file(page_dir, attrs["src"], "<script>")))
        if not module_placed:
            module_placed = True
            text = ('<script type="application/octet-stream" id="johnson-wasm">' + wasm_base64 +
                    "</script>\n" + inline_script(module_js) + "\n" + text)
        return text

    loads = re.finditer(r"<(?:script|img|iframe|source|video|audio|embed|object)\b[^>]*>",
                        SCRIPT.sub("", LINK.sub("", html)), re.IGNORECASE)
    for tag in loads:
        reference = attributes(tag.group(0)).get("src", "")
        if reference and not reference.startswith("data:"):
            sys.exit(f"bundle-web: the page would load {reference}")

    html = LINK.sub(replace_link, html)
    html = SCRIPT.sub(replace_script, html)
    if not module_placed:
        sys.exit("bundle-web: the page has no <script src> to put the module before")
    return html


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: bundle-web.py PAGE_DIR MODULE_JS OUTPUT_HTML")
    page_dir = pathlib.Path(sys.argv[1]).resolve()
    module_js = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
    output = pathlib.Path(sys.argv[3])
    output.parent.mkdir(parents=True, exist_ok=True)
    temporary = output.with_suffix(".tmp")
    temporary.write_text(bundle(page_dir, module_js), encoding="utf-8")
    temporary.replace(output)


if __name__ == "__main__":
    main()
