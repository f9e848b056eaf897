// The tool's module for the page: images in memory run on the page itself,
// chosen files (Blobs) and text tables in a worker that reads files in the
// byte ranges a run asks for.
import { toolRunner } from './tool-runner.mjs';

// moduleBytes: the module's bytes; workerSource: the worker's script as
// text (it is started from a Blob URL, as a file:// page can start no
// worker from a file).
export function createToolClient(moduleBytes, workerSource) {
  // The module, compiled once on the page; the worker gets its own copy.
  const compiledHere = WebAssembly.compile(moduleBytes);
  let runnerHere = null;
  let worker = null;
  let nextId = 1;
  const pending = new Map();

  function failAll(message) {
    for (const p of pending.values()) p.reject(new Error(message));
    pending.clear();
  }

  // A worker of the page's script, given its own copy of the module.
  function newWorker() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    const started = new Worker(url);
    URL.revokeObjectURL(url);
    started.postMessage({ type: 'init', module: moduleBytes.slice() });
    return started;
  }

  function start() {
    worker = newWorker();
    worker.onmessage = (event) => {
      const reply = event.data;
      if (reply.id === 0) {
        // the worker itself failed
        failAll(reply.error);
        return;
      }
      const p = pending.get(reply.id);
      if (!p) return;
      pending.delete(reply.id);
      if (reply.error) p.reject(new Error(reply.error));
      else p.resolve(reply);
    };
    worker.onerror = (event) => failAll(event.message || 'worker failed');
  }

  function ask(message) {
    if (worker === null) start();
    return new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      worker.postMessage(Object.assign({ id }, message));
    });
  }

  // An image in memory runs on the page: copying it to the worker would
  // cost more than the run. A Blob runs in the worker. Resolves to
  // { stdout, status, outcome, stderr }.
  async function run(image, table, name) {
    if (image instanceof Uint8Array) {
      if (runnerHere === null) runnerHere = toolRunner(await compiledHere);
      return runnerHere.run(image, table, name);
    }
    return ask({ type: 'run', image, table, name });
  }

  // A text table read as the table program reads it: { table, problems, errorCount }.
  async function parseTable(bytes) {
    const reply = await ask({ type: 'parse-table', bytes });
    return { table: reply.table, problems: reply.problems, errorCount: reply.errorCount };
  }

  // The table proposed for an image's parts ({ header, region }, see
  // workbench-core's imageParts) with the cells of `table` (512 bytes or
  // null) known, in a worker of its own: the page stays free while it runs.
  // onProgress(done, total) now and then. { result: a promise of
  // workbench-core's propose answer ({ refused: { kind, value } } for an
  // image the tool refuses, as workbench-core's hold gives it; { refused }
  // with words when the module cannot propose), cancel(): ends the worker; result then rejects with an error
  // named 'AbortError' }.
  function propose(parts, table, onProgress = null) {
    const own = newWorker();
    let settle = null;
    const result = new Promise((resolve, reject) => {
      settle = { resolve, reject };
    });
    const end = (error, reply) => {
      if (settle === null) return;
      const s = settle;
      settle = null;
      own.terminate();
      if (error) s.reject(error);
      else s.resolve(reply);
    };
    own.onmessage = (event) => {
      const reply = event.data;
      if (reply.progress) {
        if (onProgress && settle !== null) onProgress(reply.progress[0], reply.progress[1]);
      } else if (reply.error) {
        end(new Error(reply.error));
      } else {
        end(null, reply);
      }
    };
    own.onerror = (event) => end(new Error(event.message || "the proposal's worker failed"));
    own.postMessage({
      id: 1,
      type: 'propose',
      header: parts.header.slice(),
      region: parts.region.slice(),
      table: table === null ? null : table.slice(),
    });
    function cancel() {
      const error = new Error('the proposal was cancelled');
      error.name = 'AbortError';
      end(error);
    }
    return { result, cancel };
  }

  // The workbench's searches, in a worker of its own that holds one image's
  // parts ({ header, region }): a search of hundreds of thousands of hits
  // never holds the page. search(parts, ask) → a promise of the search's
  // answer (workbench-core's search with ask's word, options, table,
  // previews and kept), or of null when a newer search took its place
  // before it started. One search runs at a time and one waits; a newer
  // one replaces the one waiting. stop() ends the worker with the search
  // running (it resolves to null) and the one waiting; the next search
  // starts another worker.
  function searcher() {
    let own = null;
    let heldParts = null;
    let running = null; // { resolve, reject } of the search in the worker
    let waiting = null; // { parts, ask, resolve, reject }
    let nextId = 1;

    function startWorker() {
      own = newWorker();
      heldParts = null;
      own.onmessage = (event) => {
        const reply = event.data;
        const done = running;
        running = null;
        // A failure in the worker may have dropped the image held.
        if (reply.error) heldParts = null;
        if (done !== null) {
          if (reply.error) done.reject(new Error(reply.error));
          else done.resolve(reply.result);
        }
        next();
      };
      own.onerror = (event) => {
        const done = running;
        running = null;
        stop();
        if (done !== null) done.reject(new Error(event.message || "the search's worker failed"));
      };
    }

    function next() {
      if (running !== null || waiting === null) return;
      const { parts, ask, resolve, reject } = waiting;
      waiting = null;
      if (own === null) startWorker();
      running = { resolve, reject };
      const message = Object.assign({ id: nextId++, type: 'search' }, ask);
      // The image's parts go over once; the worker keeps them.
      if (parts !== heldParts) {
        message.header = parts.header.slice();
        message.region = parts.region.slice();
        heldParts = parts;
      }
      own.postMessage(message);
    }

    function search(parts, ask) {
      if (waiting !== null) waiting.resolve(null);
      return new Promise((resolve, reject) => {
        waiting = { parts, ask, resolve, reject };
        next();
      });
    }

    function stop() {
      if (waiting !== null) waiting.resolve(null);
      waiting = null;
      if (running !== null) running.resolve(null);
      running = null;
      if (own !== null) own.terminate();
      own = null;
      heldParts = null;
    }

    return { search, stop };
  }

  // A runner of its own on the page, for the workbench and the script
  // interface: each holds an image in its own module memory.
  async function pageRunner() {
    return toolRunner(await compiledHere);
  }

  // What a file is, from its first bytes and its size: a FILE_KIND number
  // (the core's one rule set, core/file_kind.h).
  async function classify(bytes, size) {
    const reply = await ask({ type: 'classify', bytes, size });
    return reply.kind;
  }

  return { start, run, parseTable, classify, pageRunner, propose, searcher };
}
