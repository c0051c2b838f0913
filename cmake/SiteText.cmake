# The site's own text files as a browser is served them: without their
# comments and indentation, which only the files' readers need. In a script
# a line that is a comment alone goes, and each line its leading blanks; a
# style sheet loses every comment and line break, which CSS reads as blanks
# where it reads them at all.
# Nothing else changes, and the file is written only when what it holds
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
  # A checkout with Windows line ends serves the same text.
  string(REPLACE "\r" "" text "${text}")
  if(source MATCHES "\\.js$")
    string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
  elseif(source MATCHES "\\.css$")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*" " " text "${text}")
    string(STRIP "${text}" text)
  endif()
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The page: its template with the script that starts the program written
# into it, and that script's SHA-256 in the page's Content-Security-Policy,
# which then runs that script and no other inline one. A script in the page
# itself starts as soon as the page is read, with no file of its own to
# fetch first.
function(frustum_site_page template script destination)
  frustum_served_text(${script} FRUSTUM_START_SCRIPT)
  if(FRUSTUM_START_SCRIPT MATCHES "</[Ss][Cc][Rr][Ii][Pp][Tt]")
    message(FATAL_ERROR "${script} cannot be written into the page: it holds </script")
  endif()
  string(SHA256 hex "${FRUSTUM_START_SCRIPT}")
  # The digest's 32 bytes in base64, three bytes at a time.
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(FRUSTUM_START_DIGEST "")
  foreach(at RANGE 0 62 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    math(EXPR value "0x${group}")
    if(digits EQUAL 4)
      # The last two bytes: three characters and one of padding.
      math(EXPR value "${value} << 8")
    endif()
    set(chars "")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 char)
      string(APPEND chars "${char}")
    endforeach()
    if(digits EQUAL 4)
      string(SUBSTRING "${chars}" 0 3 chars)
      string(APPEND chars "=")
    endif()
    string(APPEND FRUSTUM_START_DIGEST "${chars}")
  endforeach()
  configure_file(${template} ${destination} @ONLY)
endfunction()
