// Runs the frame benchmark page (bench/web_frames.cpp, built by scripts/web-bench.sh) in Debian's
// Chromium and prints the median time per frame of each scene. A measurement, not a test.
//
//   node bench.mjs FOLDER_WITH_vantrel-bench.html

import path from 'node:path';
import { launchChromium, openPage, serveFolder } from './lib/browser.mjs';

const folder = path.resolve(process.argv[2] || '../../build-web');
const server = await serveFolder(folder);
const chromium = await launchChromium();
try {
  const page = await openPage(chromium.browser, new URL('vantrel-bench.html', server.url).href,
    { timeout: 120000 });
  const results = await page.evaluate(() => window.vantrelBench);
  const version = await chromium.browser.version();
  console.log(`${version}, WebAssembly, median of 7 runs of 200 frames`);
  for (const [scene, us] of Object.entries(results)) {
    console.log(`${scene.padEnd(12)} ${us.toFixed(1).padStart(10)} us/frame`);
  }
} finally {
  await chromium.close();
  await server.close();
}
