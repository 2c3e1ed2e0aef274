// The browser tests' tools: a static server for out/web on 127.0.0.1, Debian's chromium over
// the DevTools protocol (puppeteer-core) with a fresh profile in a temporary folder, touch
// input through Input.dispatchTouchEvent, and a player for the headless player's scripts that
// plays them with real touches in real time.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const webDir = process.env.KITCHEN_WEB_DIR || path.join(repo, 'out/web');
export const chromium = process.env.KITCHEN_CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves `dir` on 127.0.0.1 at a free port; `stats` counts the bytes sent per file.
export async function serve(dir) {
  const stats = { bytes: {}, requests: 0 };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    stats.requests++;
    stats.bytes[path.basename(file)] = (stats.bytes[path.basename(file)] || 0) + body.length;
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    res.end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, stats, url: `http://127.0.0.1:${server.address().port}/` };
}

// Chromium headless with a fresh profile; --no-sandbox only when running as root, where the
// sandbox cannot start.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kitchen-chromium-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-dev-shm-usage',
                '--no-first-run'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of the game in its own browser context (its own storage), 1280 x 720 CSS pixels.
export async function newGamePage(browser, { width = 1280, height = 720 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, hasTouch: true });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  const cdp = await page.createCDPSession();
  return { context, page, cdp, log };
}

export async function waitFirstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.KitchenWeb && KitchenWeb.status.firstFrameMs > 0, { timeout });
}

export async function object(page, name) { return page.evaluate((n) => KitchenWeb.object(n), name); }

// The CSS-pixel point of an object's centre, as the game maps the pointer.
export async function pointOf(page, name) {
  const o = await object(page, name);
  if (!o || !o.active || o.x === undefined) throw new Error(`"${name}" is not on the screen: ${JSON.stringify(o)}`);
  const [x, y] = await page.evaluate((x, y) => KitchenWeb.toClient(x, y), o.x, o.y);
  return { x, y };
}

export async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 0, radiusX: 1, radiusY: 1, force: 1 })),
  });
}

export async function nextFrame(page) { await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r()))); }

export async function tap(page, cdp, name) {
  const p = await pointOf(page, name);
  await touch(cdp, 'touchStart', [p]);
  await nextFrame(page);
  await touch(cdp, 'touchEnd', []);
  await nextFrame(page);
}

// A finger from one object to another over `frames` frames, as the script player drags.
// Drags `from` to `to` with a finger, through the centres of the objects in `via` on the way,
// in `frames` moves per leg.
export async function drag(page, cdp, from, to, frames = 10, via = []) {
  const points = [];
  for (const name of [from, ...via, to]) points.push(await pointOf(page, name));
  await touch(cdp, 'touchStart', [points[0]]);
  await nextFrame(page);
  for (let leg = 1; leg < points.length; leg++) {
    const a = points[leg - 1], b = points[leg];
    for (let i = 1; i <= frames; i++) {
      await touch(cdp, 'touchMove', [{ x: a.x + ((b.x - a.x) * i) / frames, y: a.y + ((b.y - a.y) * i) / frames }]);
      await nextFrame(page);
    }
  }
  await touch(cdp, 'touchEnd', []);
  await nextFrame(page);
}

async function waitState(page, name, active, seconds) {
  // Real time runs on beside the game's frames: a second of grace on every expectation.
  await page.waitForFunction((n, a) => { const o = KitchenWeb.object(n); return !!o && o.active === a; },
                             { timeout: (seconds + 1) * 1000, polling: 'raf' }, name, active);
}

// Plays a headless player's script with touches: waits, taps, drags and expectations of
// objects, int preferences and, given the page's `log` lines, log lines. `onScreenshot(name)`
// is called at each screenshot line.
export async function playScript(page, cdp, file, { onScreenshot, log } = {}) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  for (let n = 0; n < lines.length; n++) {
    const line = lines[n].replace(/#.*/, '').trim();
    if (!line) continue;
    const w = line.split(/\s+/);
    const within = w.indexOf('within') >= 0 ? parseFloat(w[w.indexOf('within') + 1]) : 0;
    const where = `${path.basename(file)}:${n + 1}: ${line}`;
    try {
      switch (w[0]) {
        case 'wait': await sleep(parseFloat(w[1]) * 1000); break;
        case 'tap': await tap(page, cdp, w[1]); break;
        case 'drag':
          // drag A B | drag A B steps N | drag A via B to C, as the headless player reads them
          if (w.length === 6 && w[2] === 'via' && w[4] === 'to') await drag(page, cdp, w[1], w[5], 10, [w[3]]);
          else if (w.length === 5 && w[3] === 'steps') await drag(page, cdp, w[1], w[2], parseInt(w[4], 10));
          else await drag(page, cdp, w[1], w[2]);
          break;
        case 'expect-active': await waitState(page, w[1], true, within); break;
        case 'expect-inactive': await waitState(page, w[1], false, within); break;
        case 'expect-pref':
          await page.waitForFunction((k, v) => KitchenWeb.pref(k) === v, { timeout: 2000 }, w[1], parseInt(w[2], 10));
          break;
        case 'expect-log': {
          if (!log) throw new Error('no page log given to check');
          const fragment = JSON.parse(line.slice(line.indexOf('"'), line.lastIndexOf('"') + 1));
          const end = Date.now() + (within + 1) * 1000;
          while (!log.some((l) => l.includes(fragment))) {
            if (Date.now() > end) throw new Error(`no log line contains "${fragment}"`);
            await sleep(50);
          }
          break;
        }
        case 'screenshot': if (onScreenshot) await onScreenshot(w[1]); break;
        default: throw new Error('this player has no such action');
      }
    } catch (e) {
      throw new Error(`${where}: ${e.message}`);
    }
  }
}

// Compares two PNG data URLs pixel by pixel inside `page`: the share of pixels whose channels
// all differ by at most `tolerance` (of 255), the mean channel difference, and a picture of the
// differences (white where a pixel is off) as a PNG data URL.
export async function comparePictures(page, a, b, tolerance) {
  return page.evaluate(async (a, b, tolerance) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => reject(new Error('cannot decode a picture'));
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { size: [ia.width, ia.height, ib.width, ib.height] };
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const x = c.getContext('2d');
      x.drawImage(img, 0, 0);
      return x.getImageData(0, 0, c.width, c.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    const diff = document.createElement('canvas');
    diff.width = ia.width;
    diff.height = ia.height;
    const dx = diff.getContext('2d');
    const out = dx.createImageData(ia.width, ia.height);
    let same = 0, total = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst <= tolerance) same++;
      const v = worst <= tolerance ? 0 : 255;
      out.data[i] = out.data[i + 1] = out.data[i + 2] = v;
      out.data[i + 3] = 255;
    }
    dx.putImageData(out, 0, 0);
    const n = pa.length / 4;
    return { matched: same / n, meanDifference: total / (3 * n), diff: diff.toDataURL('image/png') };
  }, a, b, tolerance);
}
