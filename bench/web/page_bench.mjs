// The large sign (1024 x 768, 33 lines of 115 characters) in the web page against the native
// program, on the same answers. The page's time runs from the last answer (with the key that
// saves the bitmap) to the file offered for download; the native time is the program's whole
// run. Rounds alternate which goes first; the ratio printed is the median of the per-round
// ratios, and every file the page offers is checked against the native one.
//
//   node bench/web/page_bench.mjs [--rounds N] [SITE_DIR [NATIVE_BUILD_DIR]]
//
// SITE_DIR defaults to build-web, NATIVE_BUILD_DIR to build; playwright-core comes from
// tests/web/node_modules (./dev test installs it) and drives the system's Chromium.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

import { chromiumPath, kChromiumArgs, serve } from '../../tests/web/static_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
let rounds = 15;
if (args[0] === '--rounds') {
  rounds = Number(args[1]);
  args.splice(0, 2);
}
const site = path.resolve(args[0] || path.join(root, 'build-web'));
const native = path.resolve(args[1] || path.join(root, 'build'), 'keldovar');
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');

const kLines = Array(33).fill('M'.repeat(115));
const kAnswers = ['3', String(kLines.length), '1,14', ...kLines];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'page-bench-'));

function runNative() {
  const input = kAnswers.join('\n') + '\n\n';
  const env = { ...process.env, VORPEX_DISPLAY: 'none' };
  for (const name of Object.keys(env)) if (name.startsWith('VORPEX_') && name !== 'VORPEX_DISPLAY') delete env[name];
  const started = process.hrtime.bigint();
  execFileSync(native, [], { cwd: work, input, env, stdio: ['pipe', 'ignore', 'inherit'] });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  return { ms, file: fs.readFileSync(path.join(work, 'KELDOVAR.BMP')) };
}

// One run on the page: every answer but the last pasted, then, timed in the page, the last one
// and the save key, until the file is offered.
async function runPage(page) {
  await page.click('#restart');
  await page.evaluate((lines) => {
    const data = new DataTransfer();
    data.setData('text/plain', lines.join('\n') + '\n');
    document.getElementById('answer').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, kAnswers.slice(0, -1));
  await page.waitForFunction((count) => {
    const log = document.getElementById('out').textContent;
    return log.split('\n').length > count && document.getElementById('status').textContent.startsWith('The program waits for an answer');
  }, kAnswers.length - 1, { polling: 10 });
  const ms = await page.evaluate((last) => new Promise((resolve) => {
    window.pageOfferedMs = undefined;
    const started = performance.now();
    const data = new DataTransfer();
    data.setData('text/plain', last + '\n\n');
    document.getElementById('answer').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    const check = () => (window.pageOfferedMs !== undefined ? resolve(window.pageOfferedMs - started) : setTimeout(check, 1));
    check();
  }), kAnswers[kAnswers.length - 1]);
  // The offered file's bytes through its link's URL: the page test covers the download itself,
  // and headless Chromium now and then starts no download for a click on a blob link.
  const bytes = await page.evaluate(async () => {
    const link = document.querySelector('#saved a[download="KELDOVAR.BMP"]');
    const data = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return { ms, file: Buffer.from(bytes, 'base64') };
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const server = await serve(site);
const browser = await chromium.launch({ executablePath: chromiumPath(), args: kChromiumArgs });
try {
  const context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1366, height: 900 } });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  const pageMs = [], nativeMs = [], ratios = [];
  await runPage(page);  // warms the compiled module and the browser up
  for (let round = 0; round < rounds; ++round) {
    let nativeRun, pageRun;
    if (round % 2) {
      pageRun = await runPage(page);
      nativeRun = runNative();
    } else {
      nativeRun = runNative();
      pageRun = await runPage(page);
    }
    if (!pageRun.file.equals(nativeRun.file)) throw new Error(`round ${round}: the page's BMP differs from the native one`);
    pageMs.push(pageRun.ms);
    nativeMs.push(nativeRun.ms);
    ratios.push(pageRun.ms / nativeRun.ms);
  }
  console.log(`large sign (33 lines of 115 characters, 1024 x 768), ${rounds} interleaved rounds`);
  console.log(`page, last answer to file offered: median ${median(pageMs).toFixed(1)} ms`);
  console.log(`native, whole run:                 median ${median(nativeMs).toFixed(1)} ms`);
  console.log(`page / native: median of per-round ratios ${median(ratios).toFixed(2)}x ` +
              `(min ${Math.min(...ratios).toFixed(2)}x, max ${Math.max(...ratios).toFixed(2)}x)`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
