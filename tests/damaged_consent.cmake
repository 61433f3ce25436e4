# A damaged consent record in the data folder: the game starts, says so, and asks for consent as
# on a first launch (the autoplay bot answers the form and plays level 1 to a win).
#   cmake -DRESCUERIG=... -DCONTENT=... -DDATA=DIR -DRECORD=TEXT -P damaged_consent.cmake
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(WRITE ${DATA}/consent.json "${RECORD}")
execute_process(COMMAND ${RESCUERIG} autoplay --content ${CONTENT} --data-dir ${DATA} --level 1 --verbose
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
file(REMOVE_RECURSE ${DATA})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay ended with ${rc}:\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "consent.json: [^\n]*read as no stored consent")
  message(FATAL_ERROR "no word of the damaged record:\n${out}\n${err}")
endif()
