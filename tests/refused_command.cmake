# A command that must refuse its input: it ends with an error code (not a crash) and says why.
#   cmake -DCOMMAND="rescuerig;validate;--content;DIR" -DEXPECT="regex" -P refused_command.cmake
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
set(text "${out}${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "it succeeded:\n${text}")
endif()
if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "it did not end with an error code of its own (${rc}):\n${text}")
endif()
if(NOT text MATCHES "${EXPECT}")
  message(FATAL_ERROR "it did not say \"${EXPECT}\":\n${text}")
endif()
