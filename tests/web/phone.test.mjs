// The shell's web page on a phone: a 390 x 844 viewport with touch at 2 device pixels per CSS
// pixel. The page fits its width with nothing to scroll, shows the handheld's buttons below the
// screen and never over it, and turned sideways the screen between L and the face buttons (the
// README's two pictures of a phone); a tap on Start grows the menu, a tap on "KnightsTour" opens the
// tour, a tap on the board puts the cursor there, the on-screen Circle moves the knight and the
// on-screen Cross restarts the tour, each settling on the frame the native shell shows after the
// same input (phone.vrec).
//
//   VANTREL_WEB_PAGE=build-web/page VANTREL_WEB_FRAMES=DIR node --test phone.test.mjs
//   (scripts/test-web.sh does it all)

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { nextFrames } from './lib/browser.mjs';
import {
  centreOf, checkPagePicture, expectFrame, framesOf, openShellPage, referenceDesktop, tap,
  testSteps, touch,
} from './lib/shell.mjs';

const frames = framesOf('phone');
const frame = (name) => path.join(frames, name);
const kPhone = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// A small phone sideways, where the screen takes a whole 2 device pixels a pixel. (On the
// 844 x 390 one it takes 2.53, and Chromium's nearest-neighbour rounding then puts a few rows
// elsewhere than the picture check's sampling at each pixel's centre expects.)
const kPhoneSideways = { ...kPhone, width: 640, height: 360 };

describe('the shell\'s page on a phone', () => {
  const shell = openShellPage(kPhone);
  let page;
  before(() => {
    page = shell.page;
  });

  test('fits the phone\'s width: nothing to scroll, the screen as wide as the phone', async () => {
    await expectFrame(page, referenceDesktop);
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      const scroller = document.scrollingElement;
      return {
        layoutWidth: window.innerWidth,
        scrollWidth: scroller.scrollWidth,
        scrollHeight: scroller.scrollHeight,
        innerHeight: window.innerHeight,
        canvas: { left: canvas.left, right: canvas.right, width: canvas.width, height: canvas.height },
      };
    });
    assert.equal(layout.layoutWidth, 390, 'the page is laid out at the phone\'s width');
    assert.ok(layout.scrollWidth <= layout.layoutWidth,
      `scrolls sideways: ${layout.scrollWidth} px wide in a ${layout.layoutWidth} px window`);
    assert.ok(layout.scrollHeight <= layout.innerHeight, `scrolls: ${layout.scrollHeight} px high`);
    assert.deepEqual(layout.canvas, { left: 0, right: 390, width: 390, height: 390 * 272 / 480 });
    await checkPagePicture(page, 'web-phone.png');
  });

  test('turned sideways, shows the screen between L and the face buttons', async () => {
    await page.setViewport(kPhoneSideways);
    await nextFrames(page);
    try {
      await checkPagePicture(page, 'web-phone-sideways.png');
    } finally {
      await page.setViewport(kPhone);
      await nextFrames(page);
    }
  });

  test('shows Circle, Cross, Square, Triangle, L and R, none over the screen', async () => {
    const found = await page.evaluate(() => {
      const screen = document.getElementById('canvas').getBoundingClientRect();
      return [...document.querySelectorAll('#pad button')].map((button) => {
        const r = button.getBoundingClientRect();
        const covers = r.left < screen.right && r.right > screen.left && r.top < screen.bottom &&
          r.bottom > screen.top;
        const shown = r.width > 0 && r.height > 0 && r.bottom <= window.innerHeight;
        const where = `${covers ? ' over the screen' : ''}${shown ? '' : ' not shown'}`;
        return `${button.dataset.button} ${button.dataset.key}${where}`;
      });
    });
    // Each with the first key the README's table names for it.
    assert.deepEqual(found, ['Circle Z', 'Cross X', 'Square C', 'Triangle V', 'L Q', 'R E']);
  });

  // Each input, and the frame the native shell settles on after it (phone.vrec). The
  // on-screen Circle presses Z and Cross X: the keys the README's table gives them.
  const pad = (key) => async () => touch(page, await centreOf(page, `#pad button[data-key="${key}"]`));
  const steps = [
    ['a tap on Start grows the menu', () => tap(page, 440, 260), 'menu-open.png'],
    ['a tap on "KnightsTour" opens the tour', () => tap(page, 392, 22), 'tour.png'],
    ['a tap on the board puts the cursor there', () => tap(page, 240, 200), 'tapped.png'],
    ['the on-screen Circle moves the knight', pad('Z'), 'circled.png'],
    ['the on-screen Cross restarts the tour', pad('X'), 'restarted.png'],
  ];
  testSteps(steps, (after) => expectFrame(page, frame(after)));
});
