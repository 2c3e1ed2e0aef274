// Browser figures for README (not a test; `npm run bench` after tools/build-web.sh): page load
// from the local server to the first drawn frame, cold (a fresh profile) and from the cache
// (a reload once the service worker holds the build), medians of five; a frame's main-thread
// time (step, sound and drawing) on each screen of level 1 played with touches; and what the
// page downloads, split into art, sound, scenes and code.
import fs from 'node:fs';
import path from 'node:path';

import { launch, newGamePage, playScript, repo, serve, waitFirstFrame, webDir } from './browser.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const site = await serve(webDir);
const chromium = await launch();
try {
  const cold = [], cached = [];
  let bytes = null;
  for (let i = 0; i < 5; i++) {
    const before = { ...site.stats.bytes };
    const { page, context } = await newGamePage(chromium.browser);
    await page.goto(site.url);
    await waitFirstFrame(page);
    cold.push(await page.evaluate(() => KitchenWeb.status.firstFrameMs));
    // Each file once: the service worker's install asks for them again, which a server that
    // answers If-Modified-Since (tools/serve-web.sh's) serves from the browser's cache.
    if (!bytes) {
      bytes = {};
      for (const f of Object.keys(site.stats.bytes))
        if (site.stats.bytes[f] > (before[f] || 0)) bytes[f] = fs.statSync(path.join(webDir, f)).size;
    }
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
    await page.reload();
    await waitFirstFrame(page);
    cached.push(await page.evaluate(() => KitchenWeb.status.firstFrameMs));
    await context.close();
  }
  console.log(`first drawn frame, cold: median ${median(cold).toFixed(0)} ms (${cold.map((x) => x.toFixed(0)).join(', ')})`);
  console.log(`first drawn frame, cached: median ${median(cached).toFixed(0)} ms (${cached.map((x) => x.toFixed(0)).join(', ')})`);

  // What content.data holds, by folder, from the packer's own table in content.js.
  const table = fs.readFileSync(path.join(webDir, 'content.js'), 'utf8');
  const parts = { art: 0, sound: 0, scenes: 0 };
  for (const m of table.matchAll(/"filename": *"([^"]*)", *"start": *(\d+), *"end": *(\d+)/g)) {
    const size = Number(m[3]) - Number(m[2]);
    if (m[1].startsWith('/content/sprites/')) parts.art += size;
    else if (m[1].startsWith('/content/sounds/')) parts.sound += size;
    else parts.scenes += size;
  }
  const total = Object.values(bytes).reduce((a, b) => a + b, 0);
  const code = ['kitchen.js', 'kitchen.wasm', 'kitchen-web.js', 'content.js', 'index.html', 'sw.js']
    .reduce((a, f) => a + (bytes[f] || 0), 0);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`download at the first load: ${mb(total)}: art ${mb(parts.art)}, sound ${mb(parts.sound)}, ` +
              `scenes and scripts ${mb(parts.scenes)}, code ${mb(code)} (wasm ${mb(bytes['kitchen.wasm'] || 0)}), ` +
              `the rest (manifest, icons) ${mb(total - code - (bytes['content.data'] || 0))}`);

  const { page, cdp, context } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await playScript(page, cdp, path.join(repo, 'content/scripts/level1.txt'));
  const times = await page.evaluate(() => KitchenWeb.frameTimes());
  for (const [scene, t] of Object.entries(times))
    console.log(`frame main-thread time, ${scene}: mean ${(t.total / t.frames).toFixed(2)} ms, ` +
                `max ${t.max.toFixed(2)} ms over ${t.frames} frames`);
  await context.close();
} finally {
  await chromium.close();
  site.server.close();
}
