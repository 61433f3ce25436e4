// The web build's frame times in headless chromium (software WebGL 2), for docs/web.md: at the
// main menu, and in level 1, reached through the menus by taps and driven with the keyboard.
// Not part of the test suite: it measures, it does not judge.
//
// node tests/web/frame_times.mjs PAGE CHECKS [PICTURES]
//   PAGE: build-web/page; CHECKS: tests/screenshot (to know when the menu is up); PICTURES:
//   where the pictures of level 1 go (default: a temporary folder).
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { serve } from '../../web/serve.mjs';
import { Browser, findChromium } from './browser.mjs';
import { at, Screens, sleep } from './screens.mjs';

const [page, checks, pictures = mkdtempSync(join(tmpdir(), 'rescuerig-frames-'))] = process.argv.slice(2);
const shotcheck = process.env.RR_SHOTCHECK || 'build/tests/screenshot/rr_shotcheck';
mkdirSync(pictures, { recursive: true });

const server = await serve(page, 0);
const browser = await Browser.launch(findChromium(), { width: 1280, height: 720 });
const screens = new Screens(browser, { shotcheck, checks, pictures });
async function until(checksFile, name) {
  if (!(await screens.waitFor(checksFile, name, { seconds: 40 })).ok) throw new Error(`${name} never came`);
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
  await until('main_menu', 'main_menu');
  console.log(`main menu: ${await measure(5)}`);
  await browser.tap(...at.play);
  await until('level_selection', 'level_selection');
  await browser.tap(...at.firstMission);
  await sleep(35000);  // the level loads and its cut scene plays
  writeFileSync(join(pictures, 'level1_start.png'), await browser.screenshot());
  console.log(`level 1: ${await measure(10)}`);
  await key('KeyW', 3);
  writeFileSync(join(pictures, 'level1_driven.png'), await browser.screenshot());
  console.log(`level 1, walking forward: ${await measure(5)}`);
  console.log(`pictures in ${pictures}`);
} finally {
  await browser.close();
  server.close();
}
