// The browser build (out/web, tools/build-web.sh) in Debian's chromium: it loads from a local
// server, plays level 1 from the menu to its done screen with touches, keeps its drag when a
// second finger lands, keeps the store across a reload and a damaged value aside, starts sound
// at the first touch, plays on without the music where OGG Vorbis cannot play, leaves a settled
// screen undrawn and asks for no frames until a touch, takes the back key from Escape and the
// browser's back, plays offline after the first load, runs the headless player's level scripts
// inside the page, and draws the pictures the native renderer draws.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';

import { execFileSync } from 'node:child_process';
import os from 'node:os';

import {
  comparePictures, drag, launch, newGamePage, nextFrame, object, playScript, pointOf, repo, serve, sleep, tap, touch,
  waitFirstFrame, webDir,
} from './browser.mjs';

const scripts = path.join(repo, 'content/scripts');
let site, chromium;

before(async () => {
  site = await serve(webDir);
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  site?.server.close();
});

function noPageErrors(log) {
  assert.deepEqual(log.filter((l) => l.startsWith('pageerror')), []);
}

test('the page loads from the local server and draws the first scene', async () => {
  const { page, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.scene() === 'Home' && KitchenWeb.object('Canvas/PlayButton')?.active,
                             { timeout: 5000 });
  noPageErrors(log);
  await context.close();
});

test('sound waits for the first touch, then the music plays', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  assert.equal(await page.evaluate(() => KitchenWeb.audioState()), 'suspended', 'locked until a touch');
  assert.deepEqual(await page.evaluate(() => KitchenWeb.sounding()), []);
  await sleep(600);
  await tap(page, cdp, 'Canvas/PlayButton');
  // The home screen's music streams from its file once sound is unlocked.
  await page.waitForFunction(() => KitchenWeb.audioState() === 'running' &&
                                   KitchenWeb.sounding().some((f) => f.endsWith('.ogg')), { timeout: 5000 });
  noPageErrors(log);
  await context.close();
});

test('a browser that cannot play OGG Vorbis says so and plays on without the music', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.evaluateOnNewDocument(() => { HTMLMediaElement.prototype.canPlayType = () => ''; });
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(600);
  await tap(page, cdp, 'Canvas/PlayButton');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Levels/Level1')?.active, { timeout: 5000 });
  assert.equal(await page.evaluate(() => KitchenWeb.audioState()), 'running');
  assert.deepEqual(await page.evaluate(() => KitchenWeb.sounding().filter((f) => f.endsWith('.ogg'))), []);
  assert.ok(log.includes('Audio: this browser cannot play OGG Vorbis; the music stays silent'), log.join('\n'));
  noPageErrors(log);
  await context.close();
});

test('level 1 plays with touches from the menu to its done screen, and stays unlocked after a reload', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await playScript(page, cdp, path.join(scripts, 'level1.txt'));
  assert.equal(await page.evaluate(() => KitchenWeb.pref('Level_1')), 1);
  const saved = await page.evaluate(() => localStorage.getItem('kitchen/prefs.json'));
  assert.match(saved, /"Level_1":1/);

  await page.reload();
  await waitFirstFrame(page);
  assert.equal(await page.evaluate(() => KitchenWeb.pref('Level_1')), 1, 'the store read back after the reload');
  noPageErrors(log);
  await context.close();
});

test('a damaged stored value is reported and kept aside, and the game plays on', async () => {
  const { page, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  const damaged = '{"int": {"Level_1": 1';
  await page.evaluate((v) => localStorage.setItem('kitchen/prefs.json', v), damaged);
  await page.reload();
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  assert.equal(await page.evaluate(() => localStorage.getItem('kitchen/prefs.json.damaged')), damaged);
  assert.ok(log.some((l) => l.includes('PrefStore: kitchen/prefs.json is damaged')), 'reported');
  noPageErrors(log);
  await context.close();
});

test('a second finger put down during a drag does not disturb it', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(1200);
  await tap(page, cdp, 'Canvas/PlayButton');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Levels/Level1')?.active, { timeout: 5000 });
  await sleep(300);
  await tap(page, cdp, 'Canvas/Levels/Level1');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Shelf/0')?.active, { timeout: 5000 });
  await sleep(1200);

  const a = await pointOf(page, 'Canvas/Shelf/0');
  const b = await pointOf(page, 'Canvas/Bowl/Hit');
  const other = await pointOf(page, 'Canvas/Shelf/1');
  const at = (t) => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 0 });
  await touch(cdp, 'touchStart', [at(0)]);
  await nextFrame(page);
  await touch(cdp, 'touchMove', [at(0.3)]);
  await nextFrame(page);
  // The second finger lands on another ingredient and wanders off while the first one drags.
  await touch(cdp, 'touchStart', [at(0.3), { ...other, id: 1 }]);
  await nextFrame(page);
  for (let i = 1; i <= 4; i++) {
    await touch(cdp, 'touchMove', [at(0.3 + i * 0.1), { x: other.x - i * 40, y: other.y - i * 30, id: 1 }]);
    await nextFrame(page);
  }
  // The second finger lifts first, away from the bowl: were it the pointer, the drop would miss.
  await touch(cdp, 'touchEnd', [at(0.7)]);
  await nextFrame(page);
  for (let i = 8; i <= 10; i++) {
    await touch(cdp, 'touchMove', [at(i / 10)]);
    await nextFrame(page);
  }
  await touch(cdp, 'touchEnd', []);
  // The drop poured the first ingredient (it leaves the shelf); the level goes on as in the script.
  await sleep(1600);
  assert.equal((await object(page, 'Canvas/Shelf/0')).active, false, 'the first ingredient is in the bowl');
  await drag(page, cdp, 'Canvas/Shelf/1', 'Canvas/Bowl/Hit');
  await sleep(1300);
  assert.ok((await object(page, 'Canvas/Shelf/2')).active, 'the third ingredient is next');
  noPageErrors(log);
  await context.close();
});

test('a still screen is not drawn again, and the page sleeps, until something on it moves', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(600);
  await tap(page, cdp, 'Canvas/PlayButton');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Levels/Level2')?.active, { timeout: 5000 });
  await sleep(3000);  // the menu settles
  const drawnDuring = async (ms) => {
    const before = await page.evaluate(() => KitchenWeb.frames());
    await sleep(ms);
    return (await page.evaluate(() => KitchenWeb.frames())) - before;
  };
  const ran = await page.evaluate(() => KitchenWeb.stepped());
  assert.equal(await drawnDuring(1000), 0, 'nothing visible changed on the menu');
  assert.equal(await page.evaluate(() => KitchenWeb.stepped()), ran, 'with nothing due the page asks for no frames');
  const before = await page.evaluate(() => KitchenWeb.frames());
  await tap(page, cdp, 'Canvas/Levels/Level2');  // locked: it shakes with a padlock rattle
  await sleep(300);
  assert.ok((await page.evaluate(() => KitchenWeb.frames())) > before, 'the touch wakes the page and the shake is drawn');
  noPageErrors(log);
  await context.close();
});

test("Escape and the browser's back open the exit panel, and the page stays", async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  const active = (name, yes) => page.waitForFunction((n, y) => KitchenWeb.object(n)?.active === y,
                                                     { timeout: 3000 }, name, yes);
  await active('Canvas/PlayButton', true);
  await sleep(600);
  await page.keyboard.press('Escape');
  await active('ExitPanel/Panel', true);
  await sleep(500);
  await tap(page, cdp, 'ExitPanel/Panel/Stay');
  await active('ExitPanel/Block', false);
  await sleep(1000);
  await page.evaluate(() => history.back());
  await active('ExitPanel/Panel', true);
  assert.equal(new URL(page.url()).origin + '/', site.url, 'still on the game');
  noPageErrors(log);
  await context.close();
});

test("the exit panel's door leaves the page for the one before it", async () => {
  const { page, cdp, context } = await newGamePage(chromium.browser);
  await page.goto(site.url + 'manifest.webmanifest');
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(600);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => KitchenWeb.object('ExitPanel/Panel/Leave')?.active, { timeout: 3000 });
  await sleep(500);
  // The release leaves the page: nothing may be asked of the page after it, only of the tab.
  const door = await pointOf(page, 'ExitPanel/Panel/Leave');
  await touch(cdp, 'touchStart', [door]);
  await nextFrame(page);
  await touch(cdp, 'touchEnd', []);
  for (let i = 0; i < 50 && !page.url().endsWith('manifest.webmanifest'); i++) await sleep(100);
  assert.ok(page.url().endsWith('manifest.webmanifest'), `left for the page before: ${page.url()}`);
  await context.close();
});

test('with the network off after the first load, a reload still plays', async () => {
  const { page, cdp, context, log } = await newGamePage(chromium.browser);
  await page.goto(site.url);
  await waitFirstFrame(page);
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.some((n) => n.startsWith('kitchen-'));
  }, { timeout: 20000 });
  const requests = site.stats.requests;
  await page.setOfflineMode(true);
  await page.reload();
  await waitFirstFrame(page);
  assert.equal(site.stats.requests, requests, 'nothing was asked of the server');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/PlayButton')?.active, { timeout: 5000 });
  await sleep(1200);
  await tap(page, cdp, 'Canvas/PlayButton');
  await page.waitForFunction(() => KitchenWeb.object('Canvas/Levels/Level1')?.active, { timeout: 5000 });
  await page.setOfflineMode(false);
  noPageErrors(log);
  await context.close();
});

// Every level script in order over one store, as ctest plays them natively.
test("the headless player's level scripts pass inside the page, in order over one store", async () => {
  const levels = fs.readdirSync(scripts).map((f) => /^level(\d+)\.txt$/.exec(f)).filter(Boolean)
    .map((m) => Number(m[1])).sort((a, b) => a - b).map((n) => `level${n}`);
  assert.ok(levels.includes('level1') && levels.includes('level2'));
  const { page, context, log } = await newGamePage(chromium.browser);
  await page.goto(`${site.url}?script=${levels.join(',')}`);
  await page.waitForFunction(() => KitchenWeb.status.script !== null, { timeout: 240000 });
  const result = await page.evaluate(() => KitchenWeb.status.script);
  assert.ok(result.ok, result.message + '\n' + log.slice(-30).join('\n'));
  assert.equal(result.message, levels.map((l) => `${l}.txt passed`).join(' '));
  noPageErrors(log);
  await context.close();
});

// The same frames (level 1's script at its fixed frame time and seed) drawn by the browser and
// by the native software renderer. A pixel matches when no channel differs by more than 32 of
// 255: SVG edges are antialiased by two rasterisers and text is drawn by two font engines, so
// edge pixels differ by more; every screen must match in at least 97% of its pixels.
const kTolerance = 32, kMatched = 0.97;
const native = process.env.KITCHEN_NATIVE || path.join(repo, 'build/app/kitchen');

test('the menu, a mixing screen, a board and a done screen look as the native ones', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchen-pictures-'));
  try {
    execFileSync(native, ['--headless', '--script', path.join(scripts, 'level1.txt'), '--screenshots', dir],
                 { stdio: 'ignore' });
    const { page, context } = await newGamePage(chromium.browser);
    await page.goto(`${site.url}?script=level1&shots`);
    await page.waitForFunction(() => KitchenWeb.status.script !== null, { timeout: 120000 });
    const shots = await page.evaluate(() => KitchenWeb.status.shots);
    for (const name of ['level1-01-menu.png', 'level1-02-mix.png', 'level1-04-board.png', 'level1-06-done.png']) {
      assert.ok(shots[name], `the page drew ${name}`);
      const own = 'data:image/png;base64,' + fs.readFileSync(path.join(dir, name)).toString('base64');
      const r = await comparePictures(page, own, shots[name], kTolerance);
      assert.ok(r.matched >= kMatched, `${name}: ${(r.matched * 100).toFixed(1)}% of pixels match ` +
                                       `(mean difference ${r.meanDifference?.toFixed(2)}), ${JSON.stringify(r.size)}`);
    }
    await context.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
