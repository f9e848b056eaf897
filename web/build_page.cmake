cmake_minimum_required(VERSION 3.16)
# Writes the page: page.html with the style, the build settings, the
# worker's script, the module (base64) and the page's script put in, and a
# Content-Security-Policy that allows exactly these inline parts and no
# connection.
#   cmake -DSOURCE_DIR=web -DBUILD_JS_DIR=build-web/js -DMODULE=zirel_web.wasm -DVERSION=x.y.z
#         -DPAGE_MODULES=a.mjs,b.mjs -DWORKER_MODULES=c.mjs,d.mjs
#         -DOUT=n64zirelcnv.html -P build_page.cmake
#
# A page opened from file:// can load no module file, so the modules (under
# js/, each listed after those it imports) are joined into one script: their
# import lines dropped and the word export taken off, inside one function,
# so that their names stay out of the page's global scope. An import is one
# statement ending at its first semicolon; no module imports a name under
# another name.
include(${SOURCE_DIR}/base64.cmake)
string(REPLACE "," ";" PAGE_MODULES "${PAGE_MODULES}")
string(REPLACE "," ";" WORKER_MODULES "${WORKER_MODULES}")

function(zirel_join_modules modules out)
  set(joined "(() => {\n'use strict';\n")
  set(defined "")  # the top-level names so far, as NAME@MODULE
  foreach(module IN LISTS modules)
    # A module the build makes (the core's numbers) is in the build's js/.
    if(EXISTS ${BUILD_JS_DIR}/${module})
      file(READ ${BUILD_JS_DIR}/${module} text)
    else()
      file(READ ${SOURCE_DIR}/js/${module} text)
    endif()
    set(text "\n${text}")
    string(REGEX REPLACE "\nimport [^;]*;" "\n" text "${text}")
    string(REGEX REPLACE "\nexport (async function|function|const|let|class) " "\n\\1 " text "${text}")
    if(text MATCHES "\n(import|export)[ {]" OR text MATCHES "\n} from '")
      message(FATAL_ERROR "js/${module}: an import or export the page's build cannot join "
        "(an import ends at its first semicolon; exports are declarations)")
    endif()
    # Joined into one scope, two modules must not define one name.
    string(REGEX MATCHALL "\n(async function|function|const|let|class) [A-Za-z_$][A-Za-z0-9_$]*"
      names "${text}")
    foreach(name IN LISTS names)
      string(REGEX REPLACE ".* " "" name "${name}")
      foreach(seen IN LISTS defined)
        if(seen MATCHES "^${name}@(.*)$")
          message(FATAL_ERROR "js/${module} defines ${name}, which js/${CMAKE_MATCH_1} "
            "defines too: the page joins its modules into one scope, so each top-level "
            "name must be one module's")
        endif()
      endforeach()
      list(APPEND defined "${name}@${module}")
    endforeach()
    string(APPEND joined "// ---- ${module}${text}")
  endforeach()
  string(APPEND joined "})();\n")
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

file(READ ${SOURCE_DIR}/page.html page)
file(READ ${SOURCE_DIR}/page.css style)
zirel_join_modules("${PAGE_MODULES}" script)
zirel_join_modules("${WORKER_MODULES}" worker)
file(READ ${MODULE} module_hex HEX)
zirel_base64("${module_hex}" module)

# A hash in the policy names each inline script and style that may run.
function(csp_hash text out)
  string(SHA256 hex "${text}")
  zirel_base64("${hex}" b64)
  set(${out} "'sha256-${b64}'" PARENT_SCOPE)
endfunction()
csp_hash("${script}" script_hash)
csp_hash("${style}" style_hash)
set(csp "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; worker-src blob:; img-src 'none'; connect-src 'none'; form-action 'none'; base-uri 'none'")

# Parts go in one by one, the largest last, so that no replacement looks
# inside text put in before it.
string(REPLACE "@CSP@" "${csp}" page "${page}")
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@STYLE@" "${style}" page "${page}")
string(REPLACE "@WORKER@" "${worker}" page "${page}")
string(REPLACE "@SCRIPT@" "${script}" page "${page}")
string(REPLACE "@MODULE@" "${module}" page "${page}")
file(WRITE ${OUT} "${page}")
