// The page: the list of programs, and one program running on the canvas.
// The URL's fragment names the program (#zsqr); an empty one shows the list.
//
// Each run is a fresh instance of the WebAssembly module, compiled once. The
// running program hands the page its turns through resumeAfter; a run left
// behind (the list shown, or run again) is simply never resumed.
//
// The list of programs comes from the module too: one instance, never run,
// tells their names and what each draws.
//
// window.fractals tells the page's state: program, phase ("starting" until
// the list is known, "list", "loading", "drawing", "cycling", "ended",
// "failed" or "unsupported"), rotations (the palette rotations behind the
// picture on the canvas) and drawingMilliseconds.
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

  const state = { program: null, phase: 'starting', rotations: 0, drawingMilliseconds: null };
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

  function compiledModule() {
    if (compiled === null) {
      compiled = fetch('app.wasm')
        .then((response) => {
          if (!response.ok) throw new Error(`app.wasm: ${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => WebAssembly.compile(bytes));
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

  function setPhase(phase, status) {
    state.phase = phase;
    byId('status').textContent = status;
    byId('ended').hidden = phase !== 'ended';
  }

  function clearScreen() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, WIDTH, HEIGHT);
    state.rotations = 0;
    state.drawingMilliseconds = null;
  }

  function startRun(name) {
    run = { name, abandoned: false, module: null };
    const thisRun = run;
    state.program = name;
    clearScreen();
    setPhase('loading', 'Loading…');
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
          if (shown === 'drawing') {
            setPhase(shown, 'Drawing… press any key to stop.');
          } else if (shown === 'cycling') {
            state.drawingMilliseconds = drawingMilliseconds;
            setPhase(shown, `Drawn in ${(drawingMilliseconds / 1000).toFixed(2)} s; cycling the palette. Press any key to end.`);
          } else {
            setPhase(shown, 'Ended.');
            byId('run-again').focus();
          }
        },
        resumeAfter(milliseconds) {
          if (thisRun.abandoned) return new Promise(() => {});
          const resumed = milliseconds > 0
            ? new Promise((resolve) => setTimeout(resolve, milliseconds))
            : nextTurn();
          return resumed.then(() => (thisRun.abandoned ? new Promise(() => {}) : undefined));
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
  }

  function pressKey(event) {
    if (run === null || run.module === null || !(state.phase === 'drawing' || state.phase === 'cycling')) return;
    if (LONE_MODIFIERS.has(event.key) || BROWSER_KEYS.test(event.key)) return;
    if (!event.ctrlKey && !event.metaKey) event.preventDefault();
    run.module._WebPressKey();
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
