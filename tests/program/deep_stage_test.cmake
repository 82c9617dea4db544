# tavlin on a data folder whose stage file is nested 300,000 levels deep: the load is refused
# with a message naming the file, line and column, and the program ends with 1 (no crash).
#   cmake -DTAVLIN=<program> -DWORK=<scratch folder> -P deep_stage_test.cmake
set(levels 300000)
string(REPEAT "[" ${levels} open)
string(REPEAT "]" ${levels} close)
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/data/build.json" "{\"scenes\": [\"scenes/stage_deep.json\"]}\n")
file(WRITE "${WORK}/data/scenes/stage_deep.json" "{\"name\": \"stage_deep\",\n \"objects\": ${open}${close}}\n")
execute_process(COMMAND "${TAVLIN}" --headless --frames 5 --data "${WORK}/data" --persistent "${WORK}/persistent"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "stage_deep.json:2:268: nesting deeper than 256 levels")
string(FIND "${out}${err}" "${expected}" at)
if(NOT rc STREQUAL "1" OR at EQUAL -1)
  message(FATAL_ERROR "expected exit 1 and \"${expected}\"; got exit ${rc}:\n${out}${err}")
endif()
