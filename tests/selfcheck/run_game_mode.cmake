# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built game in one unattended mode under Xvfb at 1280 × 800 and checks its exit status
# and its one output line; for the capture run, also the images against the references.
#
#   cmake -DXVFB_RUN=… -DGAME=… -DMODE=--smoke-test -DEXPECT="PASS V2: …" -DOUTPUT_DIR=<folder>
#         [-DWRITES=ON] [-DCAPTURES=ON -DCOMPARE=<zuli-capture-compare> -DREFERENCES=<folder>]
#         [-DLANGUAGE=en -DHELP_FIRST_LINE="Usage: …"] -P run_game_mode.cmake
#
# The game runs in LANGUAGE (Brazilian Portuguese when it is not given), whatever the calling shell's
# locale; with HELP_FIRST_LINE, its --help must begin with that line in the same locale, which shows
# the language's catalog was found. The game writes to OUTPUT_DIR (--output-dir); a run that WRITES
# names that folder on the line before its result. With CAPTURES, the images there are compared.
foreach(required XVFB_RUN GAME MODE EXPECT OUTPUT_DIR)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_game_mode.cmake needs -D${required}=…")
  endif()
endforeach()

if(CAPTURES)
  # Images of an earlier run must not pass for this run's.
  file(GLOB old_images "${OUTPUT_DIR}/*.png")
  if(old_images)
    file(REMOVE ${old_images})
  endif()
endif()

if(NOT DEFINED LANGUAGE)
  set(LANGUAGE pt_BR)
endif()
set(locale ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_MESSAGES LANGUAGE=${LANGUAGE} LANG=${LANGUAGE}.UTF-8)

if(DEFINED HELP_FIRST_LINE)
  execute_process(COMMAND ${locale} ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  string(REGEX REPLACE "\n.*" "" first "${help}")
  if(NOT status STREQUAL "0" OR NOT first STREQUAL "${HELP_FIRST_LINE}")
    message(FATAL_ERROR "with LANGUAGE=${LANGUAGE}, --help begins\n${first}\ninstead of\n${HELP_FIRST_LINE}")
  endif()
endif()

execute_process(
  COMMAND ${locale} ${XVFB_RUN} -a -s "-screen 0 1280x800x24" ${GAME} ${MODE} --output-dir ${OUTPUT_DIR}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 120)
message("LANGUAGE=${LANGUAGE} ${GAME} ${MODE}\n-- standard output:\n${out}-- error output:\n${err}-- exit status: ${status}")

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${MODE} ended with status ${status}, not 0")
endif()
set(expected "${EXPECT}\n")
if(WRITES OR CAPTURES)
  set(expected "Arquivos de verificação em ${OUTPUT_DIR}\n${expected}")
endif()
if(NOT out STREQUAL "${expected}")
  message(FATAL_ERROR "${MODE} printed\n${out}instead of\n${expected}")
endif()

if(CAPTURES)
  execute_process(COMMAND ${COMPARE} check ${OUTPUT_DIR} ${REFERENCES} RESULT_VARIABLE compared)
  if(NOT compared STREQUAL "0")
    message(FATAL_ERROR "the captures in ${OUTPUT_DIR} are not like the references in ${REFERENCES}; "
                        "after a deliberate change of look, `make references` renews them")
  endif()
endif()
