// Helpers of the browser tests: a static server for the built site, Debian's
// Chromium driven headless through playwright-core, the native program run
// headless with an input script, and PNG pixels to compare.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const top = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const site = process.env.ZK_WEB_SITE || path.join(top, 'build-web/site');
export const nativeBuild = process.env.ZK_NATIVE_BUILD || path.join(top, 'build');

// ---- the site --------------------------------------------------------------

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves the site's files on the loopback address; `stop()` ends it.
export async function serveSite() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Content-Length': fs.statSync(file).size, 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, stop: () => new Promise((r) => server.close(r)) };
}

// ---- the browser -------------------------------------------------------------

// Without the background-networking switches Chromium's own connections
// (which this machine refuses) slow it down.
export const chromiumArgs = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// A browser with a profile of its own (new storage); `close()` ends it and
// removes the profile.  `more`: further options of the browser's context
// (hasTouch: a touch screen).
export async function openBrowser(viewport = { width: 1280, height: 1000 }, more = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: chromiumArgs, viewport,
    acceptDownloads: true, ...more,
  });
  const page = context.pages()[0] || await context.newPage();
  const messages = [];
  page.on('pageerror', (e) => messages.push('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') messages.push('console: ' + m.text()); });
  return {
    context, page, messages, profile,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// CPU seconds of every process of the browser (found by its profile folder).
export function browserCpuSeconds(profile) {
  return Object.values(browserCpuByKind(profile)).reduce((sum, seconds) => sum + seconds, 0);
}

// The same by kind of process: browser, renderer, gpu, audio, network,
// other utility.
export function browserCpuByKind(profile) {
  const out = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!cmd.includes(profile)) continue;
      const type = (cmd.match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
      const sub = (cmd.match(/--utility-sub-type=([A-Za-z.]+)/) || [null, ''])[1];
      const kind = type === 'utility' ? (/[Aa]udio/.test(sub) ? 'audio' : /[Nn]etwork/.test(sub) ? 'network' : 'utility')
        : type === 'gpu-process' ? 'gpu' : type;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      out[kind] = (out[kind] || 0) + (Number(fields[11]) + Number(fields[12])) / 100;  // USER_HZ
    } catch {
      // the process ended meanwhile
    }
  }
  return out;
}

// Opens a game's page and waits for its first frame.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0, null, { timeout: 30000 });
}

// Page point at the centre of screen pixel (x, y): the canvas is the picture.
export async function screenPoint(page, x, y) {
  return page.evaluate(([sx, sy]) => {
    const box = document.getElementById('zk-screen').getBoundingClientRect();
    const { width, height } = Module.zk.page;
    return { x: box.left + (sx + 0.5) * box.width / width, y: box.top + (sy + 0.5) * box.height / height };
  }, [x, y]);
}

export async function click(page, x, y, button = 'left') {
  const p = await screenPoint(page, x, y);
  await page.mouse.click(p.x, p.y, { button, delay: Number(process.env.CLICK_DELAY || 0) });
}

export async function move(page, x, y) {
  const p = await screenPoint(page, x, y);
  await page.mouse.move(p.x, p.y, { steps: 4 });
}

// A finger (a browser with hasTouch): a tap at screen pixel (x, y).
export async function tap(page, x, y) {
  const p = await screenPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A finger put down at the first screen pixel of `points`, held there for
// holdMs, moved through the others and lifted.
export async function touchGesture(page, points, holdMs = 50) {
  const cdp = await page.context().newCDPSession(page);
  const at = [];
  for (const [x, y] of points) at.push(await screenPoint(page, x, y));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at[0]] });
  await page.waitForTimeout(holdMs);
  for (const p of at.slice(1)) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
    await page.waitForTimeout(100);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A finger that slides from 20 pixels left of (x, y) to it: the pointer
// moves there, and nothing is clicked.
export const slideTo = (page, x, y) => touchGesture(page, [[x - 20, y], [x, y]]);

// kestrin's menus: a title in the bar, then an entry of its menu.
export const kFileTitleX = 100, kOptionTitleX = 150;
export const entryY = (entry) => 24 + 14 * (entry - 1);
// The entry is clicked once the menu is seen open: the program answers the
// pointer later while it still plays a figure (a page in a busy machine is
// slower), and the pointer is moved off the title and back until it does.
// With a finger the title and the entry are tapped.
export async function choose(page, titleX, entry, finger = false) {
  const rows = [titleX + 5, entryY(1) - 4, titleX + 35, entryY(entry) + 4];
  for (let tries = 0; ; ++tries) {
    await page.waitForTimeout(300);
    const before = await canvasPixels(page);
    await (finger ? tap : move)(page, titleX, 8);
    let open = false;
    for (const end = Date.now() + 1500; !open && Date.now() < end; await page.waitForTimeout(100)) {
      open = difference(before, await canvasPixels(page), rows) !== null;
    }
    if (open) break;
    if (tries >= 5) throw new Error(`the menu at ${titleX} does not open`);
    await (finger ? slideTo : move)(page, 600, 200);
  }
  await page.waitForTimeout(300);
  await (finger ? tap : click)(page, titleX + 20, entryY(entry));
}

// kestrin's title box closed with its OK, and the pointer moved off the
// board (a native script does the same with kTitleBoxLines of web.test.mjs).
export async function closeTitleBox(page) {
  await page.waitForTimeout(500);
  await click(page, 390, 193);
  await page.waitForTimeout(3500);
  await move(page, 600, 200);
}

// The shown page as 0xRRGGBB numbers, row by row, with its size.
export async function canvasPixels(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const c = Module.zk.page;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 8192) text += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
    return { width: c.width, height: c.height, base64: btoa(text) };
  });
  const data = Buffer.from(base64, 'base64');
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    pixels[i] = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
  }
  return { width, height, pixels };
}

// A file of the page's storage folder (null when missing).
export async function storedFile(page, name) {
  const bytes = await page.evaluate((n) => {
    const p = '/zank-kestrin/' + n;
    return Module.FS.analyzePath(p).exists ? Array.from(Module.FS.readFile(p)) : null;
  }, name);
  return bytes && Buffer.from(bytes);
}

// Waits until every change of the storage folder is saved in the browser.
export async function filesSaved(page) {
  await page.waitForFunction(() => Module.zk.filesSaved(), null, { timeout: 10000 });
}

// ---- the native program --------------------------------------------------------

// Runs build/<game> headless in a new folder with the script; the folder.
// The card game's documentation is there, as in the page's folder.
// `files` are written there first ({ name: bytes }).
export function runNative(game, script, args = [], files = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-web-native-'));
  fs.writeFileSync(path.join(dir, 'input.script'), script);
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), bytes);
  const doc = path.join(top, 'zank/Zank.Doc');
  if (fs.existsSync(doc)) fs.copyFileSync(doc, path.join(dir, 'Zank.Doc'));
  const r = spawnSync(path.join(nativeBuild, game), ['--here', '--headless', '--script', 'input.script', ...args],
                      { cwd: dir, encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`${game} exited with ${r.status}: ${r.stderr}`);
  return dir;
}

// Waits until the canvas equals one of the native snapshots (within a
// rectangle, or whole): the browser runs in real time, the native program in
// virtual time, so the browser is given until `timeout` ms to get there.  The
// name plate of the player to move blinks, so the native run takes a
// snapshot in each phase, 18 ticks apart.  On a timeout the pictures are kept
// for a look.  Returns the index in `names` of the snapshot shown.
export async function expectScreen(page, nativeDir, names, { rect = null, timeout = 20000 } = {}) {
  const expected = names.map((name) => readPng(path.join(nativeDir, name)));
  const end = Date.now() + timeout;
  let shown, diffs;
  do {
    shown = await canvasPixels(page);
    diffs = expected.map((e) => difference(shown, e, rect));
    if (diffs.includes(null)) return diffs.indexOf(null);
    await page.waitForTimeout(200);
  } while (Date.now() < end);
  const keep = path.join(top, 'build-web', 'test-failures');
  fs.mkdirSync(keep, { recursive: true });
  writePng(path.join(keep, 'browser-' + names[0]), shown);
  for (const name of names) fs.copyFileSync(path.join(nativeDir, name), path.join(keep, 'native-' + name));
  assert.fail(`the canvas is none of the native snapshots ${names.join(', ')}: ${diffs.join('; ')} ` +
              '(pictures in build-web/test-failures)');
}

// ---- PNG ---------------------------------------------------------------------------

// Reads an 8-bit PNG (indexed, grey, RGB or RGBA; not interlaced) as
// 0xRRGGBB numbers, enough for the programs' snapshots.
export function readPng(file) {
  const buf = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, type = 0, palette = null;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${file}: not an 8-bit plain PNG`);
      type = body[9];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? rows[(y - 1) * stride + i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + i] = v & 0xFF;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    const o = i * channels;
    if (type === 3) {
      const k = rows[o] * 3;
      pixels[i] = (palette[k] << 16) | (palette[k + 1] << 8) | palette[k + 2];
    } else if (type === 0) {
      pixels[i] = rows[o] * 0x010101;
    } else {
      pixels[i] = (rows[o] << 16) | (rows[o + 1] << 8) | rows[o + 2];
    }
  }
  return { width, height, pixels };
}

// Where two pictures differ (within a rectangle [x1, y1, x2, y2], inclusive,
// or all of them): null when they agree, else the count and the first
// differing pixel.
export function difference(a, b, rect = null) {
  if (a.width !== b.width || a.height !== b.height) return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
  const [x1, y1, x2, y2] = rect || [0, 0, a.width - 1, a.height - 1];
  let count = 0, first = null;
  for (let i = 0; i < a.pixels.length; ++i) {
    const x = i % a.width, y = Math.floor(i / a.width);
    if (x < x1 || x > x2 || y < y1 || y > y2) continue;
    if (a.pixels[i] !== b.pixels[i]) {
      if (!first) first = `(${i % a.width}, ${Math.floor(i / a.width)}): ` +
                          `${a.pixels[i].toString(16)} against ${b.pixels[i].toString(16)}`;
      ++count;
    }
  }
  return count ? `${count} pixels differ, first at ${first}` : null;
}

// Writes pixels as a PNG (to look at a failure).
export function writePng(file, img) {
  const raw = Buffer.alloc((img.width * 3 + 1) * img.height);
  for (let y = 0; y < img.height; ++y) {
    for (let x = 0; x < img.width; ++x) {
      const v = img.pixels[y * img.width + x], o = y * (img.width * 3 + 1) + 1 + x * 3;
      raw[o] = v >> 16; raw[o + 1] = (v >> 8) & 0xFF; raw[o + 2] = v & 0xFF;
    }
  }
  const chunk = (kind, body) => {
    const len = Buffer.alloc(4); len.writeUInt32BE(body.length);
    const crc = Buffer.alloc(4); crc.writeUInt32BE(zlib.crc32(Buffer.concat([Buffer.from(kind), body])) >>> 0);
    return Buffer.concat([len, Buffer.from(kind), body, crc]);
  };
  const head = Buffer.alloc(13);
  head.writeUInt32BE(img.width, 0); head.writeUInt32BE(img.height, 4); head[8] = 8; head[9] = 2;
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', head),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}
