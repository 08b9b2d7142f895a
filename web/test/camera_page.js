'use strict';
// What the browser test and the camera benchmark share: the fake camera's video of the
// printed target, and where the native game puts the warning's accept button.
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { readPng, writeY4m } = require('./y4m');

// The camera's picture: the printed target (`targetPng`) lying flat in the middle of a grey
// table, seen from straight above, 640x480 (a phone held upright: 480x640), the target
// `share` of the picture's width or height, whichever it meets first; Chromium loops the
// file as the camera's stream.
function writeCameraVideo(file, targetPng, { width = 640, height = 480, share = 0.8 } = {}) {
  const target = readPng(fs.readFileSync(targetPng));
  const w = width;
  const h = height;
  const rgb = new Uint8Array(w * h * 3).fill(96);
  const scale = Math.min((w * share) / target.width, (h * share) / target.height);
  const tw = Math.round(target.width * scale);
  const th = Math.round(target.height * scale);
  const x0 = Math.round((w - tw) / 2);
  const y0 = Math.round((h - th) / 2);
  for (let y = 0; y < th; ++y) {
    for (let x = 0; x < tw; ++x) {
      const sx = Math.min(target.width - 1, Math.floor(x / scale));
      const sy = Math.min(target.height - 1, Math.floor(y / scale));
      const s = (sy * target.width + sx) * 3;
      const d = ((y0 + y) * w + (x0 + x)) * 3;
      rgb[d] = target.rgb[s];
      rgb[d + 1] = target.rgb[s + 1];
      rgb[d + 2] = target.rgb[s + 2];
    }
  }
  writeY4m(file, w, h, [rgb, rgb]);
}

// The native game's (`game`) trace of `script` at a `width` x `height` screen.
function nativeTrace(game, script, width, height) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'wool-dump-'));
  try {
    const file = path.join(data, 'dump.script');
    fs.writeFileSync(file, script);
    return execFileSync(game, ['--headless', '--script', file, '--data', data, '--screen', width + 'x' + height],
      { encoding: 'utf8' }).split('\n');
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// Where the native game draws the warning's accept button at this screen size, in CSS
// pixels from the top left (the trace's rectangles count y from the bottom).
function acceptButtonPoint(game, width, height) {
  for (const line of nativeTrace(game, 'frames 2\ndump Canvas/WarningPopUp/AcceptButton\n', width, height)) {
    if (!line.includes('"object":"Canvas/WarningPopUp/AcceptButton"')) continue;
    const [x, y, w, h] = JSON.parse(line).rect;
    return { x: x + w / 2, y: height - (y + h / 2) };
  }
  throw new Error('the native game shows no Canvas/WarningPopUp/AcceptButton');
}

// Chromium's switches for a camera that plays `video`.
function fakeCameraArgs(video) {
  return ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    '--use-file-for-fake-video-capture=' + video];
}

module.exports = { writeCameraVideo, nativeTrace, acceptButtonPoint, fakeCameraArgs };
