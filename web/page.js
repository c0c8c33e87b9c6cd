// The page: runs the sign maker or the script runner on a fresh instance of the module, draws
// its screen on the canvas, sends the keys typed there and offers the files it leaves.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  // What the program waits for, by the moment the machine names (ScreenMoment).
  const kWaits = [
    'Waiting for the keyboard: type the answer and press Enter, or press a key',
    'Waiting for a key: press one on the screen',
    'Reading the mouse',
    'Running',
  ];
  const kFiles = ['KELDOVAR.BMP', 'KELDOVAR.GET', 'LPT1.PRN'];
  let compiled = null;  // the compiled module, kept between runs
  let current = null;   // the instance that runs now
  let image = null;

  const say = (text) => { $('status').textContent = text; };

  // The screen as large as the window allows, each PC pixel a square.
  function fit() {
    const box = $('screen-box');
    const top = box.getBoundingClientRect().top + window.scrollY;
    const width = box.clientWidth - 16;
    const height = Math.max(window.innerHeight - top - 16, 200);
    const scale = Math.max(Math.min(width / canvas.width, height / canvas.height), 0.25);
    canvas.style.width = `${Math.floor(canvas.width * scale)}px`;
    canvas.style.height = `${Math.floor(canvas.height * scale)}px`;
  }

  function show(pixels, width, height, title) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      fit();
    }
    const rgba = image.data;
    for (let i = 0, j = 0; i < pixels.length; ++i, j += 4) {
      const p = pixels[i];
      rgba[j] = (p >>> 16) & 255;
      rgba[j + 1] = (p >>> 8) & 255;
      rgba[j + 2] = p & 255;
      rgba[j + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    $('mode-title').textContent = title;
    if (window.firstScreenMs === undefined) window.firstScreenMs = performance.now();
  }

  function offer(module) {
    const links = $('downloads');
    for (const name of kFiles) {
      let bytes;
      try { bytes = module.FS.readFile(name); } catch (e) { continue; }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      link.download = name;
      link.textContent = `Download ${name} (${bytes.length} bytes)`;
      links.append(link);
    }
    return links.querySelector('a');
  }

  async function start() {
    if (current) current.pageStopAsked = true;
    for (const id of ['out', 'err', 'downloads']) $(id).textContent = '';
    const program = $('program').value;
    $('script-pane').hidden = program !== 'script';
    say('Loading the program\u2026');
    compiled = compiled || WebAssembly.compileStreaming(fetch('vorpex.wasm'));
    const module = await createVorpex({
      pageEnvironment: { VORPEX_ADAPTER: $('adapter').value },
      pageKeys: [],
      pageStopAsked: false,
      pageWrite: (stream, text) => { $(stream === 1 ? 'out' : 'err').textContent += text; },
      pageShowScreen: (pixels, width, height, title) => {
        if (current === module) show(pixels, width, height, title);
      },
      pageShowWait: (moment) => { if (current === module) say(kWaits[moment] || 'Running'); },
      instantiateWasm: (imports, done) => {
        compiled.then((m) => WebAssembly.instantiate(m, imports)).then((i) => done(i));
        return {};
      },
    });
    current = module;
    if (program === 'script') {
      say('Write a script and run it (Ctrl+Enter in the script).');
      return;
    }
    canvas.focus();
    finish(module, await module.ccall('page_run_sign', 'number', [], [], { async: true }));
  }

  async function runScript() {
    const module = current;
    if (!module || module.pageRunning) return start().then(runScript);
    module.pageRunning = true;
    for (const id of ['out', 'err', 'downloads']) $(id).textContent = '';
    say('Running the script');
    canvas.focus();
    const text = $('script').value;
    finish(module, await module.ccall('page_run_script', 'number', ['string'], [text],
                                      { async: true }));
  }

  function finish(module, status) {
    if (current !== module) return;
    const link = offer(module);
    const files = link ? ' Its files are ready below.' : '';
    say(`The program ended (exit status ${status}).${files} Start again for another run.`);
    if (link) link.focus();
    current = null;
  }

  // Keys typed on the screen go to the PC; Tab and Shift+Tab still move between the page's
  // controls (the PC's Tab is Ctrl+I).
  canvas.addEventListener('keydown', (event) => {
    if (event.altKey || event.metaKey || event.key === 'Tab' || !current) return;
    current.pageKeys.push({ key: event.key, ctrl: event.ctrlKey });
    event.preventDefault();
  });
  $('restart').addEventListener('click', start);
  $('program').addEventListener('change', start);
  $('adapter').addEventListener('change', start);
  $('run').addEventListener('click', runScript);
  $('script').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.ctrlKey) {
      event.preventDefault();
      runScript();
    }
  });
  window.addEventListener('resize', fit);
  fit();
  start();
})();
