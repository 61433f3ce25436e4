# Two copies of the game started at once on one fresh data folder, several times over: neither
# reports trouble with the store, and every save of both is kept.
#   cmake -DRESCUERIG=... -DCONTENT=... -DSCRIPTS=DIR -DDATA=DIR [-DROUNDS=N] -P two_copies.cmake
if(NOT ROUNDS)
  set(ROUNDS 5)
endif()
foreach(round RANGE 1 ${ROUNDS})
  file(REMOVE_RECURSE ${DATA})
  # The commands of one execute_process run at the same time, the first one's output piped into
  # the second: it goes to a file instead, so neither depends on the other.
  execute_process(
    COMMAND sh -c "\"$0\" \"$@\" > \"${DATA}.a.log\" 2>&1"
            ${RESCUERIG} sim --content ${CONTENT} --data-dir ${DATA} ${SCRIPTS}/copy_a.sim
    COMMAND ${RESCUERIG} sim --content ${CONTENT} --data-dir ${DATA} ${SCRIPTS}/copy_b.sim
    RESULTS_VARIABLE codes OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(READ ${DATA}.a.log outA)
  file(REMOVE ${DATA}.a.log)
  set(out "copy_a:\n${outA}\ncopy_b:\n${out}${err}")
  if(NOT codes STREQUAL "0;0")
    message(FATAL_ERROR "round ${round}: the copies ended with ${codes}:\n${out}")
  endif()
  if(out MATCHES "Preferences:")
    message(FATAL_ERROR "round ${round}: a copy had trouble with its store:\n${out}")
  endif()
  execute_process(COMMAND ${RESCUERIG} sim --content ${CONTENT} --data-dir ${DATA} ${SCRIPTS}/both_kept.sim
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "round ${round}: saves were lost:\n${out}\n${err}")
  endif()
endforeach()
file(REMOVE_RECURSE ${DATA})
