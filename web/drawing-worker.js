// A drawing worker: an instance of the explorer module of its own, counting
// the rows of the view it is handed, a few rows a message (row -1: plasma's
// cloud, whole). Each answer carries the drawing's number back, so that the
// page can drop the rows of a view it has left; a failure is told instead.
'use strict';

importScripts('explorer.js');

const explorer = createExplorer({
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
});
let counted = null;  // the view line the instance counts rows of

onmessage = (event) => {
  const { drawing, line, rows } = event.data;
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
      colours = new Uint8Array(320 * rows.length);
      rows.forEach((row, i) => {
        const pointer = module._WebCountRow(row);
        colours.set(module.HEAPU8.subarray(pointer, pointer + 320), 320 * i);
      });
    }
    postMessage({ drawing, rows, colours }, [colours.buffer]);
  }).catch((error) => postMessage({ error: String(error.message || error) }));
};
