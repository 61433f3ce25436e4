// What the page shows, judged as the desktop's pictures are: a screenshot checked against a
// checks file of tests/screenshot by rr_shotcheck, and the waits a player makes for a screen.
import { execFileSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Where the game's widgets are on a 1280 x 720 page.
export const at = {
  adClose: [1232, 48],
  play: [640, 236],
  firstMission: [330, 400],
  settings: [1238, 42],
  sound: [480, 320],
};

export class Screens {
  // CHECKS: the folder of checks files; PICTURES: where each screenshot is kept, as NAME.png.
  constructor(browser, { shotcheck, checks, pictures }) {
    Object.assign(this, { browser, shotcheck, checks, pictures });
  }

  async shoot(name) {
    const picture = join(this.pictures, `${name}.png`);
    writeFileSync(picture, await this.browser.screenshot());
    return picture;
  }

  // Whether the picture passes the checks file NAME.json; `why` holds rr_shotcheck's lines.
  passes(picture, checks) {
    try {
      execFileSync(this.shotcheck, [picture, join(this.checks, `${checks}.json`)], { stdio: 'pipe' });
      return { ok: true, picture };
    } catch (error) {
      return { ok: false, picture, why: error.stdout?.toString() ?? String(error) };
    }
  }

  // Waits until the page shows what `checks` checks, closing any full-screen ad on the way with
  // a tap on its close button, as a player would. The last try's verdict.
  async waitFor(checks, name, { seconds = 30, closeAds = true } = {}) {
    const until = Date.now() + seconds * 1000;
    let last;
    do {
      last = this.passes(await this.shoot(name), checks);
      if (last.ok) break;
      if (closeAds && this.passes(last.picture, 'app_open_ad').ok) await this.browser.tap(...at.adClose);
      await sleep(500);
    } while (Date.now() < until);
    return last;
  }
}
