# Writes the manual page of props, props.1, from the program's own help:
# `props --help` and the --help of each of its commands, so that the page
# and the help never differ. Run as a script at build time:
#   cmake -DPROPS=... -DOUT=... -DVERSION=... -DCOMMANDS=chart,cycle -P ManPage.cmake
# A command this build does not have (its --help fails, or is the main
# help) is left out.

# Troff's special characters in a help text: a backslash is written \e, a
# minus \- (so that options copy as ASCII hyphens), and a line that starts
# with a dot or an apostrophe, which troff would read as a request, starts
# with the zero-width \&.
function(troff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(help_of args out)
  execute_process(COMMAND ${PROPS} ${args} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(help "")
  endif()
  set(${out} "${help}" PARENT_SCOPE)
endfunction()

string(REPLACE "," ";" COMMANDS "${COMMANDS}")
help_of("" main)
if(main STREQUAL "")
  message(FATAL_ERROR "props --help failed: no manual page")
endif()
# The first line of the help is the program's one-line description.
string(REGEX MATCH "^[^\n]*" summary "${main}")
string(REGEX REPLACE "\\.$" "" summary "${summary}")
troff_text("${summary}" summary)
troff_text("${main}" main)

# The commands this build has, with their help.
set(synopsis "")
set(sections "")
foreach(command IN LISTS COMMANDS)
  help_of("${command}" help)
  troff_text("${help}" help)
  if(NOT help STREQUAL "" AND NOT help STREQUAL main)
    string(TOUPPER "${command}" upper)
    string(APPEND synopsis ".br\n.B props ${command}\n[\\fIOPTIONS\\fR]\n")
    string(APPEND sections ".SH \"PROPS ${upper}\"\n.nf\n${help}.fi\n")
  endif()
endforeach()

set(page ".TH PROPS 1 \"\" \"props ${VERSION}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nprops \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.B props\n[\\fIOPTIONS\\fR] \\fIsubstance\\fR \\fINAME=VALUE\\fR...\n${synopsis}")
string(APPEND page ".SH DESCRIPTION\n.nf\n${main}.fi\n${sections}")
string(APPEND page ".SH \"SEE ALSO\"\nThe documentation in the suite's docs/ folder: docs/props.md.\n")
file(WRITE "${OUT}" "${page}")
