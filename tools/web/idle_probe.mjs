// Where an idle page's time goes: for each idle state of tools/web/measure.mjs
// the CPU of each of the browser's processes (by kind), and what the page did
// meanwhile (the program's wake-ups, frames presented and pixels converted,
// canvas redraws, audio buffers).  Run by tools/web_idle_probe.sh.
import fs from 'node:fs';
import { openBrowser, openGame, serveSite } from '../../tests/web/support.mjs';
import { idleCases, kEmptyPage } from './idle_cases.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// CPU seconds of the browser's processes by kind (browser, renderer, gpu,
// audio, network, other utility).
function cpuByKind(profile) {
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
      out[kind] = (out[kind] || 0) + (Number(fields[11]) + Number(fields[12])) / 100;
    } catch {
      // the process ended meanwhile
    }
  }
  return out;
}

const seconds = Number(process.env.IDLE_SECONDS || 20);
const settle = Number(process.env.IDLE_SETTLE || 20);
const only = process.env.ONLY_CASE;
const server = await serveSite();
try {
  for (const [url, what, setUp] of idleCases) {
    if (only && !what.includes(only)) continue;
    const browser = await openBrowser();
    try {
      const { page, profile } = browser;
      // NO_WORKLET=1: the script processor node, as where the browser has
      // no audio worklets.
      if (process.env.NO_WORKLET) await page.addInitScript(() => { delete window.AudioWorkletNode; });
      if (url) {
        await openGame(page, server.url + url);
        if (setUp) await setUp(page);
      } else {
        await page.setContent(kEmptyPage);
      }
      await sleep(settle * 1000);
      const state = () => page.evaluate(() => (window.Module && Module.zk
        ? { ...Module.zk.counts, frames: Module.zk.frames(), buffers: Module.zk.sound.buffers }
        : {}));
      const a = cpuByKind(profile);
      const s0 = await state();
      await sleep(seconds * 1000);
      const b = cpuByKind(profile);
      const s1 = await state();
      const cpu = Object.keys(b).map((k) => `${k} ${(100 * (b[k] - (a[k] || 0)) / seconds).toFixed(2)}`);
      const total = Object.keys(b).reduce((n, k) => n + b[k] - (a[k] || 0), 0);
      const rate = Object.keys(s1).filter((k) => typeof s1[k] === 'number')
        .map((k) => `${k} ${((s1[k] - (s0[k] || 0)) / seconds).toFixed(1)}`);
      console.log(`${what}: ${(100 * total / seconds).toFixed(2)} % of one core (${cpu.join(', ')})`);
      if (rate.length) console.log(`  a second: ${rate.join(', ')}`);
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.stop();
}
