# Runs the catalogue checker on one catalogue and passes only when it exits with the status
# given and prints exactly the findings given, line for line.
#   cmake -DCHECKER=<vx-lcl-check> -DFOLDER=<folder> -DCATALOGUE=<file name> -DEXIT=<status>
#         -DFINDINGS=<file of the expected output> -P ExpectFindings.cmake
# The checker runs in the catalogue's folder so that its findings name the file as given.
execute_process(COMMAND ${CHECKER} ${CATALOGUE}
  WORKING_DIRECTORY ${FOLDER}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
file(READ ${FINDINGS} expected)
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "vx-lcl-check ${CATALOGUE} exited with ${status}, not ${EXIT}\n${errors}${output}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "vx-lcl-check ${CATALOGUE} printed:\n${output}\ninstead of:\n${expected}")
endif()
