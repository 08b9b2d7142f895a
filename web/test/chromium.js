// Headless Debian Chromium for the page's tests and benchmarks: WebGL 2 in software (ANGLE
// over SwiftShader, for our own page on loopback only), none of Chromium's own network
// traffic, a new empty profile each time.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// `size`: the window and viewport in CSS pixels (null: puppeteer's defaults); `extraArgs` go after
// the common ones.
function launchChromium(executablePath, size, extraArgs = []) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'wool-chromium-'));
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    ...(size ? ['--window-size=' + size.width + ',' + size.height] : []),
    ...extraArgs,
  ];
  // Chromium refuses to start as root with its sandbox; a user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir,
    args,
    protocolTimeout: 60000,
    ...(size ? { defaultViewport: { width: size.width, height: size.height, deviceScaleFactor: 1 } } : {}),
  });
}

module.exports = { launchChromium };
