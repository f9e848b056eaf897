// The page's worker: runs the tool's module on images given as Blobs.
// Files are read here, synchronously, only in the byte ranges the run asks
// for, so a huge file costs nothing and the page stays responsive during a
// run. Messages: {type: 'init', module} once, then {id, type: 'run', image,
// table, name}, {id, type: 'parse-table', bytes}, {id, type: 'classify',
// bytes, size} and {id, type: 'propose', header, region, table} (a
// proposal, workbench-core's propose, which first sends {id, progress:
// [done, total]} now and then), {id, type: 'search', word, options,
// table, previews, kept, lines} with the image's header and region when
// they are new (workbench-core's search on the image held, answered {id,
// result}; lines: the result has the view's lineOffsets too);
// each answered with {id, ...result} or {id, error}; {id: 0, error} when
// the worker itself failed. A proposal runs in a worker of its own, and so
// do the workbench's searches; the page ends one to stop it.
import { toolRunner } from './tool-runner.mjs';
import { workbenchCore } from './workbench-core.mjs';

let runner = null;
let waiting = [];
let searchCore = null; // the image held for searches

function handle(message) {
  try {
    if (message.type === 'run') {
      const r = runner.run(message.image, message.table, message.name);
      self.postMessage(Object.assign({ id: message.id }, r), [r.stdout.buffer]);
    } else if (message.type === 'classify') {
      self.postMessage({ id: message.id, kind: runner.classify(message.bytes, message.size) });
    } else if (message.type === 'parse-table') {
      self.postMessage(Object.assign({ id: message.id }, runner.parseTable(message.bytes)));
    } else if (message.type === 'propose') {
      const core = workbenchCore(runner);
      const refused = core.hold({ header: message.header, region: message.region });
      const reply =
        refused !== null
          ? { error: refused }
          : core.propose(message.table, (done, total) => {
              self.postMessage({ id: message.id, progress: [done, total] });
            });
      // A refusal is an answer, not a failure of the worker.
      self.postMessage(
        Object.assign({ id: message.id }, 'error' in reply ? { refused: reply.error } : reply),
      );
    } else if (message.type === 'search') {
      if (searchCore === null) searchCore = workbenchCore(runner);
      if (message.header) searchCore.hold({ header: message.header, region: message.region });
      const result = searchCore.search(
        message.word,
        message.options,
        message.table,
        message.previews,
        message.kept,
      );
      // The view's line offsets with the same table, when asked: the hits'
      // lines are found with them, and they cost the page a moment.
      if (message.lines && result.error === undefined) {
        result.lineOffsets = Int32Array.from(searchCore.lineOffsets(message.table, true));
        self.postMessage({ id: message.id, result }, [result.lineOffsets.buffer]);
      } else {
        self.postMessage({ id: message.id, result });
      }
    }
  } catch (error) {
    self.postMessage({ id: message.id, error: String((error && error.stack) || error) });
  }
}

self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'init') {
    WebAssembly.compile(message.module).then(
      (module) => {
        runner = toolRunner(module);
        for (const m of waiting) handle(m);
        waiting = null;
      },
      (error) => {
        self.postMessage({ id: 0, error: 'the module did not compile: ' + error });
      },
    );
    return;
  }
  if (runner === null) waiting.push(message);
  else handle(message);
};
