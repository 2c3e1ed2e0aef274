// Browser figures for README (not a test; `npm run bench [-- PART...]` after tools/build-web.sh;
// parts `load`, `frames`, `idle`, all by default): page load from the local server to the first
// drawn frame, cold (a fresh profile) and from the cache (a reload once the service worker holds
// the build), medians of five, and what the page downloads, split into art, sound, scenes and
// code; a frame's main-thread time (step, sound and drawing) on each screen of the thirteen
// levels, their scripts played in order over one store with touches: a screen's first frame apart, then the median and the slowest of the
// others; and the page's main-thread time (DevTools' TaskDuration) over 20 s on the settled menu
// and on a level screen waiting for a touch.
import fs from 'node:fs';
import path from 'node:path';

import { launch, newGamePage, playScript, repo, serve, sleep, tap, waitFirstFrame, webDir } from './browser.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const parts = process.argv.slice(2);
const want = (part) => parts.length === 0 || parts.includes(part);
const site = await serve(webDir);
const chromium = await launch();
try {
  if (want('load')) await load();
  if (want('frames')) await frames();
  if (want('idle')) await idle();
} finally {
  await chromium.close();
  site.server.close();
}

async function load() {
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

}

async function frames() {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  for (const level of Array.from({ length: 13 }, (_, i) => `level${i + 1}`)) {
    log.length = 0;
    await page.goto(site.url);
    await waitFirstFrame(page);
    await playScript(page, cdp, path.join(repo, `content/scripts/${level}.txt`), { log });
    const times = await page.evaluate(() => KitchenWeb.frameTimes());
    const f = (ms) => ms.toFixed(2);
    for (const [scene, t] of Object.entries(times)) {
      const rest = t.list.slice(1);
      console.log(`frame main-thread time, ${level} ${scene}: first ${f(t.list[0])} ms; then median ` +
                  `${rest.length ? f(median(rest)) : '-'} ms, max ${rest.length ? f(Math.max(...rest)) : '-'} ms ` +
                  `over ${t.frames} frames`);
    }
    const prep = await page.evaluate(() => (KitchenWeb.preparation ? KitchenWeb.preparation() : null));
    if (prep)
      console.log(`outside the frames, ${level}: preparing screens and decoding sprites ahead took ` +
                  `${prep.ms.toFixed(1)} ms in ${prep.tasks} tasks, the longest ${prep.longest.toFixed(1)} ms; ` +
                  `a new screen waited for it ${prep.held.map(([scene, ms]) => `${scene} ${ms.toFixed(0)}`).join(', ')} ms`);
  }
  await context.close();
}

// The page's main-thread time over `seconds`, as a share of them.
async function busy(cdp, seconds) {
  const task = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const before = await task();
  await sleep(seconds * 1000);
  return (await task()) - before;
}

async function idle() {
  const { page, cdp, context } = await newGamePage(chromium.browser);
  await cdp.send('Performance.enable');
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(600);
  await tap(page, cdp, 'Canvas/PlayButton');  // the first touch: sound starts
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Levels/Level1')?.active, { timeout: 5000 });
  await sleep(3000);
  const report = async (what) => {
    const counts = () => page.evaluate(() => {
      let stepped = 0, ms = 0;
      for (const t of Object.values(KitchenWeb.frameTimes())) stepped += t.frames, ms += t.total;
      return [KitchenWeb.frames(), stepped, ms];
    });
    const [drawn0, stepped0, ms0] = await counts();
    const s = await busy(cdp, 20);
    const [drawn1, stepped1, ms1] = await counts();
    console.log(`main-thread time over 20 s, ${what}: ${(s * 1000).toFixed(0)} ms (${(s / 20 * 100).toFixed(2)}%), ` +
                `${stepped1 - stepped0} frames run (${(ms1 - ms0).toFixed(0)} ms in them), ${drawn1 - drawn0} drawn; sounding: ` +
                `${(await page.evaluate(() => KitchenWeb.sounding())).length} voices`);
  };
  await report('the menu');
  await tap(page, cdp, 'Canvas/Levels/Level1');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Shelf/0')?.active, { timeout: 5000 });
  await sleep(3000);
  await report('level 1 mixing, waiting for a touch (hint hand sweeping)');
  await context.close();
}
