# Writes the page's service worker into a built site: the site's files, each
# with the SHA-256 of its bytes, which the worker checks before it keeps the
# file, and a digest of them all that names the worker's cache, so that a
# change to any file makes a new worker, and two builds of the same files the
# same.
#
#   cmake -DSITE=<site folder> -DTEMPLATE=<app/web/sw.js> [-DFILES=<a;b;...>] [-DWORKER=<name>]
#         -P site_worker.cmake
#
# FILES and WORKER (sw.js) are the program's site's unless given: the
# benchmarks' floor page keeps its own files with the same worker.
foreach(variable SITE TEMPLATE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "site_worker.cmake: ${variable} is not given")
  endif()
endforeach()

# './' is index.html under the name a visit asks for.
if(DEFINED FILES)
  set(files ${FILES})
else()
  set(files index.html frustum.js frustum.wasm frustum.css manifest.webmanifest icon-32.png icon-192.png
      icon-512.png)
endif()
if(NOT DEFINED WORKER)
  set(WORKER sw.js)
endif()
set(listing "")
set(entries "")
foreach(file IN LISTS files)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "site_worker.cmake: ${SITE}/${file} is missing")
  endif()
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND listing "${file} ${digest}\n")
  if(file STREQUAL "index.html")
    list(APPEND entries "'./': '${digest}'")
  endif()
  list(APPEND entries "'${file}': '${digest}'")
endforeach()
string(SHA256 FRUSTUM_SITE_DIGEST "${listing}")
string(SUBSTRING "${FRUSTUM_SITE_DIGEST}" 0 16 FRUSTUM_SITE_DIGEST)
list(JOIN entries ", " FRUSTUM_SITE_FILES)
configure_file("${TEMPLATE}" "${SITE}/${WORKER}" @ONLY)
