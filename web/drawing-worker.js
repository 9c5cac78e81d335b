// A drawing worker: an instance of the explorer module of its own (the SIMD
// build when its address says ?simd), counting
// the rows of the view it is handed, a few rows a message, in a picture of
// the screen's size or of the width and height the message gives (row -1:
// plasma's cloud, whole). Each answer carries the drawing's number back, so
// that the page can drop the rows of a view it has left; a failure is told
// instead.
// A worker of its own deflates the image data of the PNGs saved, off the
// page's thread.
'use strict';

let explorer = null;  // the instance, made with the first rows
let counted = null;   // the view line the instance counts rows of

function countRows({ drawing, line, rows, width = 320, height = 200 }) {
  if (explorer === null) {
    importScripts(location.search === '?simd' ? 'explorer-simd.js' : 'explorer.js');
    explorer = createExplorer({
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
  }
  explorer.then((module) => {
    if (line !== counted) {
      module.ccall('WebCountView', 'number', ['string'], [line]);
      counted = line;
    }
    let colours;
    if (rows[0] < 0) {
      const pointer = module._WebDrawCloud();
      colours = module.HEAPU8.slice(pointer, pointer + 320 * 200);
    } else {
      colours = new Uint8Array(width * rows.length);
      rows.forEach((row, i) => {
        const pointer = module._WebCountRow(row, width, height);
        colours.set(module.HEAPU8.subarray(pointer, pointer + width), width * i);
      });
    }
    postMessage({ drawing, rows, colours }, [colours.buffer]);
  }).catch((error) => postMessage({ error: String(error.message || error) }));
}

// zlib's deflate at level 9, byte for byte.
function deflate(data) {
  if (self.pako === undefined) importScripts('pako/pako_deflate.min.js');
  const deflated = self.pako.deflate(data, { level: 9 });
  postMessage({ deflated }, [deflated.buffer]);
}

onmessage = (event) => {
  try {
    if (event.data.deflate !== undefined) {
      deflate(event.data.deflate);
    } else {
      countRows(event.data);
    }
  } catch (error) {
    postMessage({ error: String(error.message || error) });
  }
};
