// How a run ended, as the module reports it, in the user's words: what
// happened and what to do next first, the command line's exit status as a
// detail.
import { RUN_OUTCOME } from './core-constants.mjs';

// The module's numbers for how a run ended (RunOutcome in core/run.h).
export const OUTCOME = RUN_OUTCOME;

// kind: 'good' (the whole text), 'partial' (text up to a point), 'bad'.
const WORDS = {
  [OUTCOME.COMPLETED]: { kind: 'good',
    headline: 'Done: the message text was extracted in full. Save it or copy it below.' },
  [OUTCOME.USAGE]: { kind: 'bad',
    headline: 'The tool was run without an image and only told how to use it. Choose a ROM image.' },
  [OUTCOME.IMAGE_NOT_OPENED]: { kind: 'bad',
    headline: 'The ROM image could not be read. Choose it again.' },
  [OUTCOME.TABLE_NOT_OPENED]: { kind: 'bad',
    headline: 'There is no character table. Choose zirel.tbl or a text table.' },
  [OUTCOME.REFUSED_FORMAT]: { kind: 'bad',
    headline: 'This file is not an N64 ROM image in big-endian (.z64) order, so the tool refused it. Choose a ROM image of Zirel.' },
  [OUTCOME.REFUSED_TITLE]: { kind: 'bad',
    headline: 'This is not a ROM image of Zirel: the title in its header names another game. Choose a ROM image of Zirel.' },
  [OUTCOME.REFUSED_VERSION]: { kind: 'bad',
    headline: 'This is a later release of Zirel, which the tool does not read: only the first release is supported. Choose an image of the first release.' },
  [OUTCOME.TRUNCATED]: { kind: 'partial',
    headline: 'The image is cut short: it ends inside the message text. The text up to where it ends is below; a complete image gives the rest.' },
  [OUTCOME.OUTPUT_FAILED]: { kind: 'bad',
    headline: 'The page could not collect the text. Reload the page and try again.' },
};

// What the page says of a run: { kind, headline, said, detail }. said is
// the tool's own last line when it stopped with a message (Japanese), null
// otherwise; detail the exit status in the command line's terms.
export function describeRun(outcome, status, text, stderr) {
  const words = WORDS[outcome] ||
    { kind: 'bad', headline: 'The run stopped in a way this page does not know (' + outcome + ').' };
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
  const detail = 'Exit status ' + status + ' (what the command-line program returns for this image).';
  return { kind: words.kind, headline: words.headline, said, detail };
}
