// Screenshots of three and more processes and of the job shop to look at: the comparison with
// the chosen method's chart, NEH's steps mid-way, and Jackson's job shop, at 1280×800, at
// 1024×768 zoomed to 150 % and at a phone's 390×844. Says whether anything overflows sideways.
//   node web/tests/flowshop-screenshots.mjs [OUTPUT_DIR]   (default build/web/screenshots)
import {mkdirSync} from 'node:fs';
import path from 'node:path';

import {launch, openPage, REPO} from './browser.mjs';

const out = path.resolve(process.argv[2] || path.join(REPO, 'build/web/screenshots'));
mkdirSync(out, {recursive: true});

const SIZES = [
  {name: 'wide', width: 1280, height: 800, scale: 1},
  {name: 'projector', width: 1024, height: 768, scale: 1.5},
  {name: 'phone', width: 390, height: 844, scale: 1},
];
const FLOW = [['a', '3', '6', '2', '5'], ['b', '5', '2', '7', '1'], ['c', '1', '2', '4', '6'],
              ['d', '7', '5', '3', '2'], ['e', '4', '4', '6', '3'], ['f', '2', '6', '1', '4']];
const JOBS = [['1', '2', '6', 'AB'], ['2', '4', '5', 'BA'], ['3', '7', '3', 'AB'],
              ['4', '0', '4', 'B'], ['5', '3', '0', 'A'], ['6', '6', '1', 'BA'], ['7', '0', '0', 'B']];

const settle = (page) => page.waitForFunction(() => window.App.J && !window.App.shopBusy())
    .then(() => new Promise((resolve) => setTimeout(resolve, 100)));

const session = await launch();
try {
  for (const size of SIZES) {
    // 150 % zoom: the layout of a 1024×768 screen at a device scale of 1.5 (CSS pixels shrink).
    const {page} = await openPage(session.browser, {
      width: Math.round(size.width / size.scale),
      height: Math.round(size.height / size.scale),
    });
    await page.setViewport({width: Math.round(size.width / size.scale),
                            height: Math.round(size.height / size.scale),
                            deviceScaleFactor: size.scale});
    const shoot = async (what, selector) => {
      await page.$eval(selector, (node) => node.scrollIntoView());
      await settle(page);  // what comes into sight is drawn (sight.js)
      const overflow =
          await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      const file = path.join(out, `flow-${size.name}-${what}.png`);
      await page.screenshot({path: file});
      console.log(`${file}${overflow > 0 ? `  OVERFLOWS by ${overflow}px` : ''}`);
    };
    await page.select('#shop-m', '4');
    await page.evaluate((rows) => window.App.Shop.setRows(rows), FLOW);
    await settle(page);
    await shoot('comparison', '#shop-results');
    await shoot('chart', '#shop-method');
    await page.click('#shop-compare .method-pick[data-method="neh"]');
    for (let i = 0; i < 4; i++) await page.click('#shop-step-forward');
    await shoot('neh-steps', '#shop-steps');
    await page.select('#shop-kind', 'job');
    await page.evaluate((rows) => window.App.Shop.setRows(rows), JOBS);
    await settle(page);
    await shoot('jobshop', '#jobshop');
    await shoot('jobshop-chart', '#jobshop-chart');
    await page.close();
  }
} finally {
  await session.close();
}
