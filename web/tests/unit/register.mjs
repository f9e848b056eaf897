// Runs the page's pure modules in node as the page's build joins them: the
// core's numbers (core-constants.mjs) are the build's own, made from the
// core's headers into the page build's js/ (ZIREL_WEB_BUILD, else
// build-web), so an import of them is resolved there.
import { register } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(
  process.env.ZIREL_WEB_BUILD || path.join(here, '..', '..', '..', 'build-web'),
);
register('./constants-hook.mjs', import.meta.url, {
  data: { constants: pathToFileURL(path.join(build, 'js', 'core-constants.mjs')).href },
});
