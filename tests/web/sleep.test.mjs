// The page's frames sleep while nothing changes and wake at the first input: left alone, its
// main loop stops running; a click on Start then grows the menu to the frame the native shell
// shows after the same input, as if the loop had never stopped, and the loop sleeps again.
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test sleep.test.mjs
//   (scripts/test-web.sh does it all)

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { click, expectFrame, framesOf, openShellPage } from './lib/shell.mjs';

const kAsleepWithinMs = 3000;  // half a second of unchanged frames, with room for a slow machine

describe('the page left alone', () => {
  const shell = openShellPage();
  let page;
  before(() => {
    page = shell.page;
  });

  const framesRun = () => page.evaluate(() => Browser.mainLoop.currentFrameNumber);

  // True once the main loop has run no frame for a quarter of a second.
  async function loopAsleep() {
    const end = Date.now() + kAsleepWithinMs;
    while (Date.now() < end) {
      const before = await framesRun();
      await sleep(250);
      if (await framesRun() === before) return true;
    }
    return false;
  }

  test('runs no frames, and a click wakes it', async () => {
    assert.ok(await loopAsleep(), 'the main loop still runs frames on an unchanged desktop');
    await click(page, 440, 260);  // Start
    await expectFrame(page, path.join(framesOf('shell'), 'menu-open.png'));
    assert.ok(await loopAsleep(), 'the main loop did not sleep again once the menu had grown');
  });
});
