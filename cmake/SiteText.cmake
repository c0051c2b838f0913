# The site's own text files as a browser is served them: as they are
# written, with Unix line ends, so that a checkout with Windows line ends
# serves the same text. The file is written only when what it holds
# changes.
function(frustum_site_text source destination)
  frustum_served_text(${source} text)
  # Written beside the build's own files, out of the site, and copied only
  # where it differs.
  get_filename_component(name ${destination} NAME)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.served "${text}")
  configure_file(${CMAKE_CURRENT_BINARY_DIR}/${name}.served ${destination} COPYONLY)
endfunction()

# The text of source as it is served, in the variable out.
function(frustum_served_text source out)
  file(READ ${source} text)
  string(REPLACE "\r" "" text "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page: its template with the script that starts the program written
# into it, and that script's SHA-256 in base64 in the page's
# Content-Security-Policy, which then runs that script and no other inline
# one. A script in the page itself starts as soon as the page is read, with
# no file of its own to fetch first. The base64 is Python's, which every web
# build has: Emscripten runs on it.
function(frustum_site_page template script destination)
  frustum_served_text(${script} FRUSTUM_START_SCRIPT)
  if(FRUSTUM_START_SCRIPT MATCHES "</[Ss][Cc][Rr][Ii][Pp][Tt]")
    message(FATAL_ERROR "${script} cannot be written into the page: it holds </script")
  endif()
  find_program(FRUSTUM_PYTHON python3 REQUIRED)
  get_filename_component(name ${script} NAME)
  set(served ${CMAKE_CURRENT_BINARY_DIR}/${name}.served)
  file(WRITE ${served} "${FRUSTUM_START_SCRIPT}")
  execute_process(
    COMMAND ${FRUSTUM_PYTHON} -c
            "import base64, hashlib, sys; print(base64.b64encode(hashlib.sha256(sys.stdin.buffer.read()).digest()).decode())"
    INPUT_FILE ${served} OUTPUT_VARIABLE FRUSTUM_START_DIGEST OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "no SHA-256 of ${script}: ${FRUSTUM_PYTHON} ended with ${failed}")
  endif()
  configure_file(${template} ${destination} @ONLY)
endfunction()
