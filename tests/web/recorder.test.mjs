// The page's recorder (web/recorder.js, window.vantrelRecorder), which the page's Record and
// Replay buttons use: the recorded session of tests/recordings, replayed in the page, ends on the
// frame every native build ends on; a recording made in the page starts from the shell's start,
// holds what was done, and replays in the page to the same frame; a bad recording is refused
// with the reader's line.
//
//   VANTREL_WEB_PAGE=build-web/page node --test recorder.test.mjs
//   (scripts/test-web.sh does it all)

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {
  consoleText, decodePng, imageMismatches, nextFrames, readCanvas, waitForCanvas,
} from './lib/browser.mjs';
import { click, expectFrame, openShellPage, referenceDesktop, root } from './lib/shell.mjs';

const recordings = path.join(root, 'tests/recordings');
// A replay runs at the display's pace: the session's 170 frames take about three seconds.
const kReplayMs = 20000;

// Hands a recording's bytes to the page's recorder; the error line, or '' when it replays.
function replay(page, bytes) {
  return page.evaluate((list) => {
    try {
      window.vantrelRecorder.replay(new Uint8Array(list));
      return '';
    } catch (error) {
      return error.message;
    }
  }, [...bytes]);
}

describe('the page records and replays', () => {
  const shell = openShellPage();
  let page;
  before(() => {
    page = shell.page;
  });

  test('the recorded session replays to the native frames', async () => {
    await expectFrame(page, referenceDesktop);
    assert.equal(await replay(page, await readFile(path.join(recordings, 'session.vrec'))), '');
    const last = path.join(recordings, 'session/32/back.png');
    const expected = await decodePng(page, await readFile(last));
    const messages = await waitForCanvas(page,
      (image) => imageMismatches(image, expected, { name: 'back.png' }), { timeout: kReplayMs });
    assert.deepEqual(messages, [], messages.join('\n') + consoleText(page));
  });

  test('a recording made in the page starts anew and replays to its last frame', async () => {
    await page.evaluate(() => window.vantrelRecorder.start());
    await expectFrame(page, referenceDesktop);
    await nextFrames(page, 10);
    await click(page, 440, 260);
    await nextFrames(page, 30);
    const recorded = await page.evaluate(() => UTF8ToString(Module._vantrel_recording()));
    const lines = recorded.trim().split('\n');
    assert.equal(lines[0], 'vantrel-input 1');
    assert.ok(lines.some((line) => / mouse-down 440 260$/.test(line)), recorded);
    const before = await readCanvas(page);
    assert.equal(await replay(page, Buffer.from(recorded)), '');
    await nextFrames(page, 60);
    const after = await readCanvas(page);
    assert.ok(Buffer.compare(Buffer.from(before.data), Buffer.from(after.data)) === 0,
      'the replay ends on another frame than the recording');
  });

  test('a bad recording is refused with the line saying what and where', async () => {
    const line = await replay(page, Buffer.from('vantrel-input 1\n9 press 1\n4 release 1\n'));
    assert.equal(line, '"/replay.vrec": line 3: frame 4 goes back (line 2 was at frame 9)');
  });

  test('a bad recording chosen with the Replay button is a line in the error line', async () => {
    const folder = await mkdtemp(path.join(os.tmpdir(), 'vantrel-replay-'));
    try {
      const file = path.join(folder, 'bad.vrec');
      await writeFile(file, 'vantrel-input 1\n9 press 1\n4 release 1\n');
      await (await page.$('#replay-file')).uploadFile(file);
      await page.waitForFunction(() => document.getElementById('error').textContent !== '',
        { timeout: 5000 });
      const shown = await page.evaluate(() => ({
        line: document.getElementById('error').textContent,
        state: document.documentElement.dataset.state,
      }));
      assert.match(shown.line, /bad\.vrec: .*line 3: frame 4 goes back/);
      assert.equal(shown.state, 'ready', 'a refused recording stopped the page');
    } finally {
      await rm(folder, { recursive: true, force: true });
    }
  });
});
