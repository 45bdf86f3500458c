// The browser build's figures (tools/web_measure.sh runs this): the download
// of each game, the time from opening the page to its first frame and the
// CPU use of an idle page in headless Chromium, a whole AUTO card deal timed
// in the page against the native program in a window, and a tile search
// (the plain search of `kestrin --solve`) in V8 against the native program.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  browserCpuSeconds, click, nativeBuild, openBrowser, openGame, serveSite, site, storedFile,
} from '../../tests/web/support.mjs';
import { idleCases, openIdleCase } from './idle_cases.mjs';

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => (n / 1024).toFixed(0).padStart(6) + ' KB';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- download sizes --------------------------------------------------------
function sizes() {
  console.log('Download per game (uncompressed / gzip -9 / brotli -11):');
  for (const game of ['zank', 'kestrin']) {
    const total = [0, 0, 0];
    for (const ext of ['wasm', 'js', 'data', 'html']) {
      const file = path.join(site, `${game}.${ext}`);
      if (!fs.existsSync(file)) continue;
      const raw = fs.readFileSync(file);
      const gz = zlib.gzipSync(raw, { level: 9 }).length;
      const br = zlib.brotliCompressSync(raw, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
      [raw.length, gz, br].forEach((v, i) => { total[i] += v; });
      console.log(`  ${(game + '.' + ext).padEnd(13)} ${kb(raw.length)} ${kb(gz)} ${kb(br)}`);
    }
    console.log(`  ${(game + ' in all').padEnd(13)} ${kb(total[0])} ${kb(total[1])} ${kb(total[2])}`);
  }
}

// ---- first frame -------------------------------------------------------------
async function firstFrame(server) {
  for (const game of ['zank', 'kestrin']) {
    const times = [];
    for (let i = 0; i < 5; ++i) {
      const browser = await openBrowser();
      try {
        await openGame(browser.page, server.url + `${game}.html`);
        times.push(await browser.page.evaluate(() => Module.zk.firstFrameMs()));
      } finally {
        await browser.close();
      }
    }
    console.log(`First frame of ${game}.html after opening it (a new profile each time), median of 5: ` +
                `${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(', ')})`);
  }
}

// ---- idle CPU -------------------------------------------------------------------
async function idleCpu(server) {
  const seconds = Number(process.env.IDLE_SECONDS || 20);
  const settle = Number(process.env.IDLE_SETTLE || 30);
  const figures = [];
  for (const idle of idleCases) {
    const what = idle[1];
    const browser = await openBrowser();
    try {
      const { page, profile } = browser;
      await openIdleCase(page, server.url, idle);
      // The browser compiles the program's hot code in the background for
      // a while after it starts: that is not idling.
      await sleep(settle * 1000);
      const state = () => page.evaluate(() => (window.Module && Module.zk
        ? { ...Module.zk.counts, buffers: Module.zk.sound.buffers, audio: Module.zk.soundState() }
        : { waits: 0, buffers: 0, audio: 'none' }));
      const a = browserCpuSeconds(profile);
      const s0 = await state();
      await sleep(seconds * 1000);
      const b = browserCpuSeconds(profile);
      const s1 = await state();
      const cpu = 100 * (b - a) / seconds;
      const rate = (k) => (((s1[k] || 0) - (s0[k] || 0)) / seconds).toFixed(1);
      figures.push([what, cpu]);
      console.log(`Idle CPU, ${what}: ${cpu.toFixed(2)} % of one core over ${seconds} s ` +
                  `(all browser processes; the program woke ${((s1.waits - s0.waits) / seconds).toFixed(1)} ` +
                  `times a second, the audio output filled ${((s1.buffers - s0.buffers) / seconds).toFixed(1)} ` +
                  `buffers a second and was ${s1.audio}; ${rate('presented')} pictures presented, ` +
                  `${rate('drawnPixels')} canvas pixels drawn and the audio output woken ${rate('resumes')} ` +
                  `times a second)`);
    } finally {
      await browser.close();
    }
  }
  const empty = figures[0][1];
  for (const [what, cpu] of figures.slice(1)) {
    console.log(`  ${what}: ${(cpu - empty).toFixed(2)} % of one core above the empty page`);
  }
}

// ---- a whole AUTO deal -----------------------------------------------------------
// zank.usr as the first run writes it, with the game log on and the music off.
function settingsWithLog(dir) {
  fs.writeFileSync(path.join(dir, 'first.script'), '600 click left 478 270\n1000 quit\n');
  const r = spawnSync(path.join(nativeBuild, 'zank'), ['--here', '--headless', '--script', 'first.script'],
                      { cwd: dir });
  if (r.status !== 0) throw new Error('zank did not start');
  const s = fs.readFileSync(path.join(dir, 'zank.usr'));
  s[123] = 1;
  s[124] = 0;
  return s;
}

const kDigits = ['7', '7', '7', '7', '7', '1'];

async function autoDealInBrowser(server) {
  const browser = await openBrowser();
  try {
    const { page } = browser;
    await openGame(page, server.url + 'zank.html');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-measure-'));
    const settings = settingsWithLog(dir);
    fs.rmSync(dir, { recursive: true, force: true });
    await page.evaluate((bytes) => Module.FS.writeFile('zank.usr', new Uint8Array(bytes)), Array.from(settings));
    await page.waitForFunction(() => Module.zk.filesSaved());
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.zk && Module.zk.frames() > 0);
    await page.waitForTimeout(600);
    await click(page, 478, 270);
    await page.waitForTimeout(8000);
    await click(page, 570, 311);
    await page.waitForTimeout(500);
    for (const k of [...kDigits, 'Enter']) {
      await page.keyboard.press(k);
      await page.waitForTimeout(100);
    }
    await page.waitForTimeout(8000);
    const log = await storedFile(page, 'ZANK.LOG');
    if (log) throw new Error('a log entry before AUTO');
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press('F1');
    await page.waitForFunction(() => Module.FS.analyzePath('/zank-kestrin/ZANK.LOG').exists, null,
                               { timeout: 300000, polling: 20 });
    const end = await page.evaluate(() => performance.now());
    const entry = (await storedFile(page, 'ZANK.LOG')).toString('latin1');
    if (!entry.includes('777771')) throw new Error('AUTO played another game: ' + entry.slice(0, 40));
    return (end - start) / 1000;
  } finally {
    await browser.close();
  }
}

// An X server of its own on a free display (Xvfb picks the number and
// writes it on the descriptor given); `stop()` ends it.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  return { display: ':' + number, stop: () => stopProcess(xvfb) };
}

// Ends a child with SIGTERM (SIGKILL after 5 s) and waits until it is gone.
async function stopProcess(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
  await gone;
  clearTimeout(timer);
}

// The same input to the native program in a window (a private X server).
// The program is stopped before its display.
async function autoDealNative() {
  const xvfb = await startXvfb();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zk-measure-'));
  let zank = null;
  try {
    fs.writeFileSync(path.join(dir, 'zank.usr'), settingsWithLog(dir));
    // A window takes longer to come up than the page's first frame: the
    // title window is answered after 2 s.
    const f1 = 10100 + 100 * kDigits.length + 8000;
    const script = ['2000 click left 478 270', '10000 click left 570 311',
                    ...kDigits.map((k, i) => `${10500 + 100 * i} key ${k}`), `${10500 + 100 * kDigits.length} key Enter`,
                    `${f1} key F1`, `${f1 + 300000} quit`, ''].join('\n');
    fs.writeFileSync(path.join(dir, 'input.script'), script);
    const started = Date.now();
    zank = spawn(path.join(nativeBuild, 'zank'), ['--here', '--script', 'input.script'],
                 { cwd: dir, env: { ...process.env, DISPLAY: xvfb.display }, stdio: 'ignore' });
    const log = path.join(dir, 'ZANK.LOG');
    while (!fs.existsSync(log)) {
      if (zank.exitCode !== null || zank.signalCode !== null) throw new Error('zank ended before its log entry');
      await sleep(20);
    }
    // The script's times count from the program's start, a moment after
    // the process's.
    const seconds = (Date.now() - started - f1) / 1000;
    if (!fs.readFileSync(log, 'latin1').includes('777771')) throw new Error('AUTO played another game');
    return seconds;
  } finally {
    if (zank) await stopProcess(zank);
    await xvfb.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// ---- the tile search in V8 ------------------------------------------------------------
function tileSearch() {
  for (const n of ['13', '18']) {
    const time = (command, args, cwd) => {
      const start = process.hrtime.bigint();
      const r = spawnSync(command, args, { cwd, encoding: 'latin1' });
      if (r.status !== 0) throw new Error(`${command} ${args.join(' ')}: ${r.status}`);
      return [Number(process.hrtime.bigint() - start) / 1e9, r.stdout.split('\n')[0]];
    };
    const [native, result] = time(path.join(nativeBuild, 'kestrin'), ['--solve', n]);
    const [wasm, same] = time(process.execPath, ['--no-experimental-fetch', 'kestrin.js', '--solve', n], site);
    if (same !== result) throw new Error(`kestrin --solve ${n}: "${same}" in V8, "${result}" natively`);
    console.log(`kestrin --solve ${n} (${result}): native ${native.toFixed(2)} s, ` +
                `the page's wasm in V8 (Node.js) ${wasm.toFixed(2)} s`);
  }
}

const server = await serveSite();
try {
  if (process.env.ONLY_IDLE) {
    await idleCpu(server);
  } else {
    if (!process.env.ONLY_AUTO) {
      sizes();
      await firstFrame(server);
      await idleCpu(server);
    }
    const inBrowser = await autoDealInBrowser(server);
    const native = await autoDealNative();
    console.log(`A whole AUTO deal (game 777771, from F1 to its log entry): page ${inBrowser.toFixed(2)} s, ` +
                `native window ${native.toFixed(2)} s`);
    tileSearch();
  }
} finally {
  await server.stop();
}
