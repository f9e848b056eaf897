// How a run ended, as the module reports it, in the user's words: what
// happened and what to do next first, the command line's exit status as a
// detail.
import { RUN_OUTCOME } from './core-constants.mjs';
import { message } from './i18n.mjs';

// The module's numbers for how a run ended (RunOutcome in core/run.h).
export const OUTCOME = RUN_OUTCOME;

// kind: 'good' (the whole text), 'partial' (text up to a point), 'bad';
// headline: the message (i18n.mjs) that says it.
const WORDS = {
  [OUTCOME.COMPLETED]: { kind: 'good', headline: 'run.completed' },
  [OUTCOME.USAGE]: { kind: 'bad', headline: 'run.usage' },
  [OUTCOME.IMAGE_NOT_OPENED]: { kind: 'bad', headline: 'run.imageNotOpened' },
  [OUTCOME.TABLE_NOT_OPENED]: { kind: 'bad', headline: 'run.tableNotOpened' },
  [OUTCOME.REFUSED_FORMAT]: { kind: 'bad', headline: 'run.refusedFormat' },
  [OUTCOME.REFUSED_TITLE]: { kind: 'bad', headline: 'run.refusedTitle' },
  [OUTCOME.REFUSED_VERSION]: { kind: 'bad', headline: 'run.refusedVersion' },
  [OUTCOME.TRUNCATED]: { kind: 'partial', headline: 'run.truncated' },
  [OUTCOME.OUTPUT_FAILED]: { kind: 'bad', headline: 'run.outputFailed' },
};

// What the page says of a run: { kind, headline, said, detail }, headline
// and detail messages (i18n.mjs) for either language. said is
// the tool's own last line when it stopped with a message (Japanese), null
// otherwise; detail the exit status in the command line's terms.
export function describeRun(outcome, status, text, stderr) {
  const words = WORDS[outcome];
  const headline = words
    ? message(words.headline)
    : message('run.unknown', { outcome: String(outcome) });
  let said = null;
  if (outcome !== OUTCOME.COMPLETED && outcome !== OUTCOME.USAGE) {
    if (stderr) {
      said = stderr.trim();
    } else {
      const at = text.lastIndexOf('\r\n');
      said = at < 0 ? text : text.slice(at + 2);
      if (said === '') said = null;
    }
  }
  const detail = message('run.exitStatus', { status: String(status) });
  return { kind: words ? words.kind : 'bad', headline, said, detail };
}
