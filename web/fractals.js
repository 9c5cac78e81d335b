// The page: the list of programs, and one program running on the canvas.
// The URL's fragment names the program (#zsqr); an empty one shows the list.
//
// Each run is a fresh instance of the WebAssembly module, compiled once:
// app-simd.js and app-simd.wasm where the browser runs WebAssembly SIMD,
// app.js and app.wasm elsewhere; so too the explorer's module. The two
// builds' scripts differ in more than the module's name (the names of the
// module's imports among them), so each is loaded with its own. The running
// program hands the page its turns through resumeAfter; a run left behind (the list shown, or run again) is simply
// never resumed.
//
// The list of programs comes from the module too: one instance, never run,
// tells their names and what each draws.
//
// window.fractals tells the page's state: program, phase ("starting" until
// the list is known, "list", "loading", "drawing", "cycling", "ended",
// "failed" or "unsupported"), rotations (the palette rotations behind the
// picture on the canvas), drawingMilliseconds, moduleFile (the module the
// page chose) and paused.
//
// On a touch screen a tap on the picture counts as a key. The pause button
// holds the program's turns back until it is pressed again (or a key or a tap
// comes); the drawing's time leaves the held time out.
'use strict';

(() => {
  // The programs' names and what each draws, from the module.
  let lines = new Map();
  const PHASES = ['drawing', 'cycling', 'ended'];
  const LONE_MODIFIERS = new Set([
    'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Super', 'Hyper',
    'CapsLock', 'NumLock', 'ScrollLock', 'Fn', 'FnLock', 'Symbol', 'SymbolLock',
  ]);
  // The function keys stay the browser's (reload, fullscreen, developer
  // tools), as F11 stays the window's on the desktop.
  const BROWSER_KEYS = /^F[0-9]{1,2}$/;
  const WIDTH = 320;
  const HEIGHT = 200;

  const byId = (id) => document.getElementById(id);
  const canvas = byId('screen');
  const context = canvas.getContext('2d');

  const state = {
    program: null, phase: 'starting', rotations: 0, drawingMilliseconds: null, moduleFile: null, paused: false,
  };
  window.fractals = state;

  let compiled = null;  // the promise of the compiled module
  let run = null;       // the run on the canvas

  // Resumes waiters as soon as the browser has done its pending work,
  // without the clamping of nested zero-delay timers.
  const turns = new MessageChannel();
  const waitingForTurn = [];
  turns.port1.onmessage = () => waitingForTurn.shift()();
  const nextTurn = () => new Promise((resolve) => {
    waitingForTurn.push(resolve);
    turns.port2.postMessage(null);
  });

  // A module of one function that makes a 128-bit value: valid exactly where
  // the browser runs WebAssembly SIMD.
  const SIMD_PROBE = new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, // header
    0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7b, // type () -> v128
    0x03, 0x02, 0x01, 0x00, // one function of that type
    0x0a, 0x08, 0x01, 0x06, 0x00, 0x41, 0x00, 0xfd, 0x0f, 0x0b, // i32.const 0, i8x16.splat
  ]);

  // Loads a script of the page's once; resolves when it has run.
  const scripts = new Map();
  function loadScript(source) {
    if (!scripts.has(source)) {
      const loaded = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = source;
        script.onload = resolve;
        script.onerror = () => reject(new Error(`${source} could not be loaded`));
        document.head.append(script);
      });
      loaded.catch(() => scripts.delete(source));
      scripts.set(source, loaded);
    }
    return scripts.get(source);
  }

  function compiledModule() {
    if (compiled === null) {
      const name = window.fractalsPage.simd ? 'app-simd' : 'app';
      const file = `${name}.wasm`;
      state.moduleFile = file;
      const bytes = fetch(file).then((response) => {
        if (!response.ok) throw new Error(`${file}: ${response.status} ${response.statusText}`);
        return response.arrayBuffer();
      });
      compiled = Promise.all([loadScript(`${name}.js`), bytes.then((loaded) => WebAssembly.compile(loaded))])
        .then(([, module]) => module);
      compiled.catch(() => { compiled = null; });
    }
    return compiled;
  }

  // The names and lines of an instance that is never run.
  function listedPrograms(module) {
    return createFractalProgram({
      noInitialRun: true,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((created) => receive(created));
        return {};
      },
    }).then((lister) => new Map(lister.UTF8ToString(lister._WebProgramList())
      .split('\n').filter((line) => line !== '').map((line) => line.split('\t'))));
  }

  // The pause: while on, a promise the program's next turn waits for.
  let pauseLifted = null;
  let liftPause = () => {};

  function setPaused(paused) {
    if (paused === state.paused) return;
    state.paused = paused;
    if (paused) {
      pauseLifted = new Promise((resolve) => { liftPause = resolve; });
    } else {
      pauseLifted = null;
      liftPause();
    }
    byId('pause').textContent = paused ? 'Resume' : 'Pause';
    byId('pause').setAttribute('aria-pressed', String(paused));
    if (run !== null) showStatus();
  }

  const touchScreen = matchMedia('(any-pointer: coarse)').matches;
  const toEnd = touchScreen ? 'tap the picture or press a key' : 'press any key';

  // A drawing's length as people say it: "4.2 ms", "310 ms", "2.35 s".
  function lengthText(milliseconds) {
    if (milliseconds >= 1000) return `${(milliseconds / 1000).toFixed(2)} s`;
    return `${milliseconds < 10 ? milliseconds.toFixed(1) : Math.round(milliseconds)} ms`;
  }

  function showStatus() {
    const texts = {
      loading: () => 'Loading…',
      drawing: () => `Drawing… ${toEnd} to stop.`,
      cycling: () => `Drawn in ${lengthText(state.drawingMilliseconds)}; cycling the palette. `
        + `${toEnd.charAt(0).toUpperCase()}${toEnd.slice(1)} to end.`,
      ended: () => 'Ended.',
    };
    if (!(state.phase in texts)) return;
    byId('status').textContent = state.paused && state.phase !== 'ended' ? 'Paused.' : texts[state.phase]();
  }

  function setPhase(phase, status) {
    state.phase = phase;
    if (status === undefined) {
      showStatus();
    } else {
      byId('status').textContent = status;
    }
    byId('ended').hidden = phase !== 'ended';
    byId('pause').disabled = !(phase === 'drawing' || phase === 'cycling');
  }

  function clearScreen() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, WIDTH, HEIGHT);
    state.rotations = 0;
    state.drawingMilliseconds = null;
  }

  function startRun(name) {
    setPaused(false);
    run = { name, abandoned: false, module: null, heldWhileDrawing: 0 };
    const thisRun = run;
    state.program = name;
    clearScreen();
    setPhase('loading');
    compiledModule().then((module) => {
      if (thisRun.abandoned) return;
      const instance = {
        arguments: [name],
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(module, imports).then((created) => receive(created));
          return {};
        },
        showScreen(pointer, rotations) {
          if (thisRun.abandoned) return;
          const pixels = new Uint8ClampedArray(instance.HEAPU8.buffer, pointer, WIDTH * HEIGHT * 4);
          context.putImageData(new ImageData(pixels, WIDTH, HEIGHT), 0, 0);
          state.rotations = rotations;
        },
        showPhase(phase, drawingMilliseconds) {
          if (thisRun.abandoned) return;
          const shown = PHASES[phase];
          if (shown === 'cycling') state.drawingMilliseconds = drawingMilliseconds - thisRun.heldWhileDrawing;
          setPhase(shown);
          if (shown === 'ended') {
            setPaused(false);
            byId('run-again').focus();
          }
        },
        resumeAfter(milliseconds) {
          if (thisRun.abandoned) return new Promise(() => {});
          const resumed = milliseconds > 0
            ? new Promise((resolve) => setTimeout(resolve, milliseconds))
            : nextTurn();
          return resumed.then(() => {
            if (pauseLifted === null) return undefined;
            const heldFrom = performance.now();
            return pauseLifted.then(() => {
              if (state.phase === 'drawing') thisRun.heldWhileDrawing += performance.now() - heldFrom;
            });
          }).then(() => (thisRun.abandoned ? new Promise(() => {}) : undefined));
        },
      };
      thisRun.module = instance;
      return createFractalProgram(instance);
    }).catch((error) => {
      if (thisRun.abandoned) return;
      setPhase('failed', `The program could not be run: ${error.message || error}`);
    });
  }

  function abandonRun() {
    if (run !== null) run.abandoned = true;
    run = null;
    setPaused(false);
  }

  function running() {
    return run !== null && run.module !== null && (state.phase === 'drawing' || state.phase === 'cycling');
  }

  // A key reaches a paused program at once.
  function pressKeyOfProgram() {
    setPaused(false);
    run.module._WebPressKey();
  }

  function pressKey(event) {
    if (!running()) return;
    if (LONE_MODIFIERS.has(event.key) || BROWSER_KEYS.test(event.key)) return;
    if (!event.ctrlKey && !event.metaKey) event.preventDefault();
    pressKeyOfProgram();
  }

  function showList(notice) {
    window.fractalsExplorer.leave();
    abandonRun();
    state.program = null;
    state.phase = 'list';
    byId('viewer').hidden = true;
    byId('list').hidden = false;
    byId('notice').hidden = notice === null;
    byId('notice').textContent = notice ?? '';
    document.title = 'FixFractals';
  }

  function showViewer(name) {
    byId('list').hidden = true;
    byId('viewer').hidden = false;
    byId('program-name').textContent = name;
    byId('program-line').textContent = lines.get(name);
    const names = [...lines.keys()];
    const at = names.indexOf(name);
    byId('previous').href = `#${names[(at + names.length - 1) % names.length]}`;
    byId('next').href = `#${names[(at + 1) % names.length]}`;
    document.title = `${name} · FixFractals`;
  }

  function showProgram(name) {
    window.fractalsExplorer.leave();
    abandonRun();
    showViewer(name);
    startRun(name);
  }

  function route() {
    let name = location.hash.slice(1);
    try {
      name = decodeURIComponent(name);
    } catch {
      // an undecodable fragment names no program either
    }
    if (name === '') {
      showList(null);
    } else if (lines.has(name)) {
      showProgram(name);
    } else if (name.includes(':') && lines.has(name.slice(0, name.indexOf(':')))) {
      // A view line: explored (explore.js).
      window.fractalsExplorer.open(name);
    } else {
      const shown = name.length > 60 ? `${name.slice(0, 60)}…` : name;
      showList(`There is no program called “${shown}”; here are the ones there are.`);
    }
  }

  function fillList() {
    const list = byId('programs');
    for (const [name, line] of lines) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = `#${name}`;
      const picture = document.createElement('img');
      picture.src = `gallery/${name}.png`;
      picture.alt = '';
      // Only once the list is shown: a link straight to a program draws
      // without the pictures loading beside it.
      picture.loading = 'lazy';
      picture.width = 320;
      picture.height = 240;
      const title = document.createElement('strong');
      title.textContent = name;
      const description = document.createElement('span');
      description.textContent = line;
      link.append(picture, title, description);
      item.append(link);
      list.append(item);
    }
  }

  // What explore.js uses of the page.
  window.fractalsPage = {
    simd: typeof WebAssembly === 'object' && WebAssembly.validate(SIMD_PROBE),
    loadScript,
    abandonRun,
    showViewer,
    showList,
    failed: (why) => setPhase('failed', why),
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    byId('page').hidden = true;
    byId('no-webassembly').hidden = false;
    state.phase = 'unsupported';
    return;
  }
  byId('run-again').addEventListener('click', () => startRun(state.program));
  // The key that ended a run, held, repeats on "Run it again" once it has
  // the focus: only a fresh press of Enter or Space runs the program again.
  let freshPress = false;
  byId('run-again').addEventListener('keydown', (event) => {
    if (event.repeat) {
      event.preventDefault();
      return;
    }
    freshPress = true;
  });
  byId('run-again').addEventListener('keyup', (event) => {
    if (!freshPress) event.preventDefault();
    freshPress = false;
  });
  document.addEventListener('keydown', pressKey);
  // A tap on the picture is a key. The tap's click, not its touch, so that
  // "Run it again", shown once the program has ended, is not under the same
  // tap; its pointer, as the click does not tell it in every browser.
  let lastPointer = 'mouse';
  canvas.addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; });
  canvas.addEventListener('click', () => {
    if (lastPointer !== 'mouse' && running()) pressKeyOfProgram();
  });
  byId('pause').addEventListener('click', () => setPaused(!state.paused));
  const monitor = byId('monitor');
  byId('fullscreen').hidden = !document.fullscreenEnabled;
  byId('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      monitor.requestFullscreen().catch((error) => console.warn(`Fullscreen refused: ${error.message}`));
    }
  });
  document.addEventListener('fullscreenchange', () => {
    byId('fullscreen').textContent = document.fullscreenElement ? 'Leave fullscreen' : 'Fullscreen';
  });
  compiledModule().then(listedPrograms).then((listed) => {
    lines = listed;
    fillList();
    window.addEventListener('hashchange', route);
    route();
  }).catch((error) => {
    state.phase = 'failed';
    byId('notice').hidden = false;
    byId('notice').textContent = location.protocol === 'file:'
      ? 'The programs could not be loaded: a browser does not let a page opened from a file load them. '
        + 'Serve the directory instead, such as with “python3 -m http.server” in it, and open http://localhost:8000/.'
      : `The programs could not be loaded: ${error.message || error}`;
  });
})();
