# Runs the built game in one unattended mode under Xvfb at 1280 × 800 and checks its exit status
# and its one output line; for the capture run, also the images against the references.
#
#   cmake -DXVFB_RUN=… -DGAME=… -DMODE=--smoke-test -DEXPECT="PASS V2: …"
#         [-DCAPTURES=<folder> -DCOMPARE=<zuli-capture-compare> -DREFERENCES=<folder>]
#         -P run_game_mode.cmake
foreach(required XVFB_RUN GAME MODE EXPECT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_game_mode.cmake needs -D${required}=…")
  endif()
endforeach()

if(DEFINED CAPTURES)
  # Images of an earlier run must not pass for this run's.
  file(GLOB old_images "${CAPTURES}/*.png")
  if(old_images)
    file(REMOVE ${old_images})
  endif()
endif()

execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24" ${GAME} ${MODE}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status
  TIMEOUT 120)
message("${GAME} ${MODE}\n-- standard output:\n${out}-- error output:\n${err}-- exit status: ${status}")

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${MODE} ended with status ${status}, not 0")
endif()
if(NOT out STREQUAL "${EXPECT}\n")
  message(FATAL_ERROR "${MODE} printed\n${out}instead of the one line\n${EXPECT}")
endif()

if(DEFINED CAPTURES)
  execute_process(COMMAND ${COMPARE} check ${CAPTURES} ${REFERENCES} RESULT_VARIABLE compared)
  if(NOT compared STREQUAL "0")
    message(FATAL_ERROR "the captures in ${CAPTURES} are not like the references in ${REFERENCES}; "
                        "after a deliberate change of look, `make references` renews them")
  endif()
endif()
