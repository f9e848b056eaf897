// Undo and redo of the workbench's table: each step keeps the table's 512
// bytes before and after it, so a step of many cells (a search's row) is
// undone as one.

export function createHistory() {
  let done = []; // steps that can be undone, the last done last
  let undone = []; // steps that can be redone, the last undone last

  // A step from table `before` to table `after` (both Uint8Array, kept as
  // copies); what: its name for a person ("cell 3A", "row of a hit").
  function record(before, after, what) {
    done.push({ before: before.slice(), after: after.slice(), what });
    undone = [];
  }

  // The table before the last step, or null; the step moves to redo.
  function undo() {
    const step = done.pop();
    if (!step) return null;
    undone.push(step);
    return { table: step.before.slice(), what: step.what };
  }

  // The table after the last step undone, or null.
  function redo() {
    const step = undone.pop();
    if (!step) return null;
    done.push(step);
    return { table: step.after.slice(), what: step.what };
  }

  function clear() {
    done = [];
    undone = [];
  }

  return {
    record,
    undo,
    redo,
    clear,
    canUndo: () => done.length > 0,
    canRedo: () => undone.length > 0,
  };
}
