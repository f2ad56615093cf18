# Formats the Introduction's examples and its mistaken documents in a package of their
# own and hands the Introduction what it shows of them, as files of its package:
#   resources/images/page-NAME-N.png   a picture of page N of an example's PDF
#   resources/xml/listing-NAME-EXT.xml the source of an example or mistake, as a template
#   resources/xml/message-NAME.xml     what morvik said about a mistake, as a template
# An example that fails, or a mistake whose exit status is not the expected one, fails
# the build. Run with cmake -P and -D MORVIK, PDFTOPPM, SRC (the examples folder), PKG (the
# package to format in), DOCS (the Introduction's package), PROFILE, LOGO, STAMP.
cmake_minimum_required(VERSION 3.25)

# The examples, each with the pages its pictures show and how much of them: the whole
# page, or the upper part of it where the example has all its content.
set(examples hello:1:whole styled:1:top headings:1:top table:1:top pictures:1:top pages:1:whole report:1,2:whole
    fonts:1:top)
# The mistakes, each with morvik's exit status for it.
set(mistakes unclosed:3 misspelt:3 outside-body:3 unknown-property:0 unquoted-family:0 single-quote:0 unknown-family:0 missing-image:0
    missing-sheet:3)
# The folder the messages show: the tutorial's package.
set(shown_folder "/home/you/report/")

set(ENV{HOME} ${PROFILE})
set(ENV{USERPROFILE} ${PROFILE})
unset(ENV{MORVIK_HOME})
file(MAKE_DIRECTORY ${PKG}/resources/images ${DOCS}/resources/images ${DOCS}/resources/xml)
file(COPY_FILE ${LOGO} ${PKG}/resources/images/logo.svg ONLY_IF_DIFFERENT)

# The text as XML character data, every ";" (its own and those of the entities) as a
# placeholder until the text is split into lines, which keeps CMake's lists whole.
function(as_xml text out)
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "&" "&amp@semicolon@" text "${text}")
  string(REPLACE "<" "&lt@semicolon@" text "${text}")
  string(REPLACE ">" "&gt@semicolon@" text "${text}")
  string(REPLACE "[" "&#91@semicolon@" text "${text}")
  string(REPLACE "]" "&#93@semicolon@" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A template of one paragraph of the class per line, indented as the line is (the
# listings are set in an 8pt fixed-pitch face: a blank is 4.8pt wide; product.css gives
# them a margin of 17pt).
function(write_lines text class out)
  as_xml("${text}" text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n")
  foreach(line IN LISTS lines)
    string(LENGTH "${line}" whole_length)
    string(REGEX REPLACE "^ +" "" line "${line}")
    string(LENGTH "${line}" kept)
    math(EXPR blanks "${whole_length} - ${kept}")
    string(STRIP "${line}" line)
    string(REPLACE "@semicolon@" ";" line "${line}")
    if(line STREQUAL "")
      string(APPEND xml "<p class=\"${class} gap\"/>\n")
    elseif(blanks EQUAL 0)
      string(APPEND xml "<p class=\"${class}\">${line}</p>\n")
    else()
      # The style attribute replaces the class's margin of 17pt: it is counted in.
      math(EXPR whole "(170 + ${blanks} * 48) / 10")
      math(EXPR tenth "(170 + ${blanks} * 48) % 10")
      string(APPEND xml "<p class=\"${class}\" style=\"margin-left: ${whole}.${tenth}pt\">${line}</p>\n")
    endif()
  endforeach()
  # The room after the listing that an empty line would make.
  string(APPEND xml "<p class=\"${class} gap\"/>\n</template>\n")
  file(WRITE ${out} "${xml}")
endfunction()

function(copy_and_list name)
  foreach(ext xml css)
    if(EXISTS ${SRC}/${name}.${ext})
      file(COPY_FILE ${SRC}/${name}.${ext} ${PKG}/${name}.${ext} ONLY_IF_DIFFERENT)
      file(READ ${SRC}/${name}.${ext} text)
      write_lines("${text}" "code" ${DOCS}/resources/xml/listing-${name}-${ext}.xml)
    endif()
  endforeach()
endfunction()

foreach(entry IN LISTS examples)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 pages)
  list(GET entry 2 part)
  # An A5 page at 60 pixels an inch is 349 by 496 pixels.
  set(crop)
  if(part STREQUAL "top")
    set(crop -x 0 -y 0 -W 349 -H 240)
  endif()
  copy_and_list(${name})
  execute_process(COMMAND ${MORVIK} -q ${name}.xml WORKING_DIRECTORY ${PKG} RESULT_VARIABLE rc ERROR_VARIABLE err)
  # The first run in a new profile makes its home and fonts catalogue, and says so.
  string(REGEX REPLACE "morvik: (made the package home|catalogued) [^\n]*\n" "" err "${err}")
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "The Introduction's example ${name}.xml no longer formats cleanly (${rc}):\n${err}")
  endif()
  string(REPLACE "," ";" pages "${pages}")
  foreach(page IN LISTS pages)
    execute_process(COMMAND ${PDFTOPPM} -r 60 -png -singlefile -f ${page} -l ${page} ${crop} ${PKG}/output/${name}.pdf
                            ${DOCS}/resources/images/page-${name}-${page}
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "pdftoppm could not draw page ${page} of ${name}.pdf")
    endif()
  endforeach()
endforeach()

foreach(entry IN LISTS mistakes)
  string(REPLACE ":" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 expected)
  copy_and_list(${name})
  execute_process(COMMAND ${MORVIK} ${name}.xml WORKING_DIRECTORY ${PKG} RESULT_VARIABLE rc ERROR_VARIABLE err)
  # A mistake that goes unremarked, or fails otherwise than it did, is a changed manual.
  if(NOT rc EQUAL expected OR NOT err MATCHES "(warning|error|does not exist)")
    message(FATAL_ERROR "The Introduction's mistake ${name}.xml gave exit status ${rc}, not ${expected}:\n${err}")
  endif()
  string(REPLACE "${PKG}/" "${shown_folder}" err "${err}")
  write_lines("${err}" "message" ${DOCS}/resources/xml/message-${name}.xml)
endforeach()
file(TOUCH ${STAMP})
