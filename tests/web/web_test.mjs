// The web build played in Debian's chromium, headless, with software WebGL 2, the way a player
// meets it: the page loads, the app-open ad is closed with the mouse, the main menu is drawn,
// Play is tapped with a finger and level selection comes (its interstitial closed), the browser's
// back button returns to the main menu, the sound is switched off in the settings panel, and
// after a reload the panel still shows it off. On the way: the sound opens only at the first
// touch; the page hidden and shown is heard by the ad network as the app leaving and coming back;
// held upright the page asks for landscape; without WebGL 2 it says so; the first load stays
// under 15 MB compressed; and the frame times are reported. Each moment is a screenshot checked
// by regions with rr_shotcheck against the desktop's own checks files.
//
// node tests/web/web_test.mjs PAGE SHOTCHECK CHECKS PICTURES
//   PAGE: the built page (build-web/page); SHOTCHECK: the rr_shotcheck program; CHECKS: the
//   desktop's checks files (tests/screenshot), which hold for the page too; PICTURES: where the
//   screenshots go. Prints "N passed, N failed"; exits 1 on any failure.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { serve } from '../../web/serve.mjs';
import { Browser, findChromium } from './browser.mjs';
import { at, Screens, sleep } from './screens.mjs';

const [page, shotcheck, checks, pictures] = process.argv.slice(2);
const width = 1280, height = 720;
const firstLoadLimit = 15e6;
let passed = 0, failed = 0;
function report(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  ok ? passed++ : failed++;
  return ok;
}
function finish() {
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// A setup fault is a failure with its reason, never a pass: a machine without chromium or
// without the web build must not look green.
const chromium = findChromium();
if (!report(!!chromium, 'chromium is on the PATH (bash scripts/setup.sh installs it)')) finish();
if (!report(existsSync(join(page, 'rescuerig.wasm')), `the web build is in ${page} (bash scripts/web.sh builds it)`)) finish();
mkdirSync(pictures, { recursive: true });

// What a first visit downloads, compressed as the server sends it.
const firstLoad = ['index.html', 'page.css', 'page.js', 'rescuerig.js', 'rescuerig.wasm', 'rescuerig.data']
  .map((name) => gzipSync(readFileSync(join(page, name)), { level: 9 }).length)
  .reduce((a, b) => a + b, 0);
report(firstLoad < firstLoadLimit,
  `the first load is ${(firstLoad / 1e6).toFixed(2)} MB compressed (under ${firstLoadLimit / 1e6} MB)`);

const chromiumLog = [];
const server = await serve(page, 0);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await Browser.launch(chromium, { width, height, log: (line) => chromiumLog.push(line) });
const gameLog = [];
browser.on('Runtime.consoleAPICalled', (p) => gameLog.push(p.args.map((a) => a.value ?? a.description).join(' ')));
browser.on('Runtime.exceptionThrown', (p) => gameLog.push(`exception: ${p.exceptionDetails.exception?.description ?? p.exceptionDetails.text}`));

const screens = new Screens(browser, { shotcheck, checks, pictures });
// Waits for the screen that the checks file CHECKS.json describes, closing ads on the way.
async function waitForScreen(checks, name, options) {
  const last = await screens.waitFor(checks, name, options);
  if (last.ok) return report(true, `${name}: the screen shows it (${last.picture})`);
  report(false, `${name}: not on the screen (${last.picture}):\n${last.why}`);
  throw new Error(`stopped at ${name}`);
}

async function waitForGame() {
  const until = Date.now() + 60000;
  while (Date.now() < until) {
    const state = await browser.evaluate('window.rescueRig ? rescueRig.state() : "loading"');
    if (state === 'playing') return report(true, 'the page loads and the game starts');
    if (state !== 'loading') {
      report(false, `the game did not start: ${state}: ${await browser.evaluate('rescueRig.message()')}`);
      throw new Error('no game');
    }
    await sleep(250);
  }
  report(false, 'the game did not start within 60 s');
  throw new Error('no game');
}

// The first line of the game's log from `from` on that matches, within 10 s.
async function waitForLog(pattern, from = 0) {
  const until = Date.now() + 10000;
  while (Date.now() < until) {
    const line = gameLog.slice(from).find((l) => pattern.test(l));
    if (line) return line;
    await sleep(100);
  }
  return '(nothing in the log)';
}

async function waitUntilSaved() {
  const until = Date.now() + 10000;
  while (Date.now() < until && (await browser.evaluate('rescueRig.savingFiles()'))) await sleep(100);
}

function frameTimeReport(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const mean = times.reduce((a, b) => a + b, 0) / Math.max(times.length, 1);
  const p95 = sorted[Math.floor(sorted.length * 0.95)] ?? 0;
  return `${times.length} frames, mean ${mean.toFixed(2)} ms, 95th percentile ${p95.toFixed(2)} ms`;
}

try {
  await browser.navigate(url);
  await waitForGame();
  // The app-open ad comes first: closed with the mouse.
  await waitForScreen('app_open_ad', 'app_open_ad', { closeAds: false });
  report(!gameLog.some((line) => /\bSound: |No sound/.test(line)), 'no sound before the player touches the page');
  await browser.click(...at.adClose);
  // A browser lets a page sound only after the player has touched it: SDL's audio opens then.
  const sound = await waitForLog(/\bSound: |No sound/);
  report(/Sound: .*through emscripten/.test(sound), `the sound opens at the first click: "${sound}"`);
  await waitForScreen('main_menu', 'main_menu');
  console.log(`frame times at the main menu: ${frameTimeReport(await browser.evaluate('rescueRig.frameTimes()'))}`);

  await browser.tap(...at.play);
  await waitForScreen('level_selection', 'level_selection');

  // The browser's back button is the game's back key: level selection goes back to the menu.
  await browser.evaluate('history.back()');
  await waitForScreen('main_menu', 'main_menu_after_back');

  // Sound off, a setting the game saves at once.
  await browser.tap(...at.settings);
  await waitForScreen('settings_sound_on', 'settings');
  await browser.tap(...at.sound);
  await waitForScreen('settings_sound_off', 'settings_sound_off');
  await waitUntilSaved();

  await browser.reload();
  await waitForGame();
  await waitForScreen('main_menu', 'main_menu_after_reload');
  await browser.tap(...at.settings);
  await waitForScreen('settings_sound_off', 'settings_after_reload');

  // The page hidden (another tab, the phone's home button) is the app in the background at
  // once, though a hidden page gets no frames; shown again, it comes back.
  const appState = (from) => gameLog.slice(from).filter((l) => /the app is in the/.test(l)).map((l) => l.replace(/.* the /, ''));
  const before = gameLog.length;
  await browser.evaluate(`(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await sleep(500);
  const whileHidden = appState(before);
  await browser.evaluate(`(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  })()`);
  await waitForLog(/the app is in the foreground/, before);
  report(whileHidden.join() === 'background' && appState(before).join() === 'background,foreground',
    `hidden, the ad network hears "${whileHidden.join()}"; shown again, "${appState(before).slice(whileHidden.length).join()}"`);

  // Held upright, a phone shows the card that asks for landscape over the game.
  await browser.send('Emulation.setDeviceMetricsOverride', { width: 412, height: 860, deviceScaleFactor: 1, mobile: true });
  await sleep(300);
  writeFileSync(join(pictures, 'portrait.png'), await browser.screenshot());
  report(await browser.evaluate(`getComputedStyle(document.getElementById('turn')).display !== 'none'`),
    'held upright, the page asks to turn the phone (portrait.png)');
} catch (error) {
  if (!/^stopped at|^no game/.test(error.message)) report(false, `the run stopped: ${error.stack}`);
  console.log('--- the game\'s log in the page ---\n' + gameLog.slice(-60).join('\n'));
  console.log('--- chromium ---\n' + chromiumLog.slice(-30).join('\n'));
} finally {
  await browser.close();
}

// A browser without WebGL 2 gets a message that says so, not a blank page.
const noWebGl = await Browser.launch(chromium, { width, height, flags: ['--disable-webgl'] });
try {
  await noWebGl.navigate(url);
  await sleep(500);
  writeFileSync(join(pictures, 'no_webgl.png'), await noWebGl.screenshot());
  const said = await noWebGl.evaluate('rescueRig.state() + ": " + rescueRig.message()');
  report(/^failed: .*WebGL 2/.test(said), `without WebGL 2 the page says so (no_webgl.png): "${said}"`);
} finally {
  await noWebGl.close();
  server.close();
}
finish();
