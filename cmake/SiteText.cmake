# The site's own text files as a browser is served them: without their
# comments and indentation, which only the files' readers need. In a script
# a line that is a comment alone goes, and each line its leading blanks; a
# style sheet loses every comment and line break, which CSS reads as blanks
# where it reads them at all.
# Nothing else changes, and the file is written only when what it holds
# changes.
function(frustum_site_text source destination)
  file(READ ${source} text)
  if(source MATCHES "\\.js$")
    string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "" text "${text}")
    string(REGEX REPLACE "^\n" "" text "${text}")
  elseif(source MATCHES "\\.css$")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*" " " text "${text}")
    string(STRIP "${text}" text)
  endif()
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  file(CONFIGURE OUTPUT ${destination} CONTENT "${text}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
