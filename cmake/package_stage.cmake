# Shapes an installed tree into the tree of one release package
# (scripts/release.sh runs it after `cmake --install`):
#
#   cmake -DFORMAT=deb|zip -DSTAGE=DIR -DSOURCE_DIR=DIR -DVERSION=x.y.z
#         [-DDEPENDS=...] [-DMAINTAINER=...] -P cmake/package_stage.cmake
#
# deb: STAGE holds usr/. Manual pages and documents over 4 KB compressed
#      (gzip -9n), the license as Debian's machine-readable copyright file,
#      a changelog, and DEBIAN/control (DEPENDS from dpkg-shlibdeps) and
#      DEBIAN/md5sums, ready for `dpkg-deb --root-owner-group --build`.
# zip: STAGE holds the installed tree of the Windows build; it becomes one
#      flat folder: every .exe, README.txt, README.ja.txt (the Japanese
#      README) and LICENSE.txt with CRLF line ends (they are read in
#      Notepad).
#
# The tarball needs no shaping: it is the installed tree as it is.
# Dates come from SOURCE_DATE_EPOCH, so that the same commit gives the same
# files.
cmake_minimum_required(VERSION 3.16)

foreach(var FORMAT STAGE SOURCE_DIR VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "package_stage.cmake: -D${var}=... is missing")
  endif()
endforeach()
set(name n64zirelcnv)
if(NOT DEFINED MAINTAINER)
  set(MAINTAINER "n64zirelcnv authors <n64zirelcnv@example.org>")
endif()

function(zirel_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${file}")
  endif()
endfunction()

if(FORMAT STREQUAL "deb")
  if(NOT DEFINED DEPENDS)
    message(FATAL_ERROR "package_stage.cmake: a .deb needs -DDEPENDS=...")
  endif()
  set(docdir "${STAGE}/usr/share/doc/${name}")

  file(GLOB_RECURSE pages LIST_DIRECTORIES false "${STAGE}/usr/share/man/*")
  foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
      zirel_gzip("${page}")
    endif()
  endforeach()

  # Debian keeps the license in its copyright file: the text of LICENSE
  # from the line after "Copyright" on.
  file(REMOVE "${docdir}/LICENSE")
  file(READ "${SOURCE_DIR}/LICENSE" body)
  string(REGEX REPLACE "^.*Copyright[^\n]*\n\n" "" body "${body}")
  string(REGEX REPLACE "\n+$" "" body "${body}")
  string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
  string(REGEX REPLACE "\n" "\n " body "${body}")
  file(WRITE "${docdir}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${name}

Files: *
Copyright: 2026 the n64zirelcnv authors
License: Expat
 ${body}
")

  # A native package's changelog, dated by SOURCE_DATE_EPOCH.
  string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  file(WRITE "${docdir}/changelog"
"${name} (${VERSION}) unstable; urgency=medium

  * Release ${VERSION}.

 -- ${MAINTAINER}  ${date}
")
  # Documents over 4 KB are compressed, as Debian's policy asks.
  file(GLOB docs LIST_DIRECTORIES false "${docdir}/*")
  foreach(doc IN LISTS docs)
    file(SIZE "${doc}" size)
    if(NOT doc MATCHES "/copyright$" AND (size GREATER 4096 OR doc MATCHES "/changelog$"))
      zirel_gzip("${doc}")
    endif()
  endforeach()

  # Installed-Size in KiB, from the files' own sizes (not the blocks of the
  # file system the build ran on), and the md5sums of every file.
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/usr/*")
  list(SORT files)
  set(kib 0)
  set(md5sums "")
  foreach(file IN LISTS files)
    file(SIZE "${STAGE}/${file}" size)
    math(EXPR kib "${kib} + (${size} + 1023) / 1024")
    file(MD5 "${STAGE}/${file}" md5)
    string(APPEND md5sums "${md5}  ${file}\n")
  endforeach()
  file(GLOB_RECURSE dirs LIST_DIRECTORIES true "${STAGE}/usr/*")
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY "${dir}")
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()

  file(MAKE_DIRECTORY "${STAGE}/DEBIAN")
  file(WRITE "${STAGE}/DEBIAN/md5sums" "${md5sums}")
  file(WRITE "${STAGE}/DEBIAN/control"
"Package: ${name}
Version: ${VERSION}
Architecture: amd64
Maintainer: ${MAINTAINER}
Installed-Size: ${kib}
Depends: ${DEPENDS}
Section: utils
Priority: optional
Description: message text extractor for Zirel N64 ROM images
 This package holds two command-line programs and their manual pages, in
 English and in Japanese.
 .
 n64zirelcnv reads a big-endian ROM image of the N64 game Zirel (first
 release) and writes the message text of the game as Shift_JIS text, using
 a character table zirel.tbl from the current directory. The output is meant
 for translators: redirect it to a file and read or compare that file.
 .
 zireltbl turns a character table kept as text (lines XX=text, UTF-8) into
 zirel.tbl, and a zirel.tbl back into such text.
")

elseif(FORMAT STREQUAL "zip")
  file(GLOB_RECURSE programs LIST_DIRECTORIES false "${STAGE}/*.exe")
  if(NOT programs)
    message(FATAL_ERROR "no .exe was installed into ${STAGE}")
  endif()
  set(flat "${STAGE}.flat")
  file(REMOVE_RECURSE "${flat}")
  file(MAKE_DIRECTORY "${flat}")
  foreach(program IN LISTS programs)
    get_filename_component(program_name "${program}" NAME)
    file(RENAME "${program}" "${flat}/${program_name}")
  endforeach()
  foreach(text README.md README.ja.md LICENSE)
    file(READ "${SOURCE_DIR}/${text}" content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    get_filename_component(base "${text}" NAME_WLE)
    file(WRITE "${flat}/${base}.txt" "${content}")
  endforeach()
  file(REMOVE_RECURSE "${STAGE}")
  file(RENAME "${flat}" "${STAGE}")

else()
  message(FATAL_ERROR "package_stage.cmake: FORMAT is deb or zip, not ${FORMAT}")
endif()
