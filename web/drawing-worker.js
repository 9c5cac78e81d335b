// A drawing worker: an instance of the explorer module of its own, counting
// the rows of the view it is handed, one message a row (row -1: plasma's
// cloud, whole). Each answer carries the drawing's number back, so that the
// page can drop the rows of a view it has left.
'use strict';

importScripts('explorer.js');

const explorer = createExplorer({
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
});
let counted = null;  // the view line the instance counts rows of

onmessage = (event) => {
  const { drawing, line, row } = event.data;
  explorer.then((module) => {
    if (line !== counted) {
      module.ccall('WebCountView', 'number', ['string'], [line]);
      counted = line;
    }
    const length = row < 0 ? 320 * 200 : 320;
    const pointer = row < 0 ? module._WebDrawCloud() : module._WebCountRow(row);
    const colours = module.HEAPU8.slice(pointer, pointer + length);
    postMessage({ drawing, row, colours }, [colours.buffer]);
  });
};
