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

  function start() {
    const url = URL.createObjectURL(new Blob([workerSource], { type: 'text/javascript' }));
    worker = new Worker(url);
    URL.revokeObjectURL(url);
    worker.onmessage = (event) => {
      const reply = event.data;
      if (reply.id === 0) {  // the worker itself failed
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
    worker.postMessage({ type: 'init', module: moduleBytes.slice() });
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

  return { start, run, parseTable, classify, pageRunner };
}
