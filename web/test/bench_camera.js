'use strict';
// The menu with the camera on (scripts/web.sh --bench): the page plays the game with
// Chromium's fake camera showing the printed target (a 30 Hz 640x480 video), the warning
// accepted, the menu up once the target is found; then its animation frames are timed over
// --seconds. Each round times the same page without a camera too (the target then counts
// as always in view), alternating, so the machine's load falls on both; the median round
// of each is kept. Prints one table (Markdown) and writes it into --out.
const fs = require('fs');
const path = require('path');
const { launchChromium } = require('./chromium');
const { writeCameraVideo, acceptButtonPoint, fakeCameraArgs } = require('./camera_page');

function parseArgs(argv) {
  const out = { seconds: '10', rounds: '3' };
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--')) throw new Error('unexpected argument ' + argv[i]);
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ['url', 'out', 'chromium', 'game', 'target']) {
    if (!out[need]) throw new Error('missing --' + need);
  }
  return out;
}

const opts = parseArgs(process.argv.slice(2));
const WIDTH = 1280;
const HEIGHT = 720;
const SECONDS = Number(opts.seconds);
const ROUNDS = Number(opts.rounds);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// One page from the tap to `SECONDS` of the menu: frames a second, the frame period's p99
// and how many periods were longer than 20 ms (a frame missed).
async function menuRun(camera, video, accept) {
  const args = ['--autoplay-policy=no-user-gesture-required', ...(camera ? fakeCameraArgs(video) : [])];
  const browser = await launchChromium(opts.chromium, { width: WIDTH, height: HEIGHT }, args);
  const faults = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') faults.push('console error: ' + m.text()); });
    page.on('pageerror', (e) => faults.push('page error: ' + e.message));
    await page.goto(opts.url + 'index.html', { waitUntil: 'load' });
    await page.waitForFunction(() => !document.getElementById('play').disabled, { timeout: 60000 });
    await page.click('#play');
    await page.waitForFunction(() => document.body.classList.contains('playing'), { timeout: 20000 });
    await sleep(2500);
    if (camera && !(await page.evaluate(() => !!(window.Module && Module.woolCamera)))) {
      throw new Error('the page got no camera stream');
    }
    await page.mouse.click(accept.x, accept.y);
    // The target found and the menu up (a second after), and the tracker past its start.
    await sleep(5000);
    const r = await page.evaluate((seconds) => new Promise((resolve) => {
      const periods = [];
      let last = 0;
      const tick = (now) => {
        if (last) periods.push(now - last);
        last = now;
        if (periods.length && periods.reduce((a, b) => a + b, 0) >= seconds * 1000) {
          const sorted = periods.slice().sort((a, b) => a - b);
          const total = periods.reduce((a, b) => a + b, 0);
          resolve({ fps: (periods.length * 1000) / total, p99: sorted[Math.floor(sorted.length * 0.99)],
            missed: periods.filter((p) => p > 20).length, frames: periods.length });
        } else {
          requestAnimationFrame(tick);
        }
      };
      requestAnimationFrame(tick);
    }), SECONDS);
    if (faults.length) throw new Error(faults.join('; '));
    return r;
  } finally {
    await browser.close();
  }
}

function median(runs) {
  return runs.slice().sort((a, b) => a.fps - b.fps)[Math.floor((runs.length - 1) / 2)];
}

(async () => {
  fs.mkdirSync(opts.out, { recursive: true });
  const video = path.join(opts.out, 'camera.y4m');
  writeCameraVideo(video, opts.target);
  const accept = acceptButtonPoint(opts.game, WIDTH, HEIGHT);
  const runs = { camera: [], none: [] };
  for (let round = 0; round < ROUNDS; ++round) {
    for (const which of ['camera', 'none']) {
      const r = await menuRun(which === 'camera', video, accept);
      runs[which].push(r);
      console.log(`  round ${round + 1} ${which === 'camera' ? 'camera on' : 'no camera'}: ${r.fps.toFixed(1)} fps, ` +
        `p99 ${r.p99.toFixed(1)} ms, ${r.missed} of ${r.frames} periods over 20 ms`);
    }
  }
  const row = (label, r) => `| ${label} | ${r.fps.toFixed(1)} | ${r.p99.toFixed(1)} ms | ${r.missed} of ${r.frames} |`;
  const table = [
    '| menu | fps | frame period p99 | periods over 20 ms |',
    '|---|---:|---:|---:|',
    row('camera on (a 30 Hz 640x480 video of the target)', median(runs.camera)),
    row('no camera', median(runs.none)),
  ].join('\n');
  console.log(`\nThe menu over ${SECONDS} s at ${WIDTH}x${HEIGHT}, median of ${ROUNDS} rounds:\n\n${table}\n`);
  fs.writeFileSync(path.join(opts.out, 'camera.md'), table + '\n');
  fs.writeFileSync(path.join(opts.out, 'camera.json'), JSON.stringify({ seconds: SECONDS, rounds: ROUNDS, runs }, null, 1));
  if (median(runs.camera).fps < 60 * 0.98) console.log('  over budget: the menu with the camera on');
})().catch((e) => {
  console.error(String(e.stack || e));
  process.exit(1);
});
