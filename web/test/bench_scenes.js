'use strict';
// The game's scenes in the browser (scripts/web.sh --bench): each script of bench/scenes
// brings the game to a scene at its busiest, then the page times N frames drawn at the
// browser's pace (index.html?script=NAME&frames=N) in headless Chromium, WebGL 2 on
// SwiftShader, at 1280x720. Beside each, the native game runs the same script with the
// desktop's --benchmark-frames (SDL's off-screen driver, Mesa's software rasteriser), so
// the game's own work per frame (logic and physics, no drawing) is compared on the same
// machine in the same run: timed in each drawn frame, and then over as many frames again
// run back to back undrawn (one clock read for all: the page's clock is coarse), and as the
// median of nine more such stretches (warm: the code at its steady speed, see
// engine::TimeUndrawnFrames). Native
// and browser runs alternate, scene by scene, round by round, so the machine's load falls
// on both; the median round of each is kept.
// Prints one table (Markdown) and writes it with the figures (JSON) into --out.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launchChromium } = require('./chromium');

function parseArgs(argv) {
  const out = { frames: '600', rounds: '3' };
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--')) throw new Error('unexpected argument ' + argv[i]);
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ['url', 'out', 'chromium', 'game', 'scenes']) {
    if (!out[need]) throw new Error('missing --' + need);
  }
  return out;
}

const opts = parseArgs(process.argv.slice(2));
const WIDTH = 1280;
const HEIGHT = 720;
const FRAMES = Number(opts.frames);
const ROUNDS = Number(opts.rounds);
// The scenes as bench_scenes.py names them, in its order; any other script of the folder after.
const LABELS = {
  baseline: 'the warning screen, nothing tracked',
  menu: 'menu',
  falling_rocks: 'Falling Rocks, rocks and shots in flight',
  velocy_run_race: 'VelocyRun race',
  velocy_run_endless: 'VelocyRun endless chase',
  ancient_painter_turn: 'Ancient Painter painting turn',
  museum: 'Museum, walking dinosaur',
  museum_camera: 'Museum camera mode, walking dinosaur',
};
const found = fs.readdirSync(opts.scenes).filter((f) => f.endsWith('.script')).map((f) => f.slice(0, -7));
const SCENES = Object.keys(LABELS).filter((s) => found.includes(s)).concat(found.filter((s) => !(s in LABELS)).sort());

const FRAME = /^frame:\s+mean ([0-9.]+) ms\s+p99 ([0-9.]+) ms/;
const GAME = /^game work:\s+mean ([0-9.]+) ms\s+p99 ([0-9.]+) ms/;
const TICK = /^tick:\s+mean ([0-9.]+) ms\s+p99 ([0-9.]+) ms/;
const UNDRAWN = /^undrawn:\s+mean ([0-9.]+) ms/;
const WARM = /^warm:\s+mean ([0-9.]+) ms/;

function figures(lines, what) {
  const out = {};
  for (const line of lines) {
    let m;
    if ((m = FRAME.exec(line))) Object.assign(out, { mean: Number(m[1]), p99: Number(m[2]) });
    if ((m = GAME.exec(line))) Object.assign(out, { game: Number(m[1]), gameP99: Number(m[2]) });
    if ((m = TICK.exec(line))) Object.assign(out, { tick: Number(m[1]) });
    if ((m = UNDRAWN.exec(line))) Object.assign(out, { undrawn: Number(m[1]) });
    if ((m = WARM.exec(line))) Object.assign(out, { warm: Number(m[1]) });
  }
  if (out.mean === undefined || out.game === undefined || out.undrawn === undefined || out.warm === undefined) {
    throw new Error(what + ': no frame figures in its output:\n' + lines.slice(-5).join('\n'));
  }
  return out;
}

function native(scene) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'wool-bench-'));
  try {
    const stdout = execFileSync(opts.game, ['--script', path.join(opts.scenes, scene + '.script'),
      '--benchmark-frames', String(FRAMES), '--screen', WIDTH + 'x' + HEIGHT, '--data', data], {
      encoding: 'utf8',
      stdio: ['ignore', 'pipe', 'pipe'],
      timeout: 600000,
      env: Object.assign({ LP_NUM_THREADS: '2' }, process.env,
        { WOOLISAURS_OFFSCREEN: '1', SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }),
    });
    return figures(stdout.split('\n'), 'native ' + scene);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

function launch() {
  return launchChromium(opts.chromium, { width: WIDTH, height: HEIGHT });
}

async function browserRun(browser, scene) {
  const page = await browser.newPage();
  const lines = [];
  const faults = [];
  page.on('console', (m) => {
    if (m.type() === 'error') faults.push('console error: ' + m.text());
    lines.push(m.text());
  });
  page.on('pageerror', (e) => faults.push('page error: ' + e.message));
  try {
    await page.goto(opts.url + 'index.html?script=' + encodeURIComponent(scene) + '&frames=' + FRAMES,
      { waitUntil: 'load' });
    const deadline = Date.now() + 600000;
    while (!lines.includes('trace end')) {
      if (Date.now() > deadline) throw new Error('no "trace end" within 600 s');
      await new Promise((r) => setTimeout(r, 100));
    }
    if (faults.length) throw new Error(faults.join('; '));
    return figures(lines, 'browser ' + scene);
  } finally {
    await page.close();
  }
}

function median(runs) {
  const ordered = runs.slice().sort((a, b) => a.mean - b.mean);
  return ordered[Math.floor((ordered.length - 1) / 2)];
}

function medianBy(runs, key) {
  const ordered = runs.map((r) => r[key]).sort((a, b) => a - b);
  return ordered[Math.floor((ordered.length - 1) / 2)];
}

(async () => {
  const browser = await launch();
  const runs = Object.fromEntries(SCENES.map((s) => [s, { web: [], native: [] }]));
  try {
    for (let round = 0; round < ROUNDS; ++round) {
      for (const scene of SCENES) {
        runs[scene].native.push(native(scene));
        runs[scene].web.push(await browserRun(browser, scene));
        const w = runs[scene].web.at(-1);
        console.log(`  round ${round + 1} ${scene}: browser ${w.mean.toFixed(2)} ms, game work ${w.game.toFixed(3)} ms; ` +
          `native game work ${runs[scene].native.at(-1).game.toFixed(3)} ms`);
      }
    }
  } finally {
    await browser.close();
  }
  const rows = SCENES.map((scene) => {
    const web = median(runs[scene].web);
    const nativeGame = medianBy(runs[scene].native, 'game');
    const webGame = medianBy(runs[scene].web, 'game');
    return { scene, label: LABELS[scene] || scene, fps: 1000 / web.mean, mean: web.mean, p99: web.p99,
      tick: medianBy(runs[scene].web, 'tick'), game: webGame, nativeGame, ratio: webGame / nativeGame,
      undrawn: medianBy(runs[scene].web, 'undrawn'), nativeUndrawn: medianBy(runs[scene].native, 'undrawn'),
      warm: medianBy(runs[scene].web, 'warm'), nativeWarm: medianBy(runs[scene].native, 'warm'),
      webRuns: runs[scene].web, nativeRuns: runs[scene].native };
  });
  const table = [
    '| scene | fps | frame mean | frame p99 | browser tick | game work, browser | game work, native | ratio | ' +
      'undrawn, browser | undrawn, native | ratio | warm, browser | warm, native | ratio |',
    '|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|',
    ...rows.map((r) => `| ${r.label} | ${r.fps.toFixed(1)} | ${r.mean.toFixed(2)} ms | ${r.p99.toFixed(2)} ms | ` +
      `${r.tick.toFixed(2)} ms | ${r.game.toFixed(3)} ms | ${r.nativeGame.toFixed(3)} ms | ${r.ratio.toFixed(2)}x | ` +
      `${(r.undrawn * 1000).toFixed(1)} µs | ${(r.nativeUndrawn * 1000).toFixed(1)} µs | ${(r.undrawn / r.nativeUndrawn).toFixed(2)}x | ` +
      `${(r.warm * 1000).toFixed(1)} µs | ${(r.nativeWarm * 1000).toFixed(1)} µs | ${(r.warm / r.nativeWarm).toFixed(2)}x |`),
  ].join('\n');
  console.log(`\n${FRAMES} frames after each script at ${WIDTH}x${HEIGHT}, median of ${ROUNDS} rounds:\n\n${table}\n`);
  fs.mkdirSync(opts.out, { recursive: true });
  fs.writeFileSync(path.join(opts.out, 'bench.md'), table + '\n');
  fs.writeFileSync(path.join(opts.out, 'bench.json'),
    JSON.stringify({ frames: FRAMES, rounds: ROUNDS, screen: WIDTH + 'x' + HEIGHT, scenes: rows }, null, 1));
  // Budgets: 60 frames a second (the display's pace, a frame in 2% of its period allowed
  // for the clock's jitter), and the game's work within 2x native (undrawn, back to back, at
  // its steady speed: the warm stretches).
  const slow = rows.filter((r) => r.fps < 60 * 0.98 || r.warm > 2 * r.nativeWarm);
  for (const r of slow) {
    console.log(`  over budget: ${r.label} (${r.fps.toFixed(1)} fps, ${(r.warm / r.nativeWarm).toFixed(2)}x native)`);
  }
})().catch((e) => {
  console.error(String(e.stack || e));
  process.exit(1);
});
