// The web build's frame times in headless chromium (software WebGL 2), for docs/web.md: at the
// main menu, and in level 1, reached through the menus by taps and driven with the keyboard.
// Not part of the test suite: it measures, it does not judge.
//
// node tests/web/frame_times.mjs PAGE CHECKS [PICTURES]
//   PAGE: build-web/page; CHECKS: tests/screenshot (to know when the menu is up); PICTURES:
//   where the pictures of level 1 go (default: a temporary folder).
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../../web/serve.mjs';
import { Browser, findChromium } from './browser.mjs';

const [page, checks, pictures = mkdtempSync(join(tmpdir(), 'rescuerig-frames-'))] = process.argv.slice(2);
const shotcheck = process.env.RR_SHOTCHECK || 'build/tests/screenshot/rr_shotcheck';
mkdirSync(pictures, { recursive: true });
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const server = await serve(page, 0);
const browser = await Browser.launch(findChromium(), { width: 1280, height: 720 });

async function shows(file, name) {
  const picture = join(pictures, `${name}.png`);
  writeFileSync(picture, await browser.screenshot());
  try {
    execFileSync(shotcheck, [picture, join(checks, file)], { stdio: 'pipe' });
    return true;
  } catch {
    return false;
  }
}

async function until(file, name) {
  for (let i = 0; i < 80; i++) {
    if (await shows(file, name)) return;
    if (await shows('app_open_ad.json', `${name}-ad`)) await browser.tap(1232, 48);
    await sleep(500);
  }
  throw new Error(`${name} never came`);
}

// Frame times over the next `seconds`, as "mean / 95th percentile / slowest" in ms.
async function measure(seconds) {
  await browser.evaluate('rescueRig.frameTimes().length');
  await sleep(seconds * 1000);
  const times = (await browser.evaluate('rescueRig.frameTimes()')).slice(-Math.round(seconds * 30));
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
  return `${times.length} frames: mean ${mean.toFixed(1)} ms, 95th percentile ${at(0.95).toFixed(1)} ms, slowest ${sorted.at(-1).toFixed(1)} ms`;
}

async function key(code, seconds) {
  const keys = { KeyW: ['w', 87] };
  const [text, keyCode] = keys[code];
  await browser.send('Input.dispatchKeyEvent', { type: 'keyDown', code, key: text, windowsVirtualKeyCode: keyCode });
  await sleep(seconds * 1000);
  await browser.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key: text, windowsVirtualKeyCode: keyCode });
}

try {
  await browser.navigate(`http://127.0.0.1:${server.address().port}/index.html`);
  await until('main_menu.json', 'main_menu');
  console.log(`main menu: ${await measure(5)}`);
  await browser.tap(640, 236);
  await until('level_selection.json', 'level_selection');
  await browser.tap(330, 400);  // mission 1
  await sleep(35000);           // the level loads and its cut scene plays
  writeFileSync(join(pictures, 'level1_start.png'), await browser.screenshot());
  console.log(`level 1: ${await measure(10)}`);
  await key('KeyW', 3);
  writeFileSync(join(pictures, 'level1_driven.png'), await browser.screenshot());
  console.log(`level 1, driving: ${await measure(5)}`);
  console.log(`pictures in ${pictures}`);
} finally {
  await browser.close();
  server.close();
}
