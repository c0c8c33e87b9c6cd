// The page: runs the sign maker or the script runner on a fresh instance of the module, draws
// its screen on the canvas, brings it the keys typed on the screen, in the answer field, pasted
// or read from a file, and the pointer as its mouse, and offers the files the run leaves.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  const field = $('answer');
  // What the program waits for, by the moment the front end names (ScreenMoment, then a line).
  const kWaits = [
    'The program waits for a key: press one on the screen or below',
    'The program checks for a key now and then: press one to act',
    'The program reads the mouse: point and click on the screen',
    'Running',
    'Running',
    'The program waits for an answer: type it in the Answer field and press Enter',
  ];
  const kLineWait = 5;
  const kFiles = ['KELDOVAR.BMP', 'KELDOVAR.GET', 'LPT1.PRN'];
  let compiled = null;  // the compiled module, kept between runs once it has loaded
  let current = null;   // the instance of the run that goes on now
  let frame = null;     // the PC's last screen, at its own size
  let title = '';
  let waitText = '';

  const say = (text) => {
    if ($('status').textContent !== text) $('status').textContent = text;
    canvas.setAttribute('aria-label', `The PC screen${title ? `, ${title}` : ''}. ${text}`);
  };

  // ---- The screen: whole multiples where they fit, area-averaged below one time.

  function shape() {
    if (!frame) return { width: canvas.width, height: canvas.height, aspect: 1 };
    const aspect = $('aspect').value === 'monitor' ? (frame.width * 3) / 4 / frame.height : 1;
    return { width: frame.width, height: frame.height, aspect };
  }

  function room() {
    const box = $('screen-box');
    if (document.fullscreenElement === box) return { width: box.clientWidth, height: box.clientHeight };
    const top = box.getBoundingClientRect().top + window.scrollY;
    return { width: box.clientWidth - 16, height: Math.max(window.innerHeight - top - 16, 200) };
  }

  // Weights of the source pixels that each of `to` pixels covers, along one axis of `from`.
  function areaWeights(from, to) {
    const ratio = from / to;
    const weights = [];
    for (let i = 0; i < to; ++i) {
      const start = i * ratio, end = (i + 1) * ratio, taps = [];
      for (let s = Math.floor(start); s < Math.min(Math.ceil(end), from); ++s)
        taps.push(s, (Math.min(end, s + 1) - Math.max(start, s)) / ratio);
      weights.push(taps);
    }
    return weights;
  }

  let averaging = null;  // the weights and buffers of the last downscaled size
  function averaged(width, height) {
    const key = `${frame.width}x${frame.height}>${width}x${height}`;
    if (!averaging || averaging.key !== key)
      averaging = { key, across: areaWeights(frame.width, width), down: areaWeights(frame.height, height),
                    rows: new Float32Array(width * frame.height * 3), out: new ImageData(width, height) };
    const { across, down, rows, out } = averaging;
    const src = frame.data, dst = out.data;
    for (let y = 0; y < frame.height; ++y) {
      const line = y * frame.width * 4;
      for (let x = 0; x < width; ++x) {
        const taps = across[x];
        let r = 0, g = 0, b = 0;
        for (let t = 0; t < taps.length; t += 2) {
          const p = line + taps[t] * 4, w = taps[t + 1];
          r += src[p] * w; g += src[p + 1] * w; b += src[p + 2] * w;
        }
        const q = (y * width + x) * 3;
        rows[q] = r; rows[q + 1] = g; rows[q + 2] = b;
      }
    }
    for (let y = 0; y < height; ++y) {
      const taps = down[y];
      for (let x = 0; x < width; ++x) {
        let r = 0, g = 0, b = 0;
        for (let t = 0; t < taps.length; t += 2) {
          const q = (taps[t] * width + x) * 3, w = taps[t + 1];
          r += rows[q] * w; g += rows[q + 1] * w; b += rows[q + 2] * w;
        }
        const p = (y * width + x) * 4;
        dst[p] = r; dst[p + 1] = g; dst[p + 2] = b; dst[p + 3] = 255;
      }
    }
    return out;
  }

  function draw() {
    const { width, height, aspect } = shape();
    const space = room();
    const fits = Math.min(space.width / width, space.height / (height * aspect));
    const whole = Math.floor(fits);
    if (whole >= 1 || !frame) {
      const scale = Math.max(whole, 1);
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      canvas.className = 'whole';
      canvas.style.width = `${width * scale}px`;
      canvas.style.height = `${Math.round(height * scale * aspect)}px`;
      if (frame) context.putImageData(frame, 0, 0);
      return;
    }
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = Math.floor(width * fits), cssHeight = Math.floor(height * aspect * fits);
    const w = Math.min(width, Math.round(cssWidth * ratio));
    const h = Math.min(height, Math.round(cssHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.className = '';
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    context.putImageData(averaged(w, h), 0, 0);
  }

  let drawQueued = false;
  function drawSoon() {
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(() => { drawQueued = false; draw(); });
  }

  // The module's pixels are in the canvas's byte order already: one copy into the frame's
  // 32-bit view.
  function show(module, pixels, width, height, modeTitle, moment) {
    if (current !== module) return;
    if (!frame || frame.width !== width || frame.height !== height) frame = new ImageData(width, height);
    new Uint32Array(frame.data.buffer).set(pixels);
    title = modeTitle;
    showWait(module, moment);
    drawSoon();
    if (window.firstScreenMs === undefined) window.firstScreenMs = performance.now();
  }

  function showWait(module, moment) {
    if (current !== module) return;
    module.pageMoment = moment;
    waitText = kWaits[moment] || 'Running';
    say(waitText);
  }

  // ---- Input: keys, text, the pointer.

  function input(module = current) {
    if (module && module._page_input_arrived) module._page_input_arrived();
  }

  function pushKey(key, ctrl = false) {
    if (!current) return;
    current.pageKeys.push({ key, ctrl });
    input();
  }

  // Text as keys: each character typed, each line end (CR LF, CR or LF) an Enter.
  function typeText(text) {
    for (const c of text.replace(/\r\n?/g, '\n')) pushKey(c === '\n' ? 'Enter' : c === '\t' ? 'Tab' : c);
  }

  // The answer field: what it holds is typed into the PC as it changes (so soft keyboards and
  // input methods, which send no usable key codes, work); Enter or Send ends the line.
  let sent = '';  // the field's text as the PC has it
  let composing = false;
  function syncField() {
    if (composing) return;
    const was = Array.from(sent), now = Array.from(field.value);
    let same = 0;
    while (same < was.length && same < now.length && was[same] === now[same]) ++same;
    for (let i = was.length; i > same; --i) pushKey('Backspace');
    typeText(now.slice(same).join(''));
    sent = field.value;
  }
  function endLine() {
    composing = false;
    syncField();
    pushKey('Enter');
    field.value = '';
    sent = '';
  }
  function clearField() {
    field.value = '';
    sent = '';
  }
  // Pasted text or a file: its lines answer one after the other; a last line without a line end
  // stays in the field.
  function paste(text) {
    const lines = text.replace(/\r\n?/g, '\n').split('\n');
    lines.forEach((line, i) => {
      field.value += line;
      if (i < lines.length - 1) endLine();
      else syncField();
    });
  }

  const kFieldKeys = new Set(['Escape', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp',
    'PageDown', 'Home', 'End', 'Insert', 'Delete', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8',
    'F9', 'F10', 'F11', 'F12']);
  field.addEventListener('keydown', (event) => {
    if (event.isComposing || event.keyCode === 229) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      endLine();
    } else if (event.key === 'Backspace' && field.value === '') {
      pushKey('Backspace');
    } else if (kFieldKeys.has(event.key) && !(event.shiftKey && event.key === 'Insert')) {
      event.preventDefault();
      pushKey(event.key);
    }
  });
  field.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      event.preventDefault();
      endLine();
    }
  });
  field.addEventListener('input', syncField);
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', () => { composing = false; syncField(); });
  $('input-row').addEventListener('submit', (event) => {
    event.preventDefault();
    endLine();
  });

  // Keys typed on the screen go to the PC; Tab and Shift+Tab still move between the page's
  // controls (the PC's Tab is Ctrl+I), and Ctrl+V and Shift+Insert paste.
  canvas.addEventListener('keydown', (event) => {
    if (event.altKey || event.metaKey || event.key === 'Tab' || !current) return;
    if (event.isComposing || event.keyCode === 229 || event.key === 'Unidentified') return;
    if ((event.ctrlKey && event.key.toLowerCase() === 'v') || (event.shiftKey && event.key === 'Insert')) return;
    pushKey(event.key, event.ctrlKey);
    event.preventDefault();
  });
  document.addEventListener('paste', (event) => {
    if (event.target === $('script') || !current) return;
    event.preventDefault();
    paste(event.clipboardData.getData('text/plain'));
  });

  async function readAnswers(file) {
    if (file && current) paste(await file.text());
  }
  $('open-answers').addEventListener('click', () => $('answers-file').click());
  $('answers-file').addEventListener('change', (event) => {
    readAnswers(event.target.files[0]);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => {
    if (!event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer.files.length) return;
    event.preventDefault();
    document.body.classList.remove('dropping');
    readAnswers(event.dataTransfer.files[0]);
  });

  // The on-screen keys keep the focus where it is, so a phone's keyboard stays up.
  for (const button of $('keys').querySelectorAll('button')) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => pushKey(button.dataset.key));
  }

  // The pointer over the screen is the PC's mouse: the pixel under it, buttons as the driver's
  // (bit 0 left, 1 right, 2 middle); a touch is the left button. Locked, it moves by its motion.
  const kButtonBits = [1, 4, 2];  // by PointerEvent.button: left, middle, right
  function pixelUnder(event) {
    const rect = canvas.getBoundingClientRect();
    const { width, height } = shape();
    return { x: Math.floor(((event.clientX - rect.left) * width) / rect.width),
             y: Math.floor(((event.clientY - rect.top) * height) / rect.height) };
  }
  function pointer(event, pressed, released) {
    if (!current) return;
    const locked = document.pointerLockElement === canvas;
    const at = locked ? { x: event.movementX, y: event.movementY } : pixelUnder(event);
    const queue = current.pageMouse, last = queue[queue.length - 1];
    if (!pressed && !released && last && !last.pressed && !last.released && !locked && !last.relative) {
      last.x = at.x;
      last.y = at.y;
    } else {
      queue.push({ x: at.x, y: at.y, relative: locked, pressed, released });
    }
    input();
  }
  canvas.addEventListener('pointerdown', (event) => {
    if ($('lock').checked && document.pointerLockElement !== canvas) canvas.requestPointerLock();
    canvas.setPointerCapture(event.pointerId);
    pointer(event, kButtonBits[event.button] || 0, 0);
    if (event.pointerType === 'touch') field.focus({ preventScroll: true });
  });
  canvas.addEventListener('pointermove', (event) => pointer(event, 0, 0));
  canvas.addEventListener('pointerup', (event) => pointer(event, 0, kButtonBits[event.button] || 0));
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- Runs.

  function showFailure(text) {
    $('failure-text').textContent = text;
    $('failure').hidden = false;
    say('The program could not load.');
  }

  async function fetchCompiled() {
    const response = await fetch('vorpex.wasm');
    if (!response.ok) throw new Error(`vorpex.wasm: the server answered ${response.status} ${response.statusText}`);
    // A server that gives the wrong type still gives the bytes.
    if ((response.headers.get('Content-Type') || '').startsWith('application/wasm'))
      return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  }

  async function newInstance(options) {
    if (typeof createVorpex !== 'function') throw new Error('vorpex.js did not load');
    if (!compiled) compiled = fetchCompiled().catch((e) => { compiled = null; throw e; });
    let failed;
    const failure = new Promise((_, reject) => { failed = reject; });
    options.instantiateWasm = (imports, done) => {
      compiled.then((m) => WebAssembly.instantiate(m, imports)).then((i) => done(i), failed);
      return {};
    };
    options.onAbort = (what) => failed(new Error(`the module stopped: ${what}`));
    return Promise.race([createVorpex(options), failure]);
  }

  // Scrolls a pane to its end once, at the next frame, however many writes came before it.
  const scrolling = new Set();
  function scrollToEnd(pane) {
    if (scrolling.has(pane)) return;
    scrolling.add(pane);
    requestAnimationFrame(() => {
      scrolling.delete(pane);
      pane.scrollTop = pane.scrollHeight;
    });
  }

  // The object URLs of the files offered now, given back when their links go.
  const offeredUrls = [];

  // A new run's panes: no messages, no files, and the last run's file URLs given back.
  function clearRunPanes() {
    for (const id of ['out', 'err', 'saved']) $(id).textContent = '';
    for (const url of offeredUrls.splice(0)) URL.revokeObjectURL(url);
  }

  async function start() {
    if (current) {
      current.pageStopAsked = true;
      input(current);
    }
    current = null;
    clearRunPanes();
    $('failure').hidden = true;
    clearField();
    const program = $('program').value;
    $('script-pane').hidden = program !== 'script';
    title = '';
    say('Loading the program\u2026');
    const run = {
      pageEnvironment: { VORPEX_ADAPTER: $('adapter').value },
      pageKeys: [],
      pageMouse: [],
      pageStopAsked: false,
      pageText: { 1: '', 2: '' },
      pageWrite: (stream, text) => {
        if (current !== run) return;
        run.pageText[stream] += text;
        const pane = $(stream === 1 ? 'out' : 'err');
        pane.append(text);  // a text node more: the log is not laid out again on every write
        scrollToEnd(pane);
      },
      pageShowScreen: (pixels, width, height, modeTitle, moment) =>
        show(run, pixels, width, height, modeTitle, moment),
    };
    current = run;
    try {
      await newInstance(run);
    } catch (e) {
      if (current === run) {
        current = null;
        showFailure(`The program could not load: ${e.message}.`);
      }
      return;
    }
    if (current !== run) return;
    if (program === 'script') {
      say('Write a script and run it (Ctrl+Enter in the script).');
      return;
    }
    finish(run, await run.ccall('page_run_sign', 'number', [], [], { async: true }));
  }

  async function runScript() {
    if (!current || current.pageRunning) await start();
    const run = current;
    if (!run || run.pageRunning) return;
    run.pageRunning = true;
    clearRunPanes();
    say('Running the script');
    const text = $('script').value;
    finish(run, await run.ccall('page_run_script', 'number', ['string'], [text], { async: true }));
  }

  // The last line a run wrote that says something, for a run that left no file.
  function lastWords(run) {
    const lines = (run.pageText[2] + '\n' + run.pageText[1]).split('\n').map((l) => l.trim()).filter(Boolean);
    return lines.length ? lines[lines.length - 1] : '';
  }

  // The files the run left, each with its download link; the picture of a saved sign beside it
  // (the bitmap itself, or the screen as it was for the image array).
  function offer(run) {
    const box = $('saved');
    let offered = 0;
    for (const name of kFiles) {
      let bytes;
      try { bytes = run.FS.readFile(name); } catch (e) { continue; }
      const figure = document.createElement('figure');
      const url = URL.createObjectURL(new Blob([bytes], { type: name.endsWith('.BMP') ? 'image/bmp' : 'application/octet-stream' }));
      offeredUrls.push(url);
      const picture = name.endsWith('.BMP') ? url : name.endsWith('.GET') && frame ? screenPicture() : null;
      if (picture) {
        const img = document.createElement('img');
        // Its size before it is decoded, so that the link below it does not move then.
        const [width, height] = name.endsWith('.BMP') ? bmpSize(bytes) : [frame.width, frame.height];
        img.width = width;
        img.height = height;
        img.src = picture;
        img.alt = name.endsWith('.BMP') ? `The saved sign, ${name}` : `The screen when ${name} was saved`;
        figure.append(img);
      }
      const caption = document.createElement('figcaption');
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.textContent = `Download ${name} (${bytes.length} bytes)`;
      caption.append(link);
      figure.append(caption);
      box.append(figure);
      ++offered;
    }
    if (offered) window.pageOfferedMs = performance.now();
    return offered;
  }

  // A BMP's width and height from its header (a negative height is a top-down picture).
  function bmpSize(bytes) {
    const header = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    return [header.getInt32(18, true), Math.abs(header.getInt32(22, true))];
  }

  function screenPicture() {
    const copy = document.createElement('canvas');
    copy.width = frame.width;
    copy.height = frame.height;
    copy.getContext('2d').putImageData(frame, 0, 0);
    return copy.toDataURL('image/png');
  }

  function finish(run, status) {
    if (current !== run) return;
    current = null;
    if (offer(run)) {
      say(`The program ended (exit status ${status}). Its files are ready below the screen; Start again for another run.`);
      return;
    }
    const words = lastWords(run);
    say(`The program ended without leaving a file (exit status ${status})${words ? `: \u201c${words}\u201d` : ''}. Start again for another run.`);
  }

  // ---- Controls. A selector changes on an explicit choice (its list, opened with Space, Enter
  // or Alt+Down), not on the arrow keys or typed letters that a closed one would take.
  for (const id of ['program', 'adapter', 'aspect']) {
    const select = $(id);
    select.addEventListener('keydown', (event) => {
      if (event.altKey || [' ', 'Enter', 'Tab', 'Escape'].includes(event.key)) return;
      event.preventDefault();
    });
  }
  $('restart').addEventListener('click', start);
  $('retry').addEventListener('click', start);
  $('program').addEventListener('change', start);
  $('adapter').addEventListener('change', start);
  $('aspect').addEventListener('change', draw);
  $('run').addEventListener('click', runScript);
  $('script').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.ctrlKey) {
      event.preventDefault();
      runScript();
    }
  });
  $('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else $('screen-box').requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', draw);
  window.addEventListener('resize', draw);

  // For the page's tests: the PC's last screen at its own size.
  window.pageScreen = () => frame;

  if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
  draw();
  start();
})();
