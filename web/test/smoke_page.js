'use strict';
// Loads the smoke program's page (scripts/web.sh smoke) in headless Chromium with WebGL 2
// on SwiftShader and waits for its "smoke ok": the libraries also work in the browser,
// SDL's window and WebGL 2 context among them.
const { launchChromium } = require('./chromium');

const [url, chromium] = process.argv.slice(2);

(async () => {
  const browser = await launchChromium(chromium, null);
  let ok = false;
  let failed = false;
  const page = await browser.newPage();
  page.on('console', (m) => {
    const text = m.text();
    console.log('     ' + text);
    if (text === 'smoke ok') ok = true;
    if (text.startsWith('FAIL') || m.type() === 'error') failed = true;
  });
  page.on('pageerror', (e) => { console.log('page error: ' + e.message); failed = true; });
  await page.goto(url, { waitUntil: 'load' });
  for (let i = 0; i < 300 && !ok && !failed; ++i) await new Promise((r) => setTimeout(r, 100));
  await browser.close();
  console.log(ok && !failed ? 'smoke in the browser: ok' : 'smoke in the browser: FAILED');
  process.exit(ok && !failed ? 0 : 1);
})();
