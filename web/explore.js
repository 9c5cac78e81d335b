// Exploring on the page, as explore does on the desktop: the explorer, its
// keys, the colour cycle and the picture file come from the explorer module
// (the same code as explore's, compiled to WebAssembly); this script only
// hands it the input, keeps the history, hands the rows of each view out to
// the drawing workers in passes (8x8 blocks, then 4, 2 and single pixels)
// and paints.
//
// The address's fragment is the view line: a zoom or a key's move adds a
// history entry, a drag and a held key's repeats are one entry each, and
// Back (the browser's, or Backspace) shows the entry before exactly. The
// browser ignores history changes made faster than about 200 in 10 s, so the
// address changes at most once every HISTORY_MS: moves that keep coming
// faster share entries, as they share steps back in the view model. The
// line carries the cap and the colours; of the rotation, only the one a link
// opened with, until the first move. Copy link adds the rotation shown.
//
// Exploring starts from a link with a view line, from the Explore button
// above the screen, or from a wheel, drag or double-click on a program's
// finished picture.
//
// window.fractals gains: view (the line shown), drawn (the line whose
// picture is finished on the canvas), drawingMilliseconds (from the view's
// first row handed out to its last counted), workers, rotations (of the
// colours shown, since the ramp), saved and savedRotations (the name of the
// last PNG saved and the rotation of its colours); phase is "exploring"
// meanwhile.
'use strict';

(() => {
  const WIDTH = 320;
  const HEIGHT = 200;
  const BLOCKS = [8, 4, 2, 1];
  const BATCHES_IN_FLIGHT = 2;  // per worker, so that none waits for its next rows
  // A batch is this share of a worker's part of the rows still to hand out:
  // long batches while there are many, single rows at the end, so that all
  // the workers finish together.
  const BATCHES_PER_WORKER = 4;
  const MOST_WORKERS = 8;
  const WHEEL_STEP = 50;      // pixels of wheel movement that make a zoom
  const DOUBLE_TAP_MS = 500;
  const TAP_SLOP = 8;         // screen pixels a tap may move
  const HISTORY_MS = 100;     // between changes of the address

  const byId = (id) => document.getElementById(id);
  const canvas = byId('screen');
  const context = canvas.getContext('2d');
  const state = window.fractals;
  const page = window.fractalsPage;

  let explorer = null;  // the promise of the page's instance
  let module = null;    // the instance, once made
  let exploring = false;
  let workers = [];
  const indices = new Uint8Array(WIDTH * HEIGHT);
  const image = new ImageData(WIDTH, HEIGHT);
  // The image's pixels and the palette's colours, one RGBA value each, so
  // that a pixel is one store.
  const imagePixels = new Uint32Array(image.data.buffer);
  const imageColours = new Uint32Array(256);
  const imageColourBytes = new Uint8Array(imageColours.buffer);
  let dirty = false;
  let frameRequest = 0;
  let retraceEpoch = 0;
  let retraces = 0;
  let drawnWhenLeft = -1;  // the drawing abandoned on leaving, never to be kept

  const drawing = { number: 0, line: null, plane: true, pass: 0, queue: [], left: 0, rows: [], finished: false, failed: null };

  function workerCount() {
    const asked = Number(new URLSearchParams(location.search).get('workers'));
    if (Number.isInteger(asked) && asked >= 1 && asked <= 64) return asked;
    return Math.max(1, Math.min(navigator.hardwareConcurrency || 1, MOST_WORKERS));
  }

  function loadExplorer() {
    if (explorer === null) {
      explorer = page.loadScript(page.simd ? 'explorer-simd.js' : 'explorer.js')
        .then(() => createExplorer({
          print: (text) => console.log(text),
          printErr: (text) => console.error(text),
        }))
        .then((made) => {
          module = made;
          return made;
        });
      explorer.catch(() => { explorer = null; });
    }
    return explorer;
  }

  const WORKER_SCRIPT = 'drawing-worker.js';

  // Why a worker stopped: a script that could not be loaded (404, a proxy, a
  // content-security rule) brings a bare error event, without a message.
  const workerProblem = (event) => event.message || `${WORKER_SCRIPT} could not be loaded`;

  function startWorkers() {
    if (workers.length > 0) return;
    state.workers = workerCount();
    for (let i = 0; i < state.workers; ++i) {
      const worker = { thread: new Worker(page.simd ? `${WORKER_SCRIPT}?simd` : WORKER_SCRIPT), inFlight: 0 };
      // A worker let go may still have told something on its way out.
      const current = () => workers.includes(worker);
      worker.thread.onmessage = (event) => {
        if (event.data.error !== undefined) {
          if (current()) workersFailed(event.data.error);
        } else if (event.data.drawing < 0) {
          drawnRowsCounted(worker, event.data);
        } else {
          rowsCounted(worker, event.data);
        }
      };
      worker.thread.onerror = (event) => {
        event.preventDefault();
        if (current()) workersFailed(workerProblem(event));
      };
      workers.push(worker);
    }
  }

  // The drawing cannot go on: the workers are let go, the drawing says why
  // and stops; the next view is drawn by workers made afresh.
  function workersFailed(why) {
    for (const worker of workers) worker.thread.terminate();
    workers = [];
    drawnSave.fail(new Error(why));
    if (drawing.failed !== null) return;
    drawing.failed = why;
    drawing.queue = [];
    drawing.pass = BLOCKS.length - 1;  // no more passes handed out
    console.error(`drawing worker: ${why}`);
    if (exploring) tellView(`the drawing failed: ${why}`);
  }

  // Drawing: the rows of each pass handed out in turn, a few at a time, as
  // workers come free. The next pass is handed out as soon as the last one's
  // rows all are, so no worker waits for another to finish a pass; a row is
  // shown in the blocks of the finest pass handed out so far, which never
  // cover a row counted below it.

  // A counted row as blocks: each of its every block-th colours repeated
  // over a block's width, on the block's lines from the row down.
  function showBlocks(colours, block, row) {
    const first = row * WIDTH;
    if (block === 1) {
      indices.set(colours, first);
    } else {
      for (let col = 0; col < WIDTH; col += block) indices.fill(colours[col], first + col, first + col + block);
    }
    for (let y = row + 1; y < row + block; ++y) indices.copyWithin(y * WIDTH, first, first + WIDTH);
    dirty = true;
  }

  // The pass's new rows, and the finer blocks of the rows already counted.
  function queuePass() {
    const block = BLOCKS[drawing.pass];
    drawing.queue = [];
    for (let row = 0; row < HEIGHT; row += block) {
      if (block < BLOCKS[0] && row % (2 * block) === 0) {
        if (drawing.rows[row] !== undefined) showBlocks(drawing.rows[row], block, row);
      } else {
        drawing.queue.push(row);
      }
    }
    drawing.left += drawing.queue.length;
  }

  const lastPass = () => !drawing.plane || drawing.pass === BLOCKS.length - 1;

  // The rows of the passes after this one: each halves the blocks' height.
  const rowsAfter = (pass) => (pass + 1 < BLOCKS.length ? HEIGHT / BLOCKS[pass + 1] / 2 + rowsAfter(pass + 1) : 0);

  // The rows of a batch, when toHandOut are left to hand out.
  const batchRows = (toHandOut) => Math.max(1, Math.ceil(toHandOut / (workers.length * BATCHES_PER_WORKER)));

  function nextBatch() {
    return drawing.queue.splice(0, batchRows(drawing.queue.length + (drawing.plane ? rowsAfter(drawing.pass) : 0)));
  }

  // The view's rows first, then those of a PNG drawn at its own size.
  function feedWorkers() {
    for (const worker of workers) {
      while (worker.inFlight < BATCHES_IN_FLIGHT) {
        if (drawing.queue.length === 0 && !lastPass()) {
          drawing.pass += 1;
          queuePass();
          continue;
        }
        let message;
        if (drawing.queue.length > 0) {
          message = { drawing: drawing.number, line: drawing.line, rows: nextBatch() };
        } else if (drawnSave.queue.length > 0) {
          const { number, line, width, height } = drawnSave;
          message = { drawing: -number, line, rows: nextDrawnBatch(), width, height };
        } else {
          break;
        }
        worker.thread.postMessage(message);
        ++worker.inFlight;
      }
    }
  }

  // line: the view's line as the workers count it, without its colours.
  function draw(line) {
    startWorkers();
    drawing.number += 1;
    drawing.failed = null;
    drawing.line = line;
    drawing.plane = module._WebHasPlane() !== 0;
    drawing.pass = 0;
    drawing.rows = new Array(HEIGHT);
    drawing.left = 0;
    drawing.finished = false;
    drawing.startedAt = performance.now();
    if (drawing.plane) {
      queuePass();
    } else {
      drawing.queue = [-1];
      drawing.left = 1;
    }
    feedWorkers();
  }

  function rowsCounted(worker, { drawing: number, rows, colours }) {
    --worker.inFlight;
    if (number !== drawing.number || !exploring) {
      feedWorkers();
      return;
    }
    if (rows[0] < 0) {
      indices.set(colours);
      dirty = true;
    } else {
      rows.forEach((row, i) => {
        drawing.rows[row] = colours.subarray(i * WIDTH, (i + 1) * WIDTH);
        showBlocks(drawing.rows[row], BLOCKS[drawing.pass], row);
      });
    }
    drawing.left -= rows.length;
    feedWorkers();
    if (drawing.left === 0 && drawing.queue.length === 0 && lastPass()) {
      drawing.finished = true;
      state.drawingMilliseconds = performance.now() - drawing.startedAt;
      colourPicture();
      tellView();
      saveWaiting();
    }
  }

  // A PNG drawn at a size of its own, as snapshot's --size draws it: its
  // rows, numbered apart from the view's drawings (negative), handed out in
  // batches of at most a megabyte of colours.
  const drawnSave = { number: 0, line: null, width: 0, height: 0, queue: [], left: 0, picture: null, done: () => {}, fail: () => {} };

  function nextDrawnBatch() {
    return drawnSave.queue.splice(0, Math.max(1, Math.min(batchRows(drawnSave.queue.length), Math.floor((1 << 20) / drawnSave.width))));
  }

  // line: the view's line as the workers count it.
  function drawnAt(line, width, height) {
    return new Promise((resolve, reject) => {
      const stop = () => { drawnSave.queue = []; drawnSave.done = () => {}; drawnSave.fail = () => {}; };
      Object.assign(drawnSave, {
        number: drawnSave.number + 1, line, width, height,
        queue: Array.from({ length: height }, (_, row) => row), left: height, picture: new Uint8Array(width * height),
        done: () => { stop(); resolve(drawnSave.picture); },
        fail: (error) => { stop(); reject(error); },
      });
      feedWorkers();
    });
  }

  function drawnRowsCounted(worker, { drawing: number, rows, colours }) {
    --worker.inFlight;
    if (-number === drawnSave.number) {
      rows.forEach((row, i) => drawnSave.picture.set(colours.subarray(i * drawnSave.width, (i + 1) * drawnSave.width), row * drawnSave.width));
      drawnSave.left -= rows.length;
      if (drawnSave.left === 0) drawnSave.done();
    }
    feedWorkers();
  }

  // Painting, once a frame, with the colours cycled as many retraces as passed.

  function paint(now) {
    frameRequest = 0;
    if (!exploring) return;
    const passed = Math.floor((now - retraceEpoch) / module._WebRetraceMilliseconds());
    for (; retraces < passed; ++retraces) module._WebAtRetrace();
    if (dirty || state.rotations !== module._WebRotations()) {
      const palette = module.HEAPU8.subarray(module._WebPalette(), module._WebPalette() + 768);
      for (let colour = 0; colour < 256; ++colour) {
        imageColourBytes.set(palette.subarray(3 * colour, 3 * colour + 3), 4 * colour);
        imageColourBytes[4 * colour + 3] = 255;
      }
      for (let i = 0; i < indices.length; ++i) imagePixels[i] = imageColours[indices[i]];
      context.putImageData(image, 0, 0);
      state.rotations = module._WebRotations();
      dirty = false;
    }
    // Told once the finished picture is on the canvas, in its colours.
    if (drawing.finished) state.drawn = state.view;
    frameRequest = requestAnimationFrame(paint);
  }

  // The view: shown in the address, the header and the status line.

  const text = (pointer) => module.UTF8ToString(pointer);

  let lastSaid = '';  // said until the view changes
  function tellView(said) {
    if (said !== undefined) lastSaid = said;
    const name = text(module._WebProgramName());
    page.showViewer(name);
    let progress = 'drawing…';
    if (drawing.finished) progress = 'drawn.';
    else if (drawing.failed !== null) progress = 'not drawn.';
    const limit = module._WebAtZoomLimit() !== 0 ? ', the limit' : '';
    // A message may end a sentence of its own.
    const sentence = lastSaid.endsWith('.') ? lastSaid : `${lastSaid}.`;
    byId('status').textContent = `${text(module._WebZoomText())}${limit}, ${progress}`
      + (lastSaid ? ` ${sentence[0].toUpperCase()}${sentence.slice(1)}` : '') + ' Press H for the keys.';
    byId('save-png').disabled = !drawing.finished;
  }

  // The address: the line of the view shown, written into the history at
  // most once every HISTORY_MS, each write in an entry of its own (push) or
  // in the latest one. Entries wait their turn, a few at most: a step made
  // when they are that many takes the place of the last, in its entry.
  const addressesWaiting = [];  // { line, push }, oldest first
  const MOST_WAITING = 4;
  let addressWritten = -Infinity;
  let addressTimer = 0;

  function writeAddress() {
    const { line, push } = addressesWaiting.shift();
    addressWritten = performance.now();
    if (push) {
      history.pushState({ depth: (history.state?.depth ?? 0) + 1 }, '', `#${line}`);
    } else {
      history.replaceState(history.state, '', `#${line}`);
    }
  }

  function writeAddressInTurn() {
    if (addressTimer !== 0 || addressesWaiting.length === 0) return;
    const wait = addressWritten + HISTORY_MS - performance.now();
    if (wait <= 0) writeAddress();
    if (addressesWaiting.length > 0) {
      addressTimer = setTimeout(() => {
        addressTimer = 0;
        writeAddressInTurn();
      }, wait <= 0 ? HISTORY_MS : wait);
    }
  }

  // Before Back and a copy of the link: the address is the view's now.
  function writeAddressesWaiting() {
    while (addressesWaiting.length > 0) writeAddress();
  }

  function dropAddressesWaiting() {
    clearTimeout(addressTimer);
    addressTimer = 0;
    addressesWaiting.length = 0;
  }

  // The line in an entry of its own (push), unless too many wait and it may
  // join the last (mustPush false), or in the latest entry. True when a step
  // joined the entry before it.
  function followInAddress(line, push, mustPush) {
    const last = addressesWaiting[addressesWaiting.length - 1];
    let joined = false;
    if (last !== undefined && (!push || (!mustPush && addressesWaiting.length >= MOST_WAITING))) {
      last.line = line;
      joined = push;
    } else {
      addressesWaiting.push({ line, push });
    }
    writeAddressInTurn();
    return joined;
  }

  // After a move: a new view is drawn and shown in the address. how: 'step'
  // (an entry of its own), 'held' (a held key's repeat, in the entry of its
  // first press), 'drag-start' or 'drag' (a drag's first move, which makes
  // its entry, and the rest, which replace it). A move that takes the place
  // of the one before in its entry joins it in the view model too, so that
  // Back and the history agree. True when the view changed.
  function moved(how = 'step') {
    const said = text(module._WebMessage());
    const line = text(module._WebViewLine());
    const changed = line !== state.view;
    if (changed) {
      const joined = followInAddress(line, how === 'step' || how === 'drag-start', how === 'drag-start');
      if (how === 'held' || joined) module._WebJoinLastMove();
      showView(line);
    }
    if (said !== '') tellView(said);
    return changed;
  }

  function showView(line) {
    state.view = line;
    state.drawn = null;
    const dropped = text(module._WebDropSaves(0));
    const said = dropped === '' ? '' : `not saved: ${dropped}`;
    // A change of colours alone keeps the picture counted or being counted.
    const counted = text(module._WebCountedLine());
    if (counted !== drawing.line || drawing.number === drawnWhenLeft) draw(counted);
    colourPicture();
    tellView(said);
  }

  // The view's scheme for the picture as it stands (the stretch follows it).
  function colourPicture() {
    module.HEAPU8.set(indices, module._WebPictureBuffer());
    module._WebColourPicture();
    dirty = true;
  }

  // Entering and leaving.

  function enter() {
    page.abandonRun();
    exploring = true;
    state.phase = 'exploring';
    byId('ended').hidden = true;
    byId('explore-tools').hidden = false;
    byId('explore').hidden = true;
    canvas.classList.add('exploring');
    // The colours turn from where they were, one retrace at a time from now.
    retraceEpoch = performance.now();
    retraces = 0;
    dirty = true;
    startWorkers();
    if (frameRequest === 0) frameRequest = requestAnimationFrame(paint);
  }

  function leave() {
    if (!exploring) return;
    exploring = false;
    dropAddressesWaiting();
    drawing.number += 1;
    drawnWhenLeft = drawing.number;
    drawing.queue = [];
    drawing.pass = BLOCKS.length - 1;  // no more passes handed out
    module._WebDropSaves(1);
    state.view = null;
    state.drawn = null;
    byId('explore-tools').hidden = true;
    byId('explore-help').hidden = true;
    byId('explore').hidden = false;
    canvas.classList.remove('exploring');
    if (frameRequest !== 0) cancelAnimationFrame(frameRequest);
    frameRequest = 0;
  }

  // A view line from the address: opened afresh, or Back to the view before.
  function open(line) {
    // Back or a link: the history moved on from the address last written.
    dropAddressesWaiting();
    return loadExplorer().then(() => {
      if (module.ccall('WebGoTo', 'number', ['string'], [line]) === 0) {
        leave();
        page.showList(`That view cannot be shown: ${text(module._WebProblem())}.`);
        return;
      }
      if (!exploring) enter();
      const shown = text(module._WebViewLine());
      if (shown !== line) history.replaceState(history.state, '', `#${shown}`);
      if (shown !== state.view) showView(shown);
    }).catch((error) => {
      page.failed(`The explorer could not be loaded: ${error.message || error}`);
    });
  }

  // From the program's animated drawing: its own view, in an entry of its own.
  function exploreProgram() {
    const name = state.program;
    if (name === null) return Promise.resolve();
    return loadExplorer().then(() => {
      if (exploring) return;
      module.ccall('WebGoTo', 'number', ['string'], [name]);
      const line = text(module._WebViewLine());
      history.pushState({ depth: 0 }, '', `#${line}`);
      enter();
      showView(line);
    });
  }

  // Input: the picture's pixel under a point of the screen.
  function place(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return { x: (clientX - box.left) * WIDTH / box.width, y: (clientY - box.top) * HEIGHT / box.height };
  }
  const columnOf = (at) => Math.min(WIDTH - 1, Math.max(0, Math.floor(at.x)));
  const rowOf = (at) => Math.min(HEIGHT - 1, Math.max(0, Math.floor(at.y)));

  // Input on a program's finished picture starts exploring first.
  const canEnter = () => state.phase === 'cycling' || state.phase === 'ended';
  function whenExploring(action) {
    if (exploring) {
      action();
    } else if (canEnter()) {
      exploreProgram().then(() => { if (exploring) action(); });
    }
  }

  function zoomAt(at, inwards, how = 'step') {
    if (inwards) module._WebZoomIn(columnOf(at), rowOf(at));
    else module._WebZoomOut(columnOf(at), rowOf(at));
    moved(how);
  }

  let wheelMovement = 0;
  canvas.addEventListener('wheel', (event) => {
    if (!exploring && !canEnter()) return;
    event.preventDefault();
    const at = place(event.clientX, event.clientY);
    const movement = event.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? event.deltaY : Math.sign(event.deltaY) * WHEEL_STEP;
    // A notch zooms once, however far the wheel says it moved; a touchpad's
    // small steps add up to one.
    whenExploring(() => {
      wheelMovement += movement;
      if (Math.abs(wheelMovement) < WHEEL_STEP) return;
      zoomAt(at, wheelMovement < 0);
      wheelMovement = 0;
    });
  }, { passive: false });

  // Pointers: one drags (a finger as the mouse), two pinch, and a quick
  // second tap zooms in.
  const pointers = new Map();
  let dragFrom = null;
  let dragging = false;
  let dragMadeEntry = false;
  let pinch = null;
  let lastTap = null;
  let lastPointerType = 'mouse';

  const pinchDistance = () => {
    const [a, b] = [...pointers.values()];
    return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  };
  const pinchCentre = () => {
    const [a, b] = [...pointers.values()];
    return place((a.clientX + b.clientX) / 2, (a.clientY + b.clientY) / 2);
  };

  function endDrag() {
    if (dragging) {
      module._WebEndDrag();
      dragging = false;
    }
    dragMadeEntry = false;
    dragFrom = null;
  }

  canvas.addEventListener('pointerdown', (event) => {
    lastPointerType = event.pointerType;
    if (event.button !== 0 || (!exploring && !canEnter())) return;
    canvas.setPointerCapture(event.pointerId);
    pointers.set(event.pointerId, { clientX: event.clientX, clientY: event.clientY, startX: event.clientX, startY: event.clientY });
    if (pointers.size === 1) {
      dragFrom = place(event.clientX, event.clientY);
    } else if (pointers.size === 2 && exploring) {
      endDrag();
      pinch = { distance: pinchDistance(), steps: 0 };
    }
  });

  canvas.addEventListener('pointermove', (event) => {
    const pointer = pointers.get(event.pointerId);
    if (pointer === undefined) return;
    pointer.clientX = event.clientX;
    pointer.clientY = event.clientY;
    if (pinch !== null && pointers.size === 2) {
      const ratio = pinchDistance() / pinch.distance;
      const steps = Math.trunc(Math.log2(ratio));
      const centre = pinchCentre();
      for (; pinch.steps < steps; ++pinch.steps) zoomAt(centre, true);
      for (; pinch.steps > steps; --pinch.steps) zoomAt(centre, false);
    } else if (dragFrom !== null && pointers.size === 1) {
      const now = place(event.clientX, event.clientY);
      const dx = Math.round(now.x - dragFrom.x);
      const dy = Math.round(now.y - dragFrom.y);
      if (!dragging && dx === 0 && dy === 0) return;
      whenExploring(() => {
        if (dragFrom === null) return;
        module._WebDrag(Math.round(now.x - dragFrom.x), Math.round(now.y - dragFrom.y));
        dragging = true;
        if (moved(dragMadeEntry ? 'drag' : 'drag-start')) dragMadeEntry = true;
      });
    }
  });

  function pointerEnded(event) {
    const pointer = pointers.get(event.pointerId);
    if (pointer === undefined) return;
    pointers.delete(event.pointerId);
    if (pinch !== null) {
      if (pointers.size === 0) pinch = null;
      return;
    }
    const wasDrag = dragging;
    endDrag();
    const still = Math.hypot(event.clientX - pointer.startX, event.clientY - pointer.startY) <= TAP_SLOP;
    if (event.type !== 'pointerup' || event.pointerType !== 'touch' || wasDrag || !still) return;
    const now = performance.now();
    if (lastTap !== null && now - lastTap.time <= DOUBLE_TAP_MS
        && Math.hypot(event.clientX - lastTap.clientX, event.clientY - lastTap.clientY) <= 4 * TAP_SLOP) {
      const at = place(lastTap.clientX, lastTap.clientY);
      lastTap = null;
      whenExploring(() => zoomAt(at, true));
    } else {
      lastTap = { time: now, clientX: event.clientX, clientY: event.clientY };
    }
  }
  canvas.addEventListener('pointerup', pointerEnded);
  canvas.addEventListener('pointercancel', pointerEnded);

  canvas.addEventListener('dblclick', (event) => {
    if (lastPointerType === 'touch') return;
    const at = place(event.clientX, event.clientY);
    whenExploring(() => zoomAt(at, true));
  });

  // Keys: explore's, which the module answers.
  function goBack() {
    writeAddressesWaiting();
    if ((history.state?.depth ?? 0) > 0) {
      history.back();
    } else {
      tellView('this is the first view: there is none before it to go back to');
    }
  }

  const KEY = { NOT_A_KEY: 0, DONE: 1, SHOW_HELP: 2, GO_BACK: 3, SAVE_PNG: 4, COPY_LINK: 5 };

  function pressKey(event) {
    if (!exploring || event.ctrlKey || event.metaKey || event.altKey) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      byId('explore-help').hidden = true;
      return;
    }
    const answer = module.ccall('WebKey', 'number', ['string', 'number', 'number'],
      [event.key, event.shiftKey ? 1 : 0, event.repeat ? 1 : 0]);
    if (answer === KEY.NOT_A_KEY) return;
    event.preventDefault();
    if (answer === KEY.SHOW_HELP) toggleHelp();
    else if (answer === KEY.GO_BACK) goBack();
    else if (answer === KEY.SAVE_PNG) askToSave();
    else if (answer === KEY.COPY_LINK) copyLink();
    else moved(event.repeat ? 'held' : 'step');
  }

  // The help's table comes from the module's, the one explore prints.
  function toggleHelp() {
    const table = byId('explore-keys');
    if (table.rows.length === 0) {
      for (const row of text(module._WebKeysTable()).split('\n').filter((line) => line !== '')) {
        const [keys, action] = row.split('\t');
        const line = table.insertRow();
        line.appendChild(document.createElement('th')).textContent = keys;
        line.insertCell().textContent = action;
      }
    }
    byId('explore-help').hidden = !byId('explore-help').hidden;
  }

  // The link and the picture file.

  // The link to the picture shown: the address's view at the rotation shown.
  function copyLink() {
    writeAddressesWaiting();
    const link = `${location.href.split('#')[0]}#${text(module._WebSaveLine())}`;
    const copied = navigator.clipboard?.writeText(link) ?? Promise.reject(new Error('no clipboard'));
    copied.then(() => tellView('the link is copied'), () => tellView(`the link: ${link}`));
  }

  // S or Save PNG has asked the module for a save of the picture shown.
  function askToSave() {
    if (drawing.finished) saveWaiting();
    else tellView('saving once the picture is drawn');
  }

  // The saves of the picture finished, each in the colours of its line.
  function saveWaiting() {
    for (const line of text(module._WebTakeSaves()).split('\n').filter((saved) => saved !== '')) savePng(line);
  }

  const rotationOf = (line) => Number(/:rotation=(\d+)/.exec(line)?.[1] ?? 0);

  // The PNGs' image data is deflated by a worker of its own, one save after
  // another.
  let deflater = null;
  let saving = Promise.resolve();
  function deflated(rows) {
    if (deflater === null) deflater = new Worker(page.simd ? `${WORKER_SCRIPT}?simd` : WORKER_SCRIPT);
    return new Promise((resolve, reject) => {
      deflater.onmessage = (event) => {
        if (event.data.error === undefined) resolve(event.data.deflated);
        else reject(new Error(event.data.error));
      };
      deflater.onerror = (event) => {
        event.preventDefault();
        deflater.terminate();
        deflater = null;  // made afresh for the next save
        reject(new Error(workerProblem(event)));
      };
      deflater.postMessage({ deflate: rows }, [rows.buffer]);
    });
  }

  // The picture and colours are taken now; the file is made once its image
  // data is deflated (and, at a size of its own, once it is drawn).
  function savePng(line) {
    const size = byId('png-size').value;
    if (size.includes('x')) {
      saveDrawn(line, ...size.split('x').map(Number));
      return;
    }
    const picture = module._WebPictureBuffer();
    module.HEAPU8.set(indices, picture);
    const [scale, aspect] = size.split(',').map(Number);
    const rowsAt = module._WebPngRows(scale, aspect);
    const rows = module.HEAPU8.slice(rowsAt, rowsAt + module._WebPngRowsSize());
    const headAt = module.ccall('WebPngHead', 'number', ['string', 'number', 'number'], [line, scale, aspect]);
    const head = module.HEAPU8.slice(headAt, headAt + module._WebPngSize());
    const name = text(module._WebPictureName(scale, aspect));
    saving = saving.then(() => writePng(rows, head, name, rotationOf(line))).catch(notSaved);
  }

  function saveDrawn(line, width, height) {
    if (!drawing.plane) {
      tellView("not saved: plasma's cloud is drawn at 320×200 only");
      return;
    }
    const counted = drawing.line;
    const name = text(module._WebDrawnPictureName(width, height));
    tellView(`drawing ${name}`);
    saving = saving.then(() => drawnAt(counted, width, height)).then((picture) => {
      const pictureAt = module._WebDrawnPictureBuffer(width, height);
      module.HEAPU8.set(picture, pictureAt);
      const rowsAt = module._WebDrawnPngRows();
      const rows = module.HEAPU8.slice(rowsAt, rowsAt + module._WebPngRowsSize());
      const headAt = module.ccall('WebDrawnPngHead', 'number', ['string'], [line]);
      if (headAt === 0) throw new Error(`the view ${line} could not be read`);
      const head = module.HEAPU8.slice(headAt, headAt + module._WebPngSize());
      return writePng(rows, head, name, rotationOf(line));
    }).catch(notSaved);
  }

  function writePng(rows, head, name, rotations) {
    return deflated(rows).then((data) => {
      const deflatedAt = module._WebDeflatedRows(data.length);
      module.HEAPU8.set(data, deflatedAt);
      const tailAt = module._WebPngTail();
      const tail = module.HEAPU8.slice(tailAt, tailAt + module._WebPngSize());
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([head, tail], { type: 'image/png' }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      state.savedRotations = rotations;
      state.saved = name;
      if (exploring) tellView(`saved ${name}`);
    });
  }

  function notSaved(error) {
    if (exploring) tellView(`not saved: ${error.message || error}`);
  }

  document.addEventListener('keydown', pressKey);
  byId('explore').addEventListener('click', () => { exploreProgram(); });
  byId('copy-link').addEventListener('click', copyLink);
  byId('save-png').addEventListener('click', () => {
    module._WebSave();
    askToSave();
  });
  byId('show-keys').addEventListener('click', toggleHelp);

  state.view = null;
  state.drawn = null;
  state.saved = null;
  // The view drawn again from its first pass, for timing the workers.
  function redraw() {
    if (!exploring) return;
    state.drawn = null;
    draw(drawing.line);
  }

  window.fractalsExplorer = { open, leave, redraw };
})();
