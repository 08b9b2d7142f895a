'use strict';
// The browser test (scripts/web.sh --test): Debian's Chromium, headless, WebGL 2 on
// SwiftShader, the camera fed from a video of the printed target that this test writes.
//  1. The landing page: a tap starts the game full screen and asks for the camera; the
//     warning is accepted where the native game lays out its button; the menu comes up
//     once the target is found. Screenshots of each step; the time to the first frame.
//     Then the same with the camera's tracking Worker missing: the game plays without it.
//     A phone's screen, touch and browser over HTTPS on this machine's network address (the
//     README's way to a phone): a secure page, the camera, the menu.
//  2. On a touch screen without a camera, Ancient Painter's name field tapped: the page's
//     hidden text box takes the focus, and a name typed into it (accents, an IME's
//     composition, Backspace, Enter, Escape; then a mouse and a keyboard) reaches the game's field once.
//  3. Each activity opened from the menu (activity_shots.script), drawn by the browser
//     build into PNG files beside the native game's pictures of the same moments.
//  4. Each shell scenario as index.html?script=NAME: its console trace against the native
//     headless run's: identical where no physics runs, else the same lines in the same
//     order with the frame differences reported.
// Any console error, page error or failed request fails the test.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { launchChromium } = require('./chromium');
const { readPng } = require('./y4m');
const { writeCameraVideo, nativeTrace: traceOfNative, acceptButtonPoint: nativeAcceptPoint, fakeCameraArgs } =
  require('./camera_page');

function parseArgs(argv) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--')) throw new Error('unexpected argument ' + argv[i]);
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ['url', 'out', 'native', 'target', 'chromium', 'game', 'scenarios']) {
    if (!out[need]) throw new Error('missing --' + need);
  }
  return out;
}

const opts = parseArgs(process.argv.slice(2));
const WIDTH = 1280;
const HEIGHT = 720;
const failures = [];
const notes = [];

function fail(what) {
  failures.push(what);
  console.log('FAIL ' + what);
}

function note(what) {
  notes.push(what);
  console.log('     ' + what);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function nativeTrace(script) {
  return traceOfNative(opts.game, script, WIDTH, HEIGHT);
}

function acceptButtonPoint() {
  return nativeAcceptPoint(opts.game, WIDTH, HEIGHT);
}

function launch(video) {
  return launchChromium(opts.chromium, { width: WIDTH, height: HEIGHT },
    [...fakeCameraArgs(video), '--autoplay-policy=no-user-gesture-required']);
}

// A page whose console lines are kept and whose errors fail the test, each under `label`.
async function watchedPage(browser, label) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') fail(label + ': console error: ' + text);
    lines.push({ type: m.type(), text });
  });
  page.on('pageerror', (e) => fail(label + ': page error: ' + e.message));
  page.on('requestfailed', (r) => fail(label + ': request failed: ' + r.url() + ' ' + (r.failure()?.errorText || '')));
  page.on('response', (r) => {
    if (r.status() >= 400) fail(label + ': HTTP ' + r.status() + ' for ' + r.url());
  });
  return { page, lines };
}

async function canvasShot(page, file) {
  const canvas = await page.$('#canvas');
  await canvas.screenshot({ path: file });
  console.log('     saved ' + path.relative(process.cwd(), file));
}

// The canvas as the compositor shows it, shrunk to 64 x 36: WebGL's drawing buffer itself
// is cleared once a frame is presented, so it cannot be read back from the page.
async function canvasPixels(page) {
  const png = await page.screenshot({ type: 'png', clip: { x: 0, y: 0, width: WIDTH, height: HEIGHT, scale: 0.05 } });
  const { rgb } = readPng(Buffer.from(png));
  return rgb;
}

function oneColour(rgb) {
  for (let i = 3; i < rgb.length; i += 3) {
    if (Math.abs(rgb[i] - rgb[0]) + Math.abs(rgb[i + 1] - rgb[1]) + Math.abs(rgb[i + 2] - rgb[2]) > 6) return false;
  }
  return true;
}

function difference(a, b) {
  let differ = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 30) ++differ;
  }
  return differ / (a.length / 3);
}

async function landingPage(browser) {
  console.log('== the landing page, the camera, the warning and the menu');
  const { page, lines } = await watchedPage(browser, 'landing');
  const started = Date.now();
  await page.goto(opts.url, { waitUntil: 'load' });
  const why = await page.$eval('#why-camera', (e) => e.textContent);
  if (!/cámara/.test(why)) fail('landing: no sentence says why the camera is asked for');
  const target = await page.$eval('#target', (a) => ({ href: a.href, download: a.download }));
  const targetResponse = await page.evaluate(async (href) => (await fetch(href)).headers.get('content-type'), target.href);
  if (!target.download || targetResponse !== 'image/png') fail('landing: the printable target is not offered as a PNG download');
  await page.screenshot({ path: path.join(opts.out, 'landing.png') });

  await page.waitForFunction(() => !document.getElementById('play').disabled, { timeout: 60000 });
  note('the program loaded in ' + (Date.now() - started) + ' ms');
  const tap = Date.now();
  await page.click('#play');
  await page.waitForFunction(() => document.body.classList.contains('playing'), { timeout: 20000 });
  // The first frame: the canvas holds a picture (not all one colour). Each look takes a
  // screenshot, so the time found is at most one screenshot late.
  for (let deadline = Date.now() + 20000; oneColour(await canvasPixels(page));) {
    if (Date.now() > deadline) throw new Error('the canvas stayed empty for 20 s after the tap');
  }
  const firstFrame = Date.now() - tap;
  note('first frame ' + firstFrame + ' ms after the tap (budget 2000 ms)');
  if (firstFrame > 2000) fail('landing: the first frame came ' + firstFrame + ' ms after the tap');
  const camera = await page.evaluate(() => !!(window.Module && Module.woolCamera));
  if (!camera) fail('landing: the page got no camera stream');
  await sleep(1500);
  await canvasShot(page, path.join(opts.out, 'warning.png'));

  const found = await page.waitForFunction(() => Module.woolTargetFound === true, { timeout: 15000 })
    .then(() => true, () => false);
  if (!found) fail('landing: the camera did not find the printed target within 15 s');
  const before = await canvasPixels(page);
  const point = acceptButtonPoint();
  await page.mouse.click(point.x, point.y);
  note('accepted the warning at (' + Math.round(point.x) + ', ' + Math.round(point.y) + ')');
  // The tracker finds the target in the camera's picture; the menu is shown 1 s later.
  let changed = 0;
  for (let i = 0; i < 20 && changed < 0.05; ++i) {
    await sleep(500);
    changed = difference(before, await canvasPixels(page));
  }
  await sleep(2000);
  await canvasShot(page, path.join(opts.out, 'menu.png'));
  // The browser's frame rate with the menu up: the game draws in the page's animation
  // frames, so a frame that takes too long shows here (reported; the budget is 60).
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      if (now - start >= 3000) resolve((frames * 1000) / (now - start));
      else { ++frames; requestAnimationFrame(tick); }
    };
    requestAnimationFrame(tick);
  }));
  note('the menu at ' + fps.toFixed(1) + ' frames a second (' + WIDTH + 'x' + HEIGHT + ', SwiftShader)');
  if (changed < 0.05) fail('landing: nothing changed on screen within 10 s of accepting the warning');
  // The camera focuses by itself once the AR service starts, and again after the page was
  // hidden and shown (the game sent to the background and back).
  const focus = await page.evaluate(() => Module.woolCameraFocus);
  if (focus !== 'continuous') fail('landing: the camera was asked for focus "' + focus + '", not "continuous"');
  await page.evaluate(() => {
    Module.woolCameraFocus = null;
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(500);
  const refocused = await page.evaluate(() => Module.woolCameraFocus);
  if (refocused !== 'continuous') fail('landing: after the page was hidden and shown the camera was asked for focus "' + refocused + '"');
  else note('the camera asked to focus by itself, and again after the page was hidden and shown');
  fs.writeFileSync(path.join(opts.out, 'landing.console.txt'), lines.map((l) => l.type + ' ' + l.text).join('\n') + '\n');
  await page.close();
}

// The tracking Worker's program cannot be had (a server or a cache without it): the page
// says so on its console once and plays as without a camera, the menu up once the warning
// is accepted, the page never stuck on a camera that can find nothing, the card showing the
// printed picture (card.png, fetched once).
async function trackerMissing(browser) {
  console.log('== the tracking Worker cannot be loaded: the game plays as without a camera');
  const page = await browser.newPage();
  const warnings = [];
  page.on('console', (m) => {
    const text = m.text();
    // The browser's own line for the refused file is expected; anything else is not.
    if (m.type() === 'error' && !/camera-worker|Failed to load resource/.test(text)) fail('no worker: console error: ' + text);
    if (m.type() === 'warning' || m.type() === 'warn') warnings.push(text);
  });
  page.on('pageerror', (e) => fail('no worker: page error: ' + e.message));
  await page.setRequestInterception(true);
  page.on('request', (r) => (/camera-worker\.(js|wasm)/.test(r.url()) ? r.respond({ status: 404, body: '' }) : r.continue()));
  // Without a camera the card shows the printed picture, fetched only then.
  let card = 0;
  page.on('response', (r) => { if (/\/card\.png$/.test(r.url()) && r.status() === 200) ++card; });
  await page.goto(opts.url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('play').disabled, { timeout: 60000 });
  await page.click('#play');
  await page.waitForFunction(() => document.body.classList.contains('playing'), { timeout: 20000 });
  await sleep(1500);
  const before = await canvasPixels(page);
  const point = acceptButtonPoint();
  await page.mouse.click(point.x, point.y);
  let changed = 0;
  for (let i = 0; i < 20 && changed < 0.05; ++i) {
    await sleep(500);
    changed = difference(before, await canvasPixels(page));
  }
  await sleep(1500);
  await canvasShot(page, path.join(opts.out, 'no_worker_menu.png'));
  const told = warnings.filter((w) => /tracking Worker/.test(w));
  if (told.length !== 1) fail('no worker: the console told of the missing tracker ' + told.length + ' times, not once');
  else note('the console says: ' + told[0]);
  if (changed < 0.05) fail('no worker: nothing changed on screen within 10 s of accepting the warning');
  if (card !== 1) fail('no worker: the card\'s picture was fetched ' + card + ' times, not once');
  await page.close();
}

// A phone's way in, as the README gives it: the page over HTTPS on this machine's network
// address with the self-signed certificate (trusted here by its key alone, as the player
// accepts it on the phone), a phone's screen, touch and browser, and the camera on the
// printed target. The page must be a secure context (else no browser gives it the
// camera), get the camera, and come to the menu once the warning is tapped away.
const PHONE = { width: 412, height: 915, scale: 2 };

function spkiHash(certFile) {
  const crypto = require('crypto');
  const key = new crypto.X509Certificate(fs.readFileSync(certFile)).publicKey.export({ type: 'spki', format: 'der' });
  return crypto.createHash('sha256').update(key).digest('base64');
}

async function phoneOverHttps() {
  console.log('== a phone over HTTPS (' + opts['phone-url'] + '), its camera on the target');
  // An upright phone's camera, held back far enough to see the whole menu.
  const video = path.join(opts.out, 'phone_camera.y4m');
  writeCameraVideo(video, opts.target, { width: 480, height: 640, share: 0.65 });
  const browser = await launchChromium(opts.chromium, null, [
    ...fakeCameraArgs(video), '--autoplay-policy=no-user-gesture-required',
    '--ignore-certificate-errors-spki-list=' + spkiHash(opts.cert),
  ]);
  try {
    const { page } = await watchedPage(browser, 'phone');
    await page.emulate({
      viewport: { width: PHONE.width, height: PHONE.height, deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
    });
    await page.goto(opts['phone-url'], { waitUntil: 'load' });
    if (!(await page.evaluate(() => window.isSecureContext))) fail('phone: the HTTPS page is not a secure context');
    await page.waitForFunction(() => !document.getElementById('play').disabled, { timeout: 60000 });
    await page.tap('#play');
    await page.waitForFunction(() => document.body.classList.contains('playing'), { timeout: 20000 });
    await sleep(2500);
    if (!(await page.evaluate(() => !!(window.Module && Module.woolCamera)))) fail('phone: the page got no camera stream');
    const shot = async () => readPng(Buffer.from(await page.screenshot({ type: 'png',
      clip: { x: 0, y: 0, width: PHONE.width, height: PHONE.height, scale: 0.1 } }))).rgb;
    const found = await page.waitForFunction(() => Module.woolTargetFound === true, { timeout: 15000 })
      .then(() => true, () => false);
    if (!found) fail('phone: the camera did not find the printed target within 15 s');
    const before = await shot();
    // The native game's accept button on the phone's drawable (CSS pixels times the scale).
    const accept = nativeAcceptPoint(opts.game, PHONE.width * PHONE.scale, PHONE.height * PHONE.scale);
    await page.touchscreen.tap(accept.x / PHONE.scale, accept.y / PHONE.scale);
    let changed = 0;
    for (let i = 0; i < 20 && changed < 0.05; ++i) {
      await sleep(500);
      changed = difference(before, await shot());
    }
    await sleep(2000);
    await page.screenshot({ path: path.join(opts.out, 'phone_menu.png') });
    console.log('     saved ' + path.relative(process.cwd(), path.join(opts.out, 'phone_menu.png')));
    if (changed < 0.05) fail('phone: nothing changed on screen within 10 s of tapping the warning away');
    else note('a secure page, the camera given, the warning tapped away at ' + PHONE.width + 'x' + PHONE.height);
    await page.close();
  } finally {
    await browser.close().catch(() => {});
  }
}

// The taps that lead from the menu to Ancient Painter's name field, in the game's pixels (y
// from the bottom) as a scenario's `touch`: the menu's painter, the tutorial's Continuar,
// a number of players, the name field. The menu's buttons are 3D, where the camera sees
// them: without a camera the page's view is the native game's once the target is found.
const PAINTER_TAPS = [[580, 360], [640, 204], [640, 340], [640, 415]];
const PAINTER_NAME = 'Ñandú José';

async function painterName(browser) {
  console.log('== the painter\'s name typed on a touch screen, through the page\'s text box');
  // The taps must still lead there natively; else the game's layout moved and they need
  // finding again.
  const taps = PAINTER_TAPS.map(([x, y]) => 'touch ' + x + ' ' + y + '\nwait 1.2\n').join('');
  const native = nativeTrace('click WarningMessage.AceptMessage\ntracking found\nwait 2.1\n' + taps +
    'dump Canvas/GamesUI/AncientPainter/Register/NameField\n');
  if (!native.some((l) => l.includes('"object":"Canvas/GamesUI/AncientPainter/Register/NameField","active":true'))) {
    fail('painter name: natively the taps ' + JSON.stringify(PAINTER_TAPS) + ' no longer reach the name field');
    return;
  }
  const { page, lines } = await watchedPage(browser, 'painter name');
  await page.setViewport({ width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, hasTouch: true });
  // The player refuses the camera: the game plays as if the target were in view.
  await page.evaluateOnNewDocument(() => {
    navigator.mediaDevices.getUserMedia = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  });
  await page.goto(opts.url, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('play').disabled, { timeout: 60000 });
  await page.tap('#play');
  await page.waitForFunction(() => document.body.classList.contains('playing'), { timeout: 20000 });
  await sleep(1500);
  const accept = acceptButtonPoint();
  await page.touchscreen.tap(accept.x, accept.y);
  await sleep(3000);
  for (const [x, y] of PAINTER_TAPS) {
    await page.touchscreen.tap(x, HEIGHT - y);
    await sleep(1500);
  }
  const focused = await page.waitForFunction(() => document.activeElement?.id === 'text-box', { timeout: 5000 })
    .then(() => true, () => false);
  if (!focused) {
    fail('painter name: the tapped name field did not give the page\'s text box the focus');
    await canvasShot(page, path.join(opts.out, 'painter_name.png'));
    await page.close();
    return;
  }
  const box = await page.$eval('#text-box', (e) => ({
    capitals: e.getAttribute('autocapitalize'), enter: e.getAttribute('enterkeyhint'),
    autocomplete: e.getAttribute('autocomplete'), autocorrect: e.getAttribute('autocorrect'),
    rect: ((r) => [r.left, r.top, r.width, r.height].map(Math.round))(e.getBoundingClientRect()),
  }));
  // Over the field, where the native game lays it out (so a phone scrolls the field, not
  // some other place, into view above its keyboard).
  for (const line of native) {
    if (!line.includes('"object":"Canvas/GamesUI/AncientPainter/Register/NameField"')) continue;
    const [x, y, w, h] = JSON.parse(line).rect;
    const want = [x, HEIGHT - y - h, w, h];
    if (want.some((v, i) => Math.abs(v - box.rect[i]) > 2)) {
      fail('painter name: the text box lies at ' + JSON.stringify(box.rect) + ', the field at ' + JSON.stringify(want));
    }
  }
  delete box.rect;
  if (box.capitals !== 'words' || box.enter !== 'done' || box.autocomplete !== 'off' || box.autocorrect !== 'off') {
    fail('painter name: the text box asks the keyboard for ' + JSON.stringify(box));
  }
  // Keys, then an accented letter committed by an IME's composition, a character too many
  // taken back, and the rest as an on-screen keyboard's text.
  const cdp = await page.target().createCDPSession();
  await page.keyboard.type('Ñand');
  await cdp.send('Input.imeSetComposition', { text: 'u', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.imeSetComposition', { text: 'ú', selectionStart: 1, selectionEnd: 1 });
  await cdp.send('Input.insertText', { text: 'ú' });
  await page.keyboard.type(' Josx');
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('é');
  // The game's field, as it hands its text back to the page after each change.
  const inField = () => page.evaluate(() => Module.woolTextInput.shown);
  const typed = await page.waitForFunction((name) => Module.woolTextInput.shown === name, { timeout: 5000 },
    PAINTER_NAME).then(() => true, () => false);
  await canvasShot(page, path.join(opts.out, 'painter_name.png'));
  if (!typed) {
    fail('painter name: the field holds ' + JSON.stringify(await inField()) + ', not ' + JSON.stringify(PAINTER_NAME));
  } else {
    note('the field holds ' + JSON.stringify(PAINTER_NAME) + ', typed through the page\'s text box');
  }
  // The tap on the field focused the box again within the touch, as a phone needs to show
  // its keyboard (the painter had focused the field as its panel came up, without a touch).
  if (!(await page.evaluate(() => Module.woolTextInput.focusedInTouch))) {
    fail('painter name: the tap on the field did not focus the text box within the touch');
  }
  // Enter registers the name; the painter empties the field and focuses it for the next
  // player, so the box keeps the focus (the keyboard stays up) with the field's empty text.
  await page.keyboard.press('Enter');
  const next = await page.waitForFunction(() => Module.woolTextInput.shown === '' &&
    document.getElementById('text-box').value === '' && document.activeElement?.id === 'text-box',
  { timeout: 5000 }).then(() => true, () => false);
  if (!next) fail('painter name: after Enter the box does not wait, empty, for the next name');
  // Escape ends the edit: the box gives the focus back (the keyboard closes).
  await page.keyboard.press('Escape');
  const released = await page.waitForFunction(() => document.activeElement?.id !== 'text-box', { timeout: 5000 })
    .then(() => true, () => false);
  if (!released) fail('painter name: the text box kept the focus after Escape ended the edit');
  // A mouse's click on the field (a desktop): the box takes the focus at once, and the
  // physical keyboard types into it, once.
  const [fx, fy] = PAINTER_TAPS[PAINTER_TAPS.length - 1];
  await page.mouse.click(fx, HEIGHT - fy);
  const clicked = await page.waitForFunction(() => document.activeElement?.id === 'text-box', { timeout: 5000 })
    .then(() => true, () => false);
  await page.keyboard.type('Ana');
  const typedByMouse = clicked && await page.waitForFunction(() => Module.woolTextInput.shown === 'Ana', { timeout: 5000 })
    .then(() => true, () => false);
  if (!typedByMouse) fail('painter name: after a click on the field the keyboard typed ' + JSON.stringify(await inField()));
  fs.writeFileSync(path.join(opts.out, 'painter_name.console.txt'), lines.map((l) => l.type + ' ' + l.text).join('\n') + '\n');
  await page.close();
}

// A trace line as an event, where physics may move things: without its clock (f, t), the
// places it gives (pos, rect) and the numbers among its arguments, which a body's float
// path can change; what happened, to which object, stays.
function eventOf(line) {
  try {
    const o = JSON.parse(line);
    for (const key of ['f', 't', 'pos', 'rect']) delete o[key];
    if (Array.isArray(o.args)) o.args = o.args.map((a) => (typeof a === 'number' ? '#' : a));
    if (typeof o.value === 'number') o.value = '#';
    return JSON.stringify(o);
  } catch {
    return line;
  }
}

// Scenarios in which Bullet steps: those that open Falling Rocks (1) or VelocyRun (3). They
// must give the same lines in the same order; their frames may differ, and are reported.
// The others must match to the byte.
const PHYSICS = /"event":"GameManager\.OnGameOpenedEvent","args":\[(1|3)\]/;

function compareTraces(name, native, web) {
  const identical = native.length === web.length && native.every((line, i) => line === web[i]);
  if (identical) {
    note(name + ': ' + native.length + ' lines, identical');
    return;
  }
  if (!PHYSICS.test(native.join('\n'))) {
    for (let i = 0; i < Math.max(native.length, web.length); ++i) {
      if (native[i] !== web[i]) {
        fail(name + ': the trace differs from the native one at line ' + (i + 1) + ':\n       native:  ' +
          (native[i] ?? '(end)') + '\n       browser: ' + (web[i] ?? '(end)'));
        return;
      }
    }
  }
  const a = native.map(eventOf);
  const b = web.map(eventOf);
  for (let i = 0; i < Math.max(a.length, b.length); ++i) {
    if (a[i] !== b[i]) {
      fail(name + ': the events differ from the native ones at line ' + (i + 1) + ':\n       native:  ' +
        (native[i] ?? '(end)') + '\n       browser: ' + (web[i] ?? '(end)'));
      return;
    }
  }
  let moved = 0;
  let most = 0;
  for (let i = 0; i < native.length; ++i) {
    if (native[i] === web[i]) continue;
    ++moved;
    try {
      most = Math.max(most, Math.abs(JSON.parse(native[i]).f - JSON.parse(web[i]).f));
    } catch { /* a line without a frame */ }
  }
  note(name + ': ' + native.length + ' lines, the same events in the same order (physics); ' + moved +
    ' at other frames, at most ' + most + ' apart');
}

async function runScript(page, lines, name) {
  await page.goto(opts.url + 'index.html?script=' + encodeURIComponent(name), { waitUntil: 'load' });
  const deadline = Date.now() + 240000;
  while (!lines.some((l) => l.text === 'trace end')) {
    if (Date.now() > deadline) throw new Error('no "trace end" within 240 s');
    await sleep(100);
  }
  return lines.filter((l) => l.type === 'log' && l.text.startsWith('{')).map((l) => l.text);
}

// Each activity opened from the menu, drawn by the browser build itself (the scenario's
// shot command, read back from the page's file system), beside the native game's picture
// of the same moment.
const SHOTS = ['menu', 'falling_rocks', 'ancient_painter', 'velocy_run', 'museum'];
async function activityShots(browser) {
  console.log('== each activity, drawn in the browser and natively');
  const script = fs.readFileSync(path.join(opts.scenarios, 'activity_shots.script'), 'utf8');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'wool-shots-'));
  fs.writeFileSync(path.join(data, 'shots.script'), script.replaceAll('/scenario-data/', data + '/'));
  execFileSync(opts.game, ['--headless', '--script', path.join(data, 'shots.script'), '--data', data]);

  const { page, lines } = await watchedPage(browser, 'activity_shots');
  const trace = await runScript(page, lines, 'activity_shots');
  for (const line of trace) if (line.includes('"error"')) fail('activity_shots: ' + line);
  for (const name of SHOTS) {
    const bytes = await page.evaluate((file) => {
      try { return Array.from(FS.readFile(file)); } catch { return null; }
    }, '/scenario-data/' + name + '.png');
    if (!bytes) {
      fail('activity_shots: the browser build drew no ' + name + '.png');
      continue;
    }
    const browserFile = path.join(opts.out, name + '.browser.png');
    const nativeFile = path.join(opts.out, name + '.native.png');
    fs.writeFileSync(browserFile, Buffer.from(bytes));
    fs.copyFileSync(path.join(data, name + '.png'), nativeFile);
    const web = readPng(fs.readFileSync(browserFile));
    const native = readPng(fs.readFileSync(nativeFile));
    if (oneColour(web.rgb)) fail('activity_shots: ' + name + ' is one colour in the browser');
    const same = web.width === native.width && web.height === native.height;
    note(name + ': ' + web.width + 'x' + web.height + (same ? ', ' + (100 * difference(web.rgb, native.rgb)).toFixed(1) +
      '% of its pixels differ from the native picture' : ', the native one is ' + native.width + 'x' + native.height));
  }
  await page.close();
}

async function scenario(browser, name) {
  const nativeFile = path.join(opts.native, name + '.trace');
  const native = fs.readFileSync(nativeFile, 'utf8').split('\n').filter((l) => l.startsWith('{'));
  const { page, lines } = await watchedPage(browser, name);
  const started = Date.now();
  const web = await runScript(page, lines, name);
  fs.writeFileSync(path.join(opts.out, name + '.browser.trace'), web.join('\n') + '\n');
  compareTraces(name + ' (' + ((Date.now() - started) / 1000).toFixed(1) + ' s)', native, web);
  await page.close();
}

(async () => {
  fs.mkdirSync(opts.out, { recursive: true });
  const video = path.join(opts.out, 'camera.y4m');
  writeCameraVideo(video, opts.target);
  const browser = await launch(video);
  console.log('     ' + (await browser.version()));
  // A page whose main thread never yields (a loop that does not return to the browser)
  // answers no request; each part is then failed with that, and the next one goes on.
  const stopped = (part, e) => fail(part + ' stopped: ' + (/timed out/.test(String(e)) ?
    'the page stopped answering (its main thread does not return to the browser)' : (e.stack || e)));
  try {
    await landingPage(browser);
  } catch (e) {
    stopped('the landing page', e);
  }
  if (opts['phone-url']) {
    try {
      await phoneOverHttps();
    } catch (e) {
      stopped('phone', e);
    }
  } else {
    note('no network address besides loopback: the phone over HTTPS is not tried');
  }
  try {
    await trackerMissing(browser);
  } catch (e) {
    stopped('no worker', e);
  }
  try {
    await painterName(browser);
  } catch (e) {
    stopped('painter name', e);
  }
  try {
    await activityShots(browser);
  } catch (e) {
    stopped('activity_shots', e);
  }
  console.log('== the shell scenarios against the native traces');
  const names = fs.readdirSync(opts.native).filter((f) => f.endsWith('.trace')).map((f) => f.slice(0, -6)).sort();
  for (const name of names) {
    try {
      await scenario(browser, name);
    } catch (e) {
      stopped(name, e);
    }
  }
  await browser.close().catch(() => {});
  console.log('browser test: ' + (failures.length ? failures.length + ' failures' : 'passed') +
    '; screenshots and traces in ' + opts.out);
  process.exit(failures.length ? 1 : 0);
})();
