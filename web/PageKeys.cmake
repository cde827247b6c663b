# Writes the page's index.html with the key table's rows in place of its "<!-- key rows -->"
# line. Run with cmake -P:
#   -DRUN=<emulator> -DROWS=<page_key_rows program> -DIN=<index.html> -DOUT=<page's index.html>
execute_process(COMMAND ${RUN} ${ROWS} OUTPUT_VARIABLE rows RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR rows STREQUAL "")
  message(FATAL_ERROR "page_key_rows failed (${status}): no key rows for the page")
endif()
file(READ ${IN} page)
set(marker "      <!-- key rows -->\n")
string(FIND "${page}" "${marker}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${IN} has no line \"<!-- key rows -->\" in its key table")
endif()
string(REPLACE "${marker}" "${rows}" page "${page}")
file(WRITE ${OUT}.tmp "${page}")
file(RENAME ${OUT}.tmp ${OUT})
