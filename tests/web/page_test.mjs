// End-to-end test of the web page in headless Chromium: a sign typed into the page gives the same
// screen and the same file, byte for byte, as the native program given the same answers.
//
//   node page_test.mjs SITE_DIR NATIVE_BUILD_DIR WORK_DIR
//
// The script runner on the page, given its example script, must print what the native runner
// prints and leave the same printer file. Serves SITE_DIR on 127.0.0.1, drives the system's Chromium (CHROMIUM, else chromium on PATH)
// through playwright-core, and prints what it measured: the transfer size of the page and the
// time to its first screen. Exits 0 when every case passed, 1 when one failed, and 77 (skipped)
// when SITE_DIR holds no web build.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { chromiumPath, kChromiumArgs, serve } from './static_server.mjs';

const [site, native, work] = process.argv.slice(2);
if (!site || !native || !work) {
  console.error('usage: node page_test.mjs SITE_DIR NATIVE_BUILD_DIR WORK_DIR');
  process.exit(2);
}
if (!fs.existsSync(path.join(site, 'vorpex.wasm'))) {
  console.log(`skipped: no web build in ${site} (./dev web makes it; ./dev test too)`);
  process.exit(77);
}
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch (e) {
  console.log(`FAILED: playwright-core is not installed in tests/web (./dev test installs it): ${e.message}`);
  process.exit(1);
}
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// The answers of a sign (mode 1, two lines, colours 1 and 14) and the key that saves it.
const kAnswers = ['1', '2', '1,14', 'HELLO', 'WEB!'];
const kCases = [
  { name: 'any key saves the bitmap', key: 'Enter', stdinKey: '\n', file: 'KELDOVAR.BMP' },
  { name: 'G saves the image array', key: 'g', stdinKey: 'g', file: 'KELDOVAR.GET' },
];

// The native program in its own directory: its file and its last graphics screen as PNG.
function runNative(c) {
  const dir = fs.mkdtempSync(path.join(work, 'native-'));
  execFileSync(path.resolve(native, 'keldovar'), [], {
    cwd: dir,
    input: kAnswers.join('\n') + '\n' + c.stdinKey,
    env: { ...process.env, VORPEX_SCREENSHOT: 'screen.png', VORPEX_DISPLAY: 'none' },
    stdio: ['pipe', 'ignore', 'inherit'],
  });
  return { file: fs.readFileSync(path.join(dir, c.file)), screen: fs.readFileSync(path.join(dir, 'screen.png')) };
}

// Pixels of the page's screen (at its own size, before scaling) that differ from the PNG, or -1
// when the sizes differ.
async function screenDifference(page, png) {
  return page.evaluate(async (dataUrl) => {
    const picture = new Image();
    picture.src = dataUrl;
    await picture.decode();
    const screen = window.pageScreen();
    if (!screen || picture.width !== screen.width || picture.height !== screen.height) return -1;
    const scratch = new OffscreenCanvas(picture.width, picture.height);
    const context = scratch.getContext('2d');
    context.drawImage(picture, 0, 0);
    const want = context.getImageData(0, 0, picture.width, picture.height).data;
    const got = screen.data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== got[i] || want[i + 1] !== got[i + 1] || want[i + 2] !== got[i + 2]) ++differing;
    return differing;
  }, 'data:image/png;base64,' + png.toString('base64'));
}

// The program waits for a typed answer: the status says so.
async function waitForAnswerWait(status) {
  await waitFor('the question', async () => (await status.textContent()).startsWith('The program waits for an answer'));
}

async function waitFor(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const kDesktop = { viewport: { width: 1024, height: 900 } };
const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

async function openPage(browser, url, device = kDesktop) {
  const context = await browser.newContext({ acceptDownloads: true, ...device });
  const page = await context.newPage();
  await page.goto(url);
  return { context, page, status: page.locator('#status') };
}

// The file the page offers under this name, as downloaded.
async function download(page, name) {
  const link = page.locator(`#saved a[download="${name}"]`);
  await link.waitFor({ timeout: 20000 });
  const [file] = await Promise.all([page.waitForEvent('download'), link.click()]);
  const saved = path.join(work, `page-${name}`);
  await file.saveAs(saved);
  return fs.readFileSync(saved);
}

function expectSameFile(name, got, want) {
  if (!got.equals(want))
    throw new Error(`${name} from the page (${got.length} bytes) differs from the native one (${want.length} bytes)`);
}

async function runSignCase(browser, url, c) {
  const native = runNative(c);
  const started = Date.now();
  const { context, page, status } = await openPage(browser, url);
  const firstScreen = await waitFor('the first screen', () => page.evaluate(() => window.firstScreenMs));
  const canvas = page.locator('#screen');
  for (const answer of kAnswers) {
    await waitForAnswerWait(status);
    await canvas.pressSequentially(answer);
    await canvas.press('Enter');
  }
  // The sign is on the screen when the canvas shows what the native program's screenshot shows.
  let difference = -2;
  await waitFor('the sign on the screen', async () => (difference = await screenDifference(page, native.screen)) === 0, 20)
    .catch((e) => { throw new Error(`${e.message}: ${difference} pixels differ from the native screen`); });
  await page.screenshot({ path: path.join(work, `page-${c.file}.png`) });
  await canvas.press(c.key);
  const got = await download(page, c.file);
  const resources = await page.evaluate(() =>
    performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .reduce((sum, r) => sum + (r.encodedBodySize || 0), 0));
  await context.close();
  expectSameFile(c.file, got, native.file);
  return `${c.file} and the screen match the native program (page ${resources} bytes transferred, ` +
         `first screen after ${firstScreen.toFixed(0)} ms, case ${((Date.now() - started) / 1000).toFixed(1)} s)`;
}

// A phone: each answer tapped into the answer field and typed with insertText (input events, no
// key codes), sent with the Send button; the on-screen Enter saves. The live log holds the next
// question after the first answer.
async function runPhoneCase(browser, url) {
  const native = runNative(kCases[0]);
  const { context, page, status } = await openPage(browser, url, kPhone);
  const log = page.locator('[role="log"][aria-live="polite"]');
  for (const [i, answer] of kAnswers.entries()) {
    await waitForAnswerWait(status);
    await page.tap('#answer');
    await page.keyboard.insertText(answer);
    await page.tap('#send');
    if (i === 0)
      await waitFor('the second question in the live log', async () => (await log.textContent()).includes('Number of lines in message?'));
  }
  await waitFor('the sign', async () => (await screenDifference(page, native.screen)) === 0);
  await page.tap('#keys button[data-key="Enter"]');
  const got = await download(page, 'KELDOVAR.BMP');
  const scrolled = await page.evaluate(() => window.scrollY);
  await page.screenshot({ path: path.join(work, 'page-phone.png') });
  await context.close();
  expectSameFile('KELDOVAR.BMP', got, native.file);
  return `the BMP matches the native one; the log held the second question; scrolled ${scrolled} px`;
}

// The answers pasted into the field with Ctrl+V, then Enter saves the bitmap.
async function runPasteCase(browser, url) {
  const native = runNative(kCases[0]);
  const { context, page, status } = await openPage(browser, url);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  await waitForAnswerWait(status);
  await page.evaluate((text) => navigator.clipboard.writeText(text), kAnswers.join('\r\n') + '\r\n');
  await page.focus('#answer');
  await page.keyboard.press('Control+V');
  await waitFor('the sign', async () => (await screenDifference(page, native.screen)) === 0);
  await page.keyboard.press('Enter');
  const got = await download(page, 'KELDOVAR.BMP');
  await context.close();
  expectSameFile('KELDOVAR.BMP', got, native.file);
  return 'the BMP matches the native one';
}

// The wasm request aborted: the page says it could not load within 10 s, and Retry recovers.
async function runLoadFailureCase(browser, url) {
  const blocked = await browser.newContext({ ...kDesktop, serviceWorkers: 'block' });
  const tab = await blocked.newPage();
  await tab.route('**/vorpex.wasm', (route) => route.abort());
  const started = Date.now();
  await tab.goto(url);
  const failure = tab.locator('#failure');
  await failure.waitFor({ state: 'visible', timeout: 10000 });
  const seconds = (Date.now() - started) / 1000;
  const text = await failure.textContent();
  if (!/could not load/.test(text)) throw new Error(`the failure says ${JSON.stringify(text)}`);
  await tab.unroute('**/vorpex.wasm');
  await tab.click('#retry');
  await waitForAnswerWait(tab.locator('#status'));
  await blocked.close();
  return `"${text.trim().slice(0, 60)}..." after ${seconds.toFixed(1)} s; Retry started the program`;
}

// A click on the screen at a pixel is where MousePickPoint picks, in mode 14 (640 x 480).
async function runMouseCase(browser, url) {
  const { context, page, status } = await openPage(browser, url);
  await page.selectOption('#program', 'script');
  await waitFor('the script runner', async () => (await status.textContent()).startsWith('Write a script'));
  await page.fill('#script', 'SetScreenMode 14 15 0 0\nMousePickPoint\n');
  await page.click('#run');
  await waitFor('the mouse wait', async () => (await status.textContent()).startsWith('The program reads the mouse'));
  const box = await page.locator('#screen').boundingBox();
  await page.mouse.click(box.x + (320.5 * box.width) / 640, box.y + (240.5 * box.height) / 480);
  const shown = await waitFor('the pick', async () => {
    const text = await page.textContent('#out');
    return /x=-?\d+ y=-?\d+/.test(text) && text;
  });
  await context.close();
  const [, x, y] = shown.match(/x=(-?\d+) y=(-?\d+)/).map(Number);
  if (Math.abs(x - 320) > 1 || Math.abs(y - 240) > 1) throw new Error(`the pick printed ${JSON.stringify(shown)}`);
  return `printed ${JSON.stringify(shown.trim())}`;
}

// Once the service worker has the files, a reload offline still starts the program.
async function runOfflineCase(browser, url) {
  const { context, page, status } = await openPage(browser, url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
  });
  await waitForAnswerWait(status);
  await context.setOffline(true);
  await page.reload();
  await waitForAnswerWait(status);
  await context.close();
  return 'the reload offline reached the first question';
}

// The page's example script in its script runner and in the native one.
async function runScriptCase(browser, url) {
  const { context, page, status } = await openPage(browser, url);
  await page.selectOption('#program', 'script');
  await waitFor('the script runner', async () => (await status.textContent()).startsWith('Write a script'));
  const script = await page.inputValue('#script');
  const dir = fs.mkdtempSync(path.join(work, 'native-script-'));
  const want = execFileSync(path.resolve(native, 'vorpex'), [], {
    cwd: dir, input: script, env: { ...process.env, VORPEX_DISPLAY: 'none' }, stdio: ['pipe', 'pipe', 'inherit'],
  }).toString();
  await page.click('#run');
  const printed = await download(page, 'LPT1.PRN');
  const shown = await page.textContent('#out');
  await page.screenshot({ path: path.join(work, 'page-script.png') });
  await context.close();
  if (shown !== want) throw new Error(`the page printed ${JSON.stringify(shown)}, the native runner ${JSON.stringify(want)}`);
  expectSameFile('LPT1.PRN', printed, fs.readFileSync(path.join(dir, 'LPT1.PRN')));
  return `its output and LPT1.PRN (${printed.length} bytes) match the native runner`;
}

// A script whose second line fails: the failure is caught in the operation, told again as the
// line's fault by the runner, and the page shows what the native runner says, with its status.
async function runScriptFaultCase(browser, url) {
  const script = 'SetScreenMode 18 1 0 0\n.mouse nosuchfile.txt\nSetScreenMode 3 1 0 0\n';
  const dir = fs.mkdtempSync(path.join(work, 'native-fault-'));
  const want = spawnSync(path.resolve(native, 'vorpex'), [], {
    cwd: dir, input: script, env: { ...process.env, VORPEX_DISPLAY: 'none' },
  });
  const { context, page, status } = await openPage(browser, url);
  await page.selectOption('#program', 'script');
  await waitFor('the script runner', async () => (await status.textContent()).startsWith('Write a script'));
  await page.fill('#script', script);
  await page.click('#run');
  const said = await waitFor('the end of the script', async () => {
    const text = await status.textContent();
    return text.includes('exit status') && text;
  });
  const shown = await page.textContent('#err');
  await context.close();
  if (shown !== want.stderr.toString()) throw new Error(`the page said ${JSON.stringify(shown)}, the native runner ${JSON.stringify(want.stderr.toString())}`);
  if (!said.includes(`exit status ${want.status})`)) throw new Error(`the status says "${said}", the native status is ${want.status}`);
  return `"${shown.trim()}", exit status ${want.status}, as the native runner`;
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  args: kChromiumArgs,
});
let passed = 0, failed = 0;
try {
  const cases = kCases.map((c) => [c.name, () => runSignCase(browser, url, c)]);
  cases.push(['the script runner runs the example script', () => runScriptCase(browser, url)],
             ['a failing script line is told as natively', () => runScriptFaultCase(browser, url)],
             ['a phone answers through the answer field', () => runPhoneCase(browser, url)],
             ['a paste answers the questions', () => runPasteCase(browser, url)],
             ['a wasm that cannot load is reported and retried', () => runLoadFailureCase(browser, url)],
             ['a click on the screen is the mouse pick', () => runMouseCase(browser, url)],
             ['a reload offline works', () => runOfflineCase(browser, url)]);
  if (process.env.PAGE_TEST_ONLY) cases.splice(0, cases.length, ...cases.filter(([n]) => n.includes(process.env.PAGE_TEST_ONLY)));
  for (const [name, run] of cases) {
    try {
      console.log(`ok: ${name}: ${await run()}`);
      ++passed;
    } catch (e) {
      console.log(`FAILED: ${name}: ${e.message}`);
      ++failed;
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
