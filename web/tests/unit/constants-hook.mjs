// The resolve hook of register.mjs: web/js/core-constants.mjs, imported by
// a module of web/js or by a test, is the page build's.
let constants = null;

export function initialize(data) {
  constants = data.constants;
}

export async function resolve(specifier, context, next) {
  const url = context.parentURL ? new URL(specifier, context.parentURL).href : specifier;
  if (/\/web\/js\/core-constants\.mjs$/.test(url)) {
    return { url: constants, shortCircuit: true };
  }
  return next(specifier, context);
}
